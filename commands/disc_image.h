// Preparing a DFS or ADFS disc image for the card.
//
// ADD DFS DISC and ADD ADFS DISC do not always store the host file as it is.
// An interleaved double-sided image is converted to the card's side-after-side
// layout; with the disc options of DO the image's drives are compacted, shrunk
// to what their contents need or blown up to a target size, and the object is
// rebuilt from the processed drives. ADD calls Prepare_Disc_Image twice with
// the same options: counting while its line is read, to learn the entry's size,
// and producing while it executes, to obtain the bytes to write. Both calls
// take the same decisions, so the size written equals the size placed -- as
// long as the host file has not changed in between, which the caller checks.
//
// An image whose drives are not sound is stored unprocessed: the call warns
// once and clears compact, shrink and blow up in the command's options, so that
// the producing call stores the same unprocessed image without warning again.
#ifndef COMMANDS_DISC_IMAGE_H_
#define COMMANDS_DISC_IMAGE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/script_source.h"
#include "commands/disc_options.h"

struct Disc_Image {
  // The host file's size rounded up to a multiple of 256.
  uint64_t host_size = 0;
  // The size of the object to store, in bytes.
  uint64_t image_size = 0;
  // The object's bytes (image_size of them), given only when producing and the
  // object is not simply the host file. When empty, the object is the host file
  // followed by 0xE5 bytes up to image_size.
  std::vector<uint8_t> image;
};

// `host_file_size` is the host file's size as the caller found it. Fails on the
// command's line for an interleaved image larger than a double-sided disc and
// for an object too large for the card (beyond kLargest_Object_Size); an
// interleaved file that is no longer `host_file_size` bytes long fails with
// Host_File_Changed; host files that cannot be read end the
// run as everywhere else.
Disc_Image Prepare_Disc_Image(Disc_Options& options, const Script_Line& line,
                              const std::string& host_file_name, uint64_t host_file_size, bool adfs,
                              bool producing);

#endif  // COMMANDS_DISC_IMAGE_H_
