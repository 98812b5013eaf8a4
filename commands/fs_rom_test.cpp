/*
 * Tests the checksum, the recognition of ROMs, their names and the choice of a number on forged
 * images. Make_Rom(n) supplies an image to be recognised as n, or an unknown one for 0, and
 * Patch_Crc32 changes a buffer so that its checksum becomes a chosen value. The recognition tests
 * rest on that forging, which has a test of its own.
 */
#include "commands/fs_rom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/helpers/test_lines.h"
#include "tests/tools/rom_forge.h"

namespace {

// strlen leaves out the terminating zero, which would change the checksum if it were counted.
std::span<const uint8_t> Bytes_Of(const char* text) {
  return {reinterpret_cast<const uint8_t*>(text), std::strlen(text)};
}

TEST(RomCrc32, MatchesTheCheckValueAndContinues) {
  EXPECT_EQ(Rom_Crc32(Bytes_Of("123456789")), 0x89A1897Fu);
  // With no bytes the register keeps its initial value, 0.
  EXPECT_EQ(Rom_Crc32({}), 0u);
  EXPECT_EQ(Rom_Crc32_Update(Rom_Crc32(Bytes_Of("1234")), Bytes_Of("56789")), 0x89A1897Fu);
}

TEST(RomCrc32, ForgedTailReachesAnyTarget) {
  std::vector<uint8_t> bytes(100);
  for (uint32_t target : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x2DCAF65Bu}) {
    rom_forge::Fill_Pattern(bytes, target);
    rom_forge::Patch_Crc32(bytes, target);
    EXPECT_EQ(Rom_Crc32(bytes), target);
  }
}

TEST(RecogniseFS, EveryRowInBothBuilds) {
  for (const FS_Row& row : FS_Table) {
    EXPECT_EQ(Recognise_FS(rom_forge::Make_Rom(row.fs_number)), row.fs_number) << row.name;
    // The TELFS row has no plain checksum, so there is no image that could be recognised as 92.
    if (row.plain_checksum != 0) {
      const uint32_t plain = row.fs_number + kFS_Plain_Offset;
      EXPECT_EQ(Recognise_FS(rom_forge::Make_Rom(plain)), plain) << row.name;
    }
  }
}

TEST(RecogniseFS, KnownRomsAndTheirNames) {
  const uint32_t plain_dfs = Recognise_FS(rom_forge::Make_Rom(82));
  EXPECT_EQ(plain_dfs, 82u);
  EXPECT_EQ(FS_Name(plain_dfs), "DFS 2.26");

  const uint32_t adapted_dfs = Recognise_FS(rom_forge::Make_Rom(2));
  EXPECT_EQ(adapted_dfs, 2u);
  EXPECT_EQ(FS_Name(adapted_dfs), "DFS 2.26 (Vekto)");

  EXPECT_EQ(Recognise_FS(rom_forge::Make_Rom(85)), 85u);

  const std::vector<uint8_t> unknown = rom_forge::Make_Rom(0);
  EXPECT_EQ(Recognise_FS(unknown), 0u);
  EXPECT_EQ(FS_Name(40), "<unknown FS>");
}

TEST(RecogniseFS, TelfsByItsTitleBytesAlone) {
  // Only bytes 9 to 14 count: whatever else the ROM holds, it is TELFS.
  for (uint32_t seed : {1u, 2u, 3u}) {
    std::vector<uint8_t> rom = rom_forge::Make_Rom(12, seed);
    // Establishes the premise that bytes 9 to 14 carry the known checksum before the rest of the
    // ROM is disturbed.
    ASSERT_EQ(Rom_Crc32(std::span<const uint8_t>(rom).subspan(9, 6)), 0xBAE0A2AFu);
    EXPECT_EQ(Recognise_FS(rom), 12u);
    rom[0] ^= 0xFF;
    // Byte 15 is the first one after the checked range, so changing it must make no difference.
    rom[15] ^= 0xFF;
    rom[kFS_Rom_Size - 1] ^= 0xFF;
    EXPECT_EQ(Recognise_FS(rom), 12u);
    // Byte 14 is the last one checked, and a single flipped bit is enough to lose the match.
    rom[14] ^= 0x01;
    EXPECT_EQ(Recognise_FS(rom), 0u);
  }
  EXPECT_EQ(FS_Name(12), "TELFS X.YZ (Vekto)");
}

TEST(RecogniseFS, EarlierRowWinsAndOnlyWholeRomsCount) {
  // A ROM whose title bytes say TELFS but whose whole checksum is DFS 2.26.
  std::vector<uint8_t> rom = rom_forge::Make_Rom(12);
  // The ROM now matches row 2 by its whole checksum and row 12 by its title. The assertion below
  // confirms that the patch left the title bytes alone.
  rom_forge::Patch_Crc32(rom, FS_Table[1].adapted_checksum);
  ASSERT_EQ(Rom_Crc32(std::span<const uint8_t>(rom).subspan(9, 6)), 0xBAE0A2AFu);
  EXPECT_EQ(Recognise_FS(rom), 2u);

  std::vector<uint8_t> shorter = rom_forge::Make_Rom(2);
  shorter.pop_back();
  EXPECT_EQ(Recognise_FS(shorter), 0u);
  EXPECT_EQ(Recognise_FS({}), 0u);
}

TEST(FSName, NumbersOutsideTheTable) {
  // The numbers sit on both sides of each range's ends: 0, 1, 13, 80, 81, 92 and 93. 0x10000 + 2
  // would pass for row 2 if it were cut to 16 bits.
  struct Case {
    uint32_t number;
    const char* name;
  } cases[] = {
      {0, "<unknown FS>"},
      {1, "DNFS 1.20 (Vekto)"},
      {11, "ADFS 1.00 (Vekto)"},
      {13, "<unknown FS>"},
      {80, "<unknown FS>"},
      {81, "DNFS 1.20"},
      {83, "ADFS 1.30"},
      {92, "TELFS X.YZ"},
      {93, "<unknown FS>"},
      {255, "<unknown FS>"},
      {0x10000 + 2, "<unknown FS>"},
  };
  for (const Case& c : cases) EXPECT_EQ(FS_Name(c.number), c.name) << c.number;
}

TEST(ChooseFSNumber, GivenAgainstDetected) {
  // In a refused case fs_number is 0, the value the variable keeps when Choose_FS_Number does not
  // return.
  struct Case {
    uint32_t given, detected, fs_number;
    const char* error;
  } cases[] = {
      {0, 82, 82, ""},
      {0, 0, 0, "FS file not recognized as any known FS"},
      {82, 82, 82, ""},
      {5, 85, 0, "FS number incorrect (specified 5, detected 85)"},
      {40, 0, 40, ""},  // a ROM of unknown origin under a free number
      {40, 2, 0, "FS number incorrect (specified 40, detected 2)"},
      {12, 0, 0, "FS number incorrect (specified 12, detected 0)"},
      {92, 0, 0, "FS number incorrect (specified 92, detected 0)"},
      {93, 0, 93, ""},
      {255, 0, 255, ""},
  };
  const Script_Line line = Test_Line("FS 0 rom");
  for (const Case& c : cases) {
    uint32_t fs_number = 0;
    const std::string failure =
        Failure_Of([&] { fs_number = Choose_FS_Number(line, c.given, c.detected); });
    EXPECT_EQ(fs_number, c.fs_number) << c.given << " " << c.detected;
    EXPECT_EQ(failure, *c.error == 0 ? "(no failure)" : Line_Failure(c.error))
        << c.given << " " << c.detected;
  }
}

}  // namespace
