// The edit round trip that the disc edit property test and the disc_edit fuzz
// target put disc objects through: a run of edits (disc_edit.h), each chosen
// by a Chooser, is applied to a copy of the disc, which is reopened after
// every edit. After each edit that is not refused:
//   - the disc reads sound with the library's own check;
//   - every file the edit did not touch keeps every byte, its addresses and
//     its access, and the touched ones are as the edit said (a model of the
//     disc's files is kept beside it);
//   - an edit's file data lies only in sectors the old disc did not use, and
//     with only the file data written the old disc reads as before;
//   - an edit writes its file's bytes and a few structure sectors, never the
//     whole disc.
// A refused edit has no runs. A broken property is printed and aborts.
#ifndef TESTS_HELPERS_DISC_EDITS_H_
#define TESTS_HELPERS_DISC_EDITS_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/file_system.h"
#include "discs/disc_file_name.h"

namespace quelbrin::testing {

// A read-only File over bytes in memory, which it does not own.
class Byte_File : public File {
 public:
  explicit Byte_File(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override;
  Io_Status Write_At(uint64_t offset, const void* source, size_t length) override;
  Io_Status Sync() override;
  Io_Status Get_Status(Path_Status* status) override;
  Io_Status Close() override;

 private:
  const std::vector<uint8_t>& bytes_;
};

// A number from low to high inclusive; the choices of one round trip.
using Chooser = std::function<uint32_t(uint32_t low, uint32_t high)>;

struct Edit_Tally {
  uint32_t done = 0;     // edits applied and checked
  uint32_t refused = 0;  // edits refused
};

// Runs `edits` edits over the disc object `image` (a sound disc, or any bytes:
// an unsound disc refuses every edit) and checks the properties above.
Edit_Tally Exercise_Disc_Edits(Disc_Kind disc_kind, std::vector<uint8_t> image, uint32_t edits,
                               const Chooser& choose);

}  // namespace quelbrin::testing

#endif  // TESTS_HELPERS_DISC_EDITS_H_
