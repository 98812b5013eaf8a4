// Formatting one area of a card: the work of the card formatter,
// varnok-format, once its command line has been read.
//
// Varnok itself never formats a card: it refuses an area without a valid
// global header. Format_Area makes one. It writes the global header of the
// area (signature, no entries, the free pointer at the top of the area, which
// is the area's size) and nothing else, with the header encoder that Varnok
// uses, and looks for an old header through the same card access. On the way:
//
//   - a missing image file is made whole under a temporary name beside it
//     and renamed into place once formatted (base/replacing_file.h), so a
//     failure leaves no image, neither empty nor short; a directory is no
//     card;
//   - an existing card is held (base/host_open.h, Lock_Card_Device) from
//     before its header is looked at, so that no run of Varnok works on an
//     area being formatted;
//   - without a size, the area reaches to the end of the device or image
//     file (at most kMaximum_Area_Size); one that does not tell its size
//     (a character device, an empty file, one that ends before the area)
//     is refused;
//   - a block device too short for the area is refused (one whose size
//     cannot be told is taken as it is);
//   - a card that cannot be opened for writing is refused before anything
//     else is looked at, with "the flash card at '<path>' cannot be written"
//     and the host's reason (base/host_open.h);
//   - an area that already holds a valid global header is refused unless
//     `force` is set (-f), so that no card is wiped by a slip of the finger;
//     with it, the discarded catalogue is announced;
//   - an existing image file too short for the area is refused unless
//     `force` is set, since a slip in the size would grow it; with it, the
//     file is extended (sparsely, where the file system allows); a device
//     never is. An empty file is extended as a new one is. An image that cannot
//     be extended, or whose header cannot be written, is cut back to its old
//     length: it is left as it was, but for a header sector inside the old
//     image that was written, wholly or in part, before the failure.
//
//   - with `probe`, an existing card is probed before its header is written
//     (card/card_probe.h): the room that holds data is reported, and an
//     area larger than that is refused.
//
// Bytes behind the header sector and all other areas are left as they were,
// but for the probe's marks.
// Every refusal is a fatal error, raised before the card is written; the
// header, and the name of a new image in its directory, reach stable storage
// before the formatter reports success.
#ifndef CARD_CARD_FORMAT_H_
#define CARD_CARD_FORMAT_H_

#include <cstdint>
#include <string>

#include "base/file_system.h"
#include "card/card_header.h"

// The free pointer of a freshly formatted area is its size, so the size must
// fit 32 bits: 4194303K, the largest whole number of kilobytes below 2^32.
constexpr uint64_t kMaximum_Area_Size = 4194303ull * 1024;
// An area must at least hold its global header.
constexpr uint64_t kMinimum_Area_Size = kGlobal_Header_Size;

struct Format_Request {
  std::string device;  // an image file or a device
  int32_t area = 1;    // 1 to 99
  // Bytes, kMinimum_Area_Size to kMaximum_Area_Size; 0: as far as the
  // device or image file reaches.
  uint64_t size = 0;
  bool force = false;  // format an area that holds a global header already
  bool probe = false;  // probe the room that holds data first (--probe)
};

// Every file is reached through `files`.
void Format_Area(File_System& files, const Format_Request& request);

#endif  // CARD_CARD_FORMAT_H_
