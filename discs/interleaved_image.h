// An interleaved double-sided disc image in a host file, seen side after side.
//
// The card holds a double-sided disc side after side; a host file may hold it
// interleaved (both layouts are described in discs/interleave.h). ADD opens
// the drives of an interleaved image, and takes its files' bytes, from the
// host file itself rather than from a converted copy in memory:
//
//   - Visit_Interleaved_Runs tells where a stretch of the side-after-side
//     image lies in the host file. A stretch that crosses a track boundary
//     lies in several places, so it comes as one run per track.
//   - Interleaved_File is a File that reads the host file side after side;
//     drives open from it as from the host file itself.
//
// Both give exactly the bytes of the image that Deinterleave_Disc converts
// the file's first `file_size` bytes to: the bytes that the file does not
// hold (behind its end, the tracks a short file leaves out) are free space,
// 0xE5, and the view ends with the disc.
#ifndef DISCS_INTERLEAVED_IMAGE_H_
#define DISCS_INTERLEAVED_IMAGE_H_

#include <cstdint>
#include <functional>
#include <memory>

#include "base/file_system.h"
#include "discs/disc_geometry.h"

namespace quelbrin {

// The file position of a run that the host file does not hold.
constexpr uint64_t kBeyond_File = UINT64_MAX;

// Calls visit(file_position, count) for the runs of the `length` bytes from
// side-after-side byte `position` on, in order; file_position is kBeyond_File
// for a run of free space.
void Visit_Interleaved_Runs(Disc_Kind kind, uint64_t file_size, uint64_t position, uint64_t length,
                            const std::function<void(uint64_t, uint64_t)>& visit);

// The view of `file`, an open host file whose first `file_size` bytes are the
// interleaved image, as a file of the double-sided disc's size. It is read
// only; its status is the host file's with the disc's size. A read delivers
// fewer bytes where the host file, shorter now than `file_size`, does.
class Interleaved_File : public File {
 public:
  Interleaved_File(std::unique_ptr<File> file, Disc_Kind kind, uint64_t file_size);

  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override;
  Io_Status Write_At(uint64_t offset, const void* source, size_t length) override;
  Io_Status Sync() override;
  Io_Status Get_Status(Path_Status* status) override;
  Io_Status Close() override;

 private:
  std::unique_ptr<File> file_;
  Disc_Kind kind_;
  uint64_t file_size_;
};

}  // namespace quelbrin

#endif  // DISCS_INTERLEAVED_IMAGE_H_
