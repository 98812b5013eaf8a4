/*
 * Checks the MMB decoder against catalogues built in memory, with no host file involved. The
 * Catalogue helper makes a plain one-chunk catalogue, and the tests then alter single bytes or
 * pass different file sizes to reach the edge cases.
 */
#include "commands/mmb_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A catalogue whose slots are all unformatted but those given.
std::vector<uint8_t> Catalogue(std::initializer_list<std::pair<uint32_t, uint8_t>> slots,
                               const char* name = "GAMES") {
  std::vector<uint8_t> catalogue(kMMB_Catalogue_Size, 0);
  // A zero status byte means a read-only disc, so a catalogue left all zero would hold 511 of
  // them.
  for (uint32_t slot = 0; slot < kMMB_Discs_Per_Chunk; ++slot)
    catalogue[16 + slot * 16 + 15] = 0xF0;
  for (const auto& [slot, status] : slots) {
    std::memcpy(&catalogue[16 + slot * 16], name, std::strlen(name));
    catalogue[16 + slot * 16 + 15] = status;
  }
  return catalogue;
}

TEST(MMB_File, FormattedSlotsAreDiscsAtTheirPlaces) {
  const std::vector<uint8_t> catalogue = Catalogue({{0, 0x0F}, {2, 0x00}, {510, 0x0F}, {3, 0xFF}});
  // The file size is exactly one full chunk, the least at which slot 510 is still whole.
  const MMB_Chunk_Catalogue read =
      Read_MMB_Catalogue(catalogue, 0, kMMB_Catalogue_Size + 511 * kMMB_Disc_Size);
  ASSERT_EQ(read.discs.size(), 3u);
  EXPECT_EQ(read.discs[0].number, 0u);
  EXPECT_EQ(read.discs[0].offset, 8192u);
  EXPECT_FALSE(read.discs[0].read_only);
  EXPECT_EQ(read.discs[1].number, 2u);
  EXPECT_EQ(read.discs[1].offset, 8192u + 2 * 204800);
  EXPECT_TRUE(read.discs[1].read_only);
  EXPECT_EQ(read.discs[1].name, "GAMES");
  EXPECT_EQ(read.discs[2].number, 510u);
  EXPECT_TRUE(read.discs[2].whole);
  // 511 slots less the 3 discs; slot 3, marked invalid, counts as empty too.
  EXPECT_EQ(read.empty_slots, 508u);
  EXPECT_EQ(read.unknown_slots, 0u);
}

TEST(MMB_File, NamesEndAtTheFirstZeroAndTakeTwelveBytesAtMost) {
  std::vector<uint8_t> catalogue = Catalogue({{0, 0x0F}, {1, 0x0F}}, "ABCDEFGHIJKL");
  // Ends the name in slot 0 after three letters; slot 1 keeps all twelve and has no zero within
  // its name field.
  catalogue[16 + 3] = 0;
  const MMB_Chunk_Catalogue read = Read_MMB_Catalogue(catalogue, 0, 1 << 30);
  ASSERT_EQ(read.discs.size(), 2u);
  EXPECT_EQ(read.discs[0].name, "ABC");
  EXPECT_EQ(read.discs[1].name, "ABCDEFGHIJKL");
}

TEST(MMB_File, ATruncatedFileHoldsItsLastDiscsNotWhole) {
  const std::vector<uint8_t> catalogue = Catalogue({{0, 0x0F}, {1, 0x0F}});
  // Room for the disc in slot 0 and only 100 bytes of the one in slot 1, which is still listed.
  const MMB_Chunk_Catalogue read =
      Read_MMB_Catalogue(catalogue, 0, kMMB_Catalogue_Size + kMMB_Disc_Size + 100);
  ASSERT_EQ(read.discs.size(), 2u);
  EXPECT_TRUE(read.discs[0].whole);
  EXPECT_FALSE(read.discs[1].whole);
}

TEST(MMB_File, UnknownStatusBytesAreCountedApart) {
  const MMB_Chunk_Catalogue read =
      Read_MMB_Catalogue(Catalogue({{4, 0x12}, {5, 0x0F}}), 0, 1 << 30);
  EXPECT_EQ(read.discs.size(), 1u);
  EXPECT_EQ(read.unknown_slots, 1u);
  // A catalogue shorter than 8192 bytes is not read at all.
  EXPECT_TRUE(Read_MMB_Catalogue(std::vector<uint8_t>(100), 0, 1 << 30).discs.empty());
}

TEST(MMB_File, ExtendedFilesCountTheirChunksAndNumberDiscsOnward) {
  std::vector<uint8_t> catalogue = Catalogue({{1, 0x0F}});
  EXPECT_EQ(MMB_Chunk_Count(catalogue), 1u);
  struct Case {
    uint8_t byte;
    uint32_t chunks;
  };
  // 0xA0 and 0xB0 lie just outside the range that states further chunks.
  for (const Case& c :
       {Case{0xA1, 2}, Case{0xAF, 16}, Case{0xA0, 1}, Case{0xB0, 1}, Case{0x03, 1}}) {
    catalogue[8] = c.byte;
    EXPECT_EQ(MMB_Chunk_Count(catalogue), c.chunks) << int{c.byte};
  }
  const MMB_Chunk_Catalogue second = Read_MMB_Catalogue(catalogue, 1, 3 * kMMB_Chunk_Size);
  ASSERT_EQ(second.discs.size(), 1u);
  // Slot 1 of chunk 1: 1 x 511 + 1.
  EXPECT_EQ(second.discs[0].number, 512u);
  EXPECT_EQ(second.discs[0].offset, kMMB_Chunk_Size + kMMB_Catalogue_Size + kMMB_Disc_Size);
}

}  // namespace
