// The two disc formats, named, and the one place that opens a drive of either.
//
// Wherever the choice between DFS and ADFS is passed on it is a Disc_Kind
// (named in disc_geometry.h, the lowest layer that tells them apart), and what
// the tools need to know of a format is its row in this table:
//
//   Kind   Name    Geometry (disc_geometry.h)         Largest drive that is processed
//   kDFS   "DFS"   10 sectors a track, 400K a disc    204800 bytes (200K: one side)
//   kADFS  "ADFS"  16 sectors a track, 640K a disc    0x20000000 bytes (512M)
//
// The name is the format as messages and script lines give it; the numbers
// are named once, in disc_geometry.h. A drive whose own structures state more
// than the largest size is left as it is by ADD's processing.
//
// Open_Drive makes the CDFS_Drive or CADFS_Drive of a kind from any source a
// drive is read from: a host file by name in the file system handed in, a
// file already open (a window on
// the card, the side-after-side view of an interleaved file), or an image in
// memory. Its state says whether it opened; the caller then calls Check().
#ifndef DISCS_DISC_FORMAT_H_
#define DISCS_DISC_FORMAT_H_

#include <cstdint>
#include <memory>
#include <string>

#include "base/file_system.h"
#include "discs/disc_geometry.h"
#include "discs/drive.h"

namespace quelbrin {

struct Disc_Format {
  const char* name;
  Disc_Geometry geometry;
  uint32_t largest_drive;  // bytes
};

constexpr Disc_Format kDFS_Format = {"DFS", kDFS_Geometry, kDFS_Largest_Drive_Bytes};
constexpr Disc_Format kADFS_Format = {"ADFS", kADFS_Geometry, kADFS_Largest_Drive_Bytes};

constexpr const Disc_Format& Format_Of(Disc_Kind kind) {
  return kind == Disc_Kind::kADFS ? kADFS_Format : kDFS_Format;
}

// `bytes` rounded up to whole 256-byte disc sectors, as a disc image's host
// file is stored: the card's own sectors are larger.
constexpr uint64_t Round_Up_To_Disc_Sector(uint64_t bytes) {
  return (bytes + kSector_Bytes - 1) / kSector_Bytes * kSector_Bytes;
}

// The drive of `kind` whose sector 0 lies at byte `offset` of: the host file
// at `path` of `files`; an open `file` of `length` bytes; the `length` bytes
// at `image`. `contents` (image_source.h) says whether the files' contents are
// read too.
std::unique_ptr<CFS_Drive> Open_Drive(Disc_Kind kind, File_System& files, const std::string& path,
                                      uint32_t offset, File_Contents contents);
std::unique_ptr<CFS_Drive> Open_Drive(Disc_Kind kind, File& file, uint64_t length, uint32_t offset,
                                      File_Contents contents);
std::unique_ptr<CFS_Drive> Open_Drive(Disc_Kind kind, const uint8_t* image, uint32_t length,
                                      uint32_t offset, File_Contents contents);

}  // namespace quelbrin

#endif  // DISCS_DISC_FORMAT_H_
