// Filing system ROM recognition as ADD FS does it (commands/fs_rom.h).
//
// A 16K ROM is too large to mutate well, so an input of a few bytes describes
// one:
//   offset  width  field
//   0       1      the FS number given on the ADD FS line
//   1       1      a checksum to forge: n = 1 to 12 the adapted checksum of
//                  table row n, 13 to 24 the plain one of row n - 12; other
//                  values forge nothing
//   2       4      a number to name with FS_Name (little-endian)
//   6       ...    the ROM's bytes, repeated to fill 16K (zero bytes if none)
// A forged checksum is put into the last four bytes of the range the row
// covers (tests/tools/rom_forge.h), so inputs reach every recognised ROM.
//
// Properties: Rom_Crc32 continued over the input in three pieces equals it in
// one; only 16K images are recognised; a forged ROM is recognised as its row,
// or as a row earlier in the table; every number has a name, and a recognised
// one names its row; Choose_FS_Number stores the recognised number for a
// known ROM, refuses a number that names another table row with a Failure,
// and keeps a number the user gave.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "base/failure.h"
#include "commands/fs_rom.h"
#include "fuzz/harness.h"
#include "tests/tools/rom_forge.h"

namespace {

constexpr char kTarget[] = "fs_rom";
constexpr size_t kFixed_Length = 6;
constexpr char kUnknown_Name[] = "<unknown FS>";

bool Is_Table_Number(uint32_t fs_number) {
  return FS_Name(fs_number) != kUnknown_Name;
}

// The table position of a number found by Recognise_FS: adapted rows first.
size_t Row_Of(uint32_t fs_number) {
  return (fs_number > kFS_Plain_Offset ? fs_number - kFS_Plain_Offset : fs_number) - 1;
}

// The forged ROM's FS number, or 0 when nothing is forged.
uint32_t Forge(std::vector<uint8_t>& rom, uint8_t choice) {
  if (choice < 1 || choice > 2 * kFS_Table_Rows) return 0;
  const bool plain = choice > kFS_Table_Rows;
  const FS_Row& row = FS_Table[(plain ? choice - kFS_Table_Rows : choice) - 1];
  const uint32_t checksum = plain ? row.plain_checksum : row.adapted_checksum;
  if (checksum == 0) return 0;
  std::span<uint8_t> covered(rom);
  if (row.checked_start != 0) covered = covered.subspan(row.checked_start, row.checked_count);
  rom_forge::Patch_Crc32(covered, checksum);
  return plain ? row.fs_number + kFS_Plain_Offset : row.fs_number;
}

}  // namespace

void Fuzz_FS_Rom(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const size_t first_cut = size / 3;
  const size_t second_cut = size - size / 5;
  uint32_t crc = Rom_Crc32(input.first(first_cut));
  crc = Rom_Crc32_Update(crc, input.subspan(first_cut, second_cut - first_cut));
  crc = Rom_Crc32_Update(crc, input.subspan(second_cut));
  Fuzz_Check(kTarget, crc == Rom_Crc32(input), "the checksum in pieces differs from the whole");
  if (size != kFS_Rom_Size)
    Fuzz_Check(kTarget, Recognise_FS(input) == 0, "an image not of 16K recognised");
  if (size < kFixed_Length) return;

  const uint8_t given = data[0];
  const std::span<const uint8_t> pattern = input.subspan(kFixed_Length);
  std::vector<uint8_t> rom(kFS_Rom_Size);
  // Copied in doubling runs: a loop over 16K bytes per execution would cost as
  // much as the recognition itself.
  if (!pattern.empty()) {
    size_t filled = std::min(pattern.size(), rom.size());
    std::copy_n(pattern.begin(), filled, rom.begin());
    while (filled < rom.size()) {
      const size_t count = std::min(filled, rom.size() - filled);
      std::copy_n(rom.begin(), count, rom.begin() + static_cast<std::ptrdiff_t>(filled));
      filled += count;
    }
  }
  const uint32_t forged = Forge(rom, data[1]);
  const uint32_t detected = Recognise_FS(rom);
  if (forged != 0) {
    Fuzz_Check(kTarget, detected != 0 && Row_Of(detected) <= Row_Of(forged),
               "a forged ROM not recognised");
  }
  if (detected != 0) {
    Fuzz_Check(kTarget, Is_Table_Number(detected), "recognised as a number outside the table");
    const std::string name = FS_Name(detected);
    Fuzz_Check(kTarget, name.starts_with(FS_Table[Row_Of(detected)].name),
               "a recognised FS named otherwise");
  }
  const uint32_t any =
      data[2] | data[3] << 8 | data[4] << 16 | static_cast<uint32_t>(data[5]) << 24;
  Fuzz_Check(kTarget, !FS_Name(any).empty(), "a number without a name");

  const Script_Line line{1, 1, "ADD FS", ""};
  uint32_t stored = 0;
  try {
    stored = Choose_FS_Number(line, given, detected);
  } catch (const Failure&) {
    Fuzz_Check(kTarget, given == 0 ? detected == 0 : given != detected,
               "a consistent number refused");
    return;
  }
  Fuzz_Check(kTarget, stored == (given == 0 ? detected : given),
             "stored another number than given");
  if (detected != 0 || Is_Table_Number(stored)) {
    Fuzz_Check(kTarget, stored == detected, "a table number stored for another ROM");
  }
}
