// The benchmark's disc images must be sound, or the product stores them
// unprocessed and the COMPACT and SHRINK timings measure nothing. These tests
// read the images back with the disc library: sound, compacted with every
// file's bytes kept, and smaller after the free space is cut off.
#include "bench/bench_discs.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "discs/adfs_drive.h"
#include "discs/adfs_header.h"
#include "discs/dfs_drive.h"

namespace {

using quelbrin::CFS_Drive;

struct Part_Snapshot {
  quelbrin::Part_Kind kind;
  uint32_t start;
  std::vector<uint8_t> bytes;
};

std::vector<Part_Snapshot> Snapshot(const CFS_Drive& drive) {
  std::vector<Part_Snapshot> parts;
  for (uint32_t n = 1;; ++n) {
    quelbrin::Part_Kind kind;
    uint32_t start = 0;
    std::optional<std::vector<uint8_t>> bytes = drive.Get_Part(n, &kind, nullptr, &start);
    if (!bytes) return parts;
    parts.push_back({kind, start, std::move(*bytes)});
  }
}

// Compacts and shrinks a drive that must open sound: the parts keep their
// order and the files their bytes (the catalogue, map and directories record
// the new places), at least `moved` parts change place, and the disc ends
// right behind the last one.
void Expect_Compacts_And_Shrinks(CFS_Drive& drive, uint32_t sectors, size_t parts, size_t moved) {
  ASSERT_EQ(drive.Check(), quelbrin::kDrive_Sound);
  ASSERT_EQ(drive.Get_Size(), sectors);
  const std::vector<Part_Snapshot> before = Snapshot(drive);
  ASSERT_EQ(before.size(), parts);

  drive.Compact();
  const uint32_t shrunk = drive.Set_Size(0);
  EXPECT_EQ(drive.Check(), quelbrin::kDrive_Sound);
  const std::vector<Part_Snapshot> after = Snapshot(drive);
  ASSERT_EQ(after.size(), parts);
  size_t changed_place = 0;
  uint32_t used = 0;
  for (size_t i = 0; i < parts; ++i) {
    ASSERT_EQ(after[i].kind, before[i].kind) << "part " << i;
    if (after[i].kind == quelbrin::kPart_File) {
      EXPECT_EQ(after[i].bytes, before[i].bytes) << "part " << i;
    }
    EXPECT_EQ(after[i].start, used) << "part " << i;
    if (after[i].start != before[i].start) ++changed_place;
    used += quelbrin::Sectors_For(static_cast<uint32_t>(after[i].bytes.size()));
  }
  EXPECT_GE(changed_place, moved);
  EXPECT_EQ(shrunk, used);
  EXPECT_LT(shrunk, sectors);
}

TEST(Bench_Discs, DFS_Image_Is_Sound_And_Every_File_Moves) {
  const std::vector<uint8_t> image = Make_Bench_DFS_Image(17);
  ASSERT_EQ(image.size(), size_t{kBench_DFS_Sectors} * kBench_Sector_Bytes);
  quelbrin::CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0,
                             quelbrin::File_Contents::kLoaded);
  // The catalogue and ten files, each behind a gap.
  Expect_Compacts_And_Shrinks(drive, kBench_DFS_Sectors, 1 + kBench_DFS_Files, kBench_DFS_Files);
}

TEST(Bench_Discs, ADFS_Image_Is_Sound_And_Every_File_Moves) {
  const uint32_t sectors = 8192;
  const int32_t files = 12;
  const std::vector<uint8_t> image = Make_Bench_ADFS_Image(sectors, files, 5);
  ASSERT_EQ(image.size(), size_t{sectors} * kBench_Sector_Bytes);

  // The map checksums agree with the ones the library writes.
  quelbrin::CADFS_Header header(image.data());
  header.Update_Checksums();
  EXPECT_EQ(header.Data()[255], image[255]);
  EXPECT_EQ(header.Data()[511], image[511]);

  quelbrin::CADFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0,
                              quelbrin::File_Contents::kLoaded);
  // The map, the root directory and the files.
  Expect_Compacts_And_Shrinks(drive, sectors, 2 + files, files);
  // Most of the disc is file data, so a compaction moves most of its bytes.
  EXPECT_GT(drive.Get_Size(), sectors * 17 / 20);
}

}  // namespace
