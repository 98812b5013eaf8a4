/*
 * Checks the free space map byte by byte, without a drive around it. Map() writes a chosen block
 * list into a header and Blocks() reads it back through the iterator, so each resize can be
 * compared as a whole list along with the total and the list end at byte 510.
 */
#include "discs/adfs_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelbrin {
namespace {

struct Block {
  uint32_t start, length;
  bool operator==(const Block&) const = default;
};

std::vector<Block> Blocks(CADFS_Header& header) {
  std::vector<Block> blocks;
  for (auto it = header.begin(); it != header.end(); ++it)
    blocks.push_back({it.Start(), it.Length()});
  return blocks;
}

// A 640-sector map listing the given blocks.
CADFS_Header Map(uint32_t total, const std::vector<Block>& blocks) {
  CADFS_Header header(total, 0, 0);
  header.Reset_Free_Space(total, 0);
  uint8_t* data = header.Data();
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Set() writes the entry but does not count it, so the list end is stored by hand below. The
    // checksums are left stale, which Set_Sectors() does not test.
    CADFS_Header::iterator(header, static_cast<int32_t>(i)).Set(blocks[i].start, blocks[i].length);
  }
  data[510] = static_cast<uint8_t>(blocks.size() * 3);
  return CADFS_Header(data);
}

TEST(ADFSHeader, NewMapsAndTheirChecksums) {
  CADFS_Header small(7, 0, 0);
  EXPECT_TRUE(Blocks(small).empty());
  EXPECT_EQ(small.Get_Sectors(), 7u);
  EXPECT_EQ(small.Data()[510], 0);
  EXPECT_EQ(small.Data()[255], 0x07);
  EXPECT_EQ(small.Data()[511], 0xFF);

  CADFS_Header disc(640, 0x1234, 0);
  EXPECT_EQ(Blocks(disc), (std::vector<Block>{{7, 633}}));
  EXPECT_EQ(disc.Data()[510], 3);
  EXPECT_EQ(disc.Get_Sectors(), 640u);
  EXPECT_EQ(disc.Data()[507], 0x34);
  EXPECT_EQ(disc.Data()[508], 0x12);
  EXPECT_EQ(disc.Data()[255], 0x89);
  // From the top byte down: 255 + 3 gives 2 carry 1, then 0x12, 0x34, and the length 633 as 0x02
  // and 0x79 bring it to 0xC4.
  EXPECT_EQ(disc.Data()[511], 0xC4);
}

TEST(ADFSHeader, IteratorStopsAtEightyTwoBlocks) {
  std::vector<uint8_t> bytes(512);
  // 255 / 3 would be 85 blocks, and entries past the 82nd would run out of the start table.
  bytes[510] = 255;
  CADFS_Header header(bytes.data());
  EXPECT_EQ(header.Block_Count(), 82);
}

TEST(ADFSHeader, ResetFreeSpaceWithoutFreeSectors) {
  CADFS_Header header(640, 7, 3);
  // The identifier and the boot option lie outside the cleared tables and must survive.
  header.Reset_Free_Space(100, 0);
  EXPECT_EQ(header.Data()[510], 0);
  EXPECT_EQ(header.Get_Sectors(), 100u);
  EXPECT_EQ(header.Data()[507], 7);
  EXPECT_EQ(header.Data()[509], 3);
}

TEST(ADFSHeader, SetSectors) {
  struct Case {
    const char* name;
    uint32_t total;
    std::vector<Block> blocks;
    uint32_t request, result;
    std::vector<Block> after;
  } cases[] = {
      {"shrink by the last block", 640, {{100, 540}}, 0, 100, {}},
      {"shrink when the end is used", 640, {{10, 5}}, 0, 640, {{10, 5}}},
      {"blow up the last block", 640, {{100, 540}}, 1000, 1000, {{100, 900}}},
      {"blow up behind the last sector", 640, {}, 1000, 1000, {{640, 360}}},
      {"blow up behind a used end", 640, {{10, 5}}, 700, 700, {{10, 5}, {640, 60}}},
      {"capped at the maximum",
       640,
       {{100, 540}},
       0xFFFFFFFF,
       kADFS_Max_Sectors,
       {{100, kADFS_Max_Sectors - 100}}},
      {"never below the last block", 3000000, {{2500000, 500000}}, 0, 2500000, {}},
      {"never below a used end", 3000000, {}, 4000000, 3000000, {}},
  };
  // The rows with 3000000 sectors start above the maximum: there the cap must not cut into used
  // sectors, so the result stays above 2097152.
  for (const Case& c : cases) {
    CADFS_Header header = Map(c.total, c.blocks);
    EXPECT_EQ(header.Set_Sectors(c.request), c.result) << c.name;
    EXPECT_EQ(header.Get_Sectors(), c.result) << c.name;
    EXPECT_EQ(Blocks(header), c.after) << c.name;
    EXPECT_EQ(header.Data()[510], c.after.size() * 3) << c.name;
  }
}

TEST(ADFSHeader, FullMapCannotGainABlock) {
  std::vector<Block> blocks;
  // The blocks start at 10, 12 and so on up to 172, one sector each. None reaches sector 640, so
  // growing would need an 83rd entry.
  for (uint32_t i = 0; i < 82; ++i) blocks.push_back({10 + 2 * i, 1});
  CADFS_Header header = Map(640, blocks);
  EXPECT_EQ(header.Set_Sectors(1000), 640u);
  EXPECT_EQ(header.Data()[510], 246);

  // Blocks listed beyond the 82nd are not part of the disc: leave such a map alone.
  CADFS_Header overfull = Map(640, blocks);
  // 249 / 3 is 83, one more than the map can hold.
  overfull.Data()[510] = 249;
  EXPECT_EQ(overfull.Set_Sectors(0), 640u);
  EXPECT_EQ(overfull.Data()[510], 249);
}

TEST(ADFSHeader, AllZeroSectorHasChecksumFF) {
  std::vector<uint8_t> bytes(512, 0);
  CADFS_Header header(bytes.data());
  // The sum starts at 255 and adding zeros never carries, so it stays 0xFF.
  header.Update_Checksums();
  EXPECT_EQ(header.Data()[255], 0xFF);
  EXPECT_EQ(header.Data()[511], 0xFF);
}

}  // namespace
}  // namespace quelbrin
