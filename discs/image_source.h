// Where a drive's bytes are read from while it is being opened: an image held
// in memory by the caller, or a host file opened through the file system the
// drive is given (base/file_system.h). It lives only for one open.
//
// Several drives may lie one after another in one source (the sides of a
// double-sided disc kept side after side); each is opened with its own offset,
// the byte position of its sector 0 in the source.
//
// Reads are range-checked in 64 bits against the source's length, so no stated
// position or size can wrap around. A memory read hands out the bytes in place;
// a file read reads exactly the asked bytes into a scratch buffer that the next
// read replaces, so the opener copies them into a part at once.
//
// The source also keeps a budget of the bytes its drive has copied into parts.
// The objects of a sound drive do not overlap and all lie behind the offset, so
// together they never hold more bytes than the source has there. A crafted
// image whose objects overlap many times over would otherwise make the opener
// copy the same bytes again and again; Take_Budget lets the opener stop early.
#ifndef DISCS_IMAGE_SOURCE_H_
#define DISCS_IMAGE_SOURCE_H_

#include <cstdint>
#include <memory>

#include "base/file_system.h"

namespace quelbrin {

// Whether a drive reads its files' contents while it opens, or only its
// catalogue, map and directories (the files then come from their origin in
// the source, CFS_Drive::Get_Layout).
enum class File_Contents { kLeft_Out, kLoaded };

// What a read is for: a catalogue, map or directory, which every open reads,
// or a file's contents, which only a source whose contents are loaded hands out.
enum class Read_Kind { kStructure, kFile_Contents };

class Image_Source {
 public:
  // The whole image in memory (`length` bytes at `memory`).
  Image_Source(const uint8_t* memory, uint64_t length, uint32_t offset, File_Contents contents);
  // An open host file of `length` bytes, read through its File.
  Image_Source(File* file, uint64_t length, uint32_t offset, File_Contents contents);

  // Whether `size` bytes at `position` (counted from the drive's sector 0) lie
  // inside the source.
  bool Covers(uint64_t position, uint64_t size) const;

  // Reads `size` bytes at `position`. Returns false when they do not lie inside
  // the source. Otherwise returns true and sets *bytes to them, or to null for
  // a read of file contents when they are left out. A failing file read counts
  // as data that is missing.
  bool Read(uint64_t position, uint64_t size, Read_Kind kind, const uint8_t** bytes);

  // Claims `size` bytes of the budget; false when the drive's parts would then
  // hold more bytes than the source has behind the offset.
  bool Take_Budget(uint64_t size);

 private:
  const uint8_t* memory_ = nullptr;
  File* file_ = nullptr;
  uint64_t length_;
  uint32_t offset_;
  File_Contents contents_;
  std::unique_ptr<uint8_t[]> scratch_;
  uint64_t budget_used_ = 0;
};

}  // namespace quelbrin

#endif  // DISCS_IMAGE_SOURCE_H_
