#include "card/block_reader.h"

#include <gtest/gtest.h>

#include "tests/doubles/memory_file_system.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSector = kCard_Sector_Size;

// What a reader delivers: each sector's first byte by address, and the
// unreadable sectors.
struct Scan {
  std::vector<std::pair<uint32_t, uint8_t>> sectors;
  std::vector<uint32_t> unreadable;
};

Scan Read_All(Card_Block_Reader& reader) {
  Scan scan;
  Card_Block block;
  while (reader.Next(&block)) {
    if (block.unreadable) {
      scan.unreadable.push_back(block.address);
      continue;
    }
    EXPECT_LE(block.length, kScan_Block);
    EXPECT_EQ(block.length % kSector, 0u);
    for (uint32_t at = 0; at < block.length; at += kSector) {
      scan.sectors.push_back({block.address + at, block.data[at]});
    }
  }
  return scan;
}

// A card whose sector N begins with the byte N (mod 256), two blocks and a
// bit long, ending in part of a sector.
class BlockReaderTest : public testing::Test {
 protected:
  static constexpr uint32_t kWhole_Sectors = 2 * kScan_Block / kSector + 3;

  BlockReaderTest() {
    Bytes card(kWhole_Sectors * kSector + 100);
    for (uint32_t sector = 0; sector < kWhole_Sectors; ++sector)
      card[sector * kSector] = uint8_t(sector);
    files_.Add_File("card.img", card);
  }

  // Every sector from `first` up to the end, except those in `missing`.
  static std::vector<std::pair<uint32_t, uint8_t>> Sectors(uint32_t first,
                                                           std::vector<uint32_t> missing = {}) {
    std::vector<std::pair<uint32_t, uint8_t>> sectors;
    for (uint32_t sector = first; sector < kWhole_Sectors; ++sector) {
      if (std::find(missing.begin(), missing.end(), sector * kSector) != missing.end()) continue;
      sectors.push_back({sector * kSector, uint8_t(sector)});
    }
    return sectors;
  }

  Memory_File_System files_;
  Flash_Card card_{files_, "card.img", 0, 0};
};

TEST_F(BlockReaderTest, EverySectorOnceInOrderUpToTheCardsEnd) {
  Card_Block_Reader reader(card_, 1, kArea_Span);
  const Scan scan = Read_All(reader);
  EXPECT_EQ(scan.sectors, Sectors(1));
  EXPECT_TRUE(scan.unreadable.empty());

  Card_Block_Reader part(card_, 2 * kSector, 5 * kSector + 7);
  const Scan three = Read_All(part);
  ASSERT_EQ(three.sectors.size(), 3u);
  EXPECT_EQ(three.sectors.back().first, 4 * kSector);
}

// The read side counts the open and the look at what was opened as calls 1
// and 2; the first block is call 3.
TEST_F(BlockReaderTest, AFailedReadLosesOnlyTheSectorsThatFail) {
  const uint32_t second_block = kScan_Block;
  struct Case {
    std::vector<Fault> faults;
    std::vector<uint32_t> unreadable;
  } cases[] = {
      // The whole block fails once: read again sector by sector, all there.
      {{{Call_Side::kRead, 4}}, {}},
      // ... and its first sector fails again.
      {{{Call_Side::kRead, 4}, {Call_Side::kRead, 5}}, {second_block}},
      // Half the first block arrives, then a sector fails.
      {{{Call_Side::kRead, 3, Fault_Kind::kShort}, {Call_Side::kRead, 4}, {Call_Side::kRead, 5}},
       {kScan_Block / 2}},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    files.Add_File("card.img", *files_.Get_Bytes("card.img"));
    for (const Fault& fault : c.faults) files.Plan_Fault(fault);
    Flash_Card card(files, "card.img", 0, 0);
    Card_Block_Reader reader(card, 0, kArea_Span);
    const Scan scan = Read_All(reader);
    EXPECT_EQ(scan.unreadable, c.unreadable);
    EXPECT_EQ(scan.sectors, Sectors(0, c.unreadable));
  }
}

}  // namespace
