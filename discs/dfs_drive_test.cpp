/*
 * Opens, compacts and resizes DFS disc sides built in memory or in a host file, and compares the
 * resulting state, parts and catalogue entries with fixed values. Soundness is asserted before a
 * successful Compact() or Set_Size(), because both leave an unsound drive alone. The compacting
 * tests then write the drive out with Get_Image() and open it again, which shows that the
 * rewritten start sectors lead to the moved files.
 */
#include "discs/dfs_drive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

using testing::DFS_File;
using testing::Make_DFS_Image;

CDFS_Drive Open(const std::vector<uint8_t>& image, File_Contents contents = File_Contents::kLoaded,
                uint32_t offset = 0) {
  return CDFS_Drive(image.data(), static_cast<uint32_t>(image.size()), offset, contents);
}

// Tries both ends of the range and the nearest size outside each. A refused size leaves the
// constructor before the catalogue is inserted, so that drive has no parts.
TEST(DFSDrive, NewDiscLimits) {
  struct Case {
    uint32_t sectors;
    Drive_Error state;
  } cases[] = {{800, kDrive_Sound},          {2, kDrive_Sound},     {801, kDrive_Too_Big},
               {0xFFFFFFFF, kDrive_Too_Big}, {1, kDrive_Too_Small}, {0, kDrive_Too_Small}};
  for (const Case& c : cases) {
    CDFS_Drive drive(c.sectors, "", 0);
    EXPECT_EQ(drive.Check(), c.state) << c.sectors;
    EXPECT_EQ(drive.Parts().size(), c.state == kDrive_Sound ? 1u : 0u);
  }
}

// Each file is given as start sector, length and pattern number. With 21 sectors of image behind a
// count of 20, the 257 bytes at sector 19 can be read, and Check() finds their end, 21, past the
// count. With only 20 sectors the read itself fails and the file gets no part.
TEST(DFSDrive, OpenAndCheck) {
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    Drive_Error state;
    // Includes the catalogue. A file at sector 0 finds its place taken and gets no part, while one
    // at sector 1 is inserted and only Check() sees that it starts before the catalogue ends at 2.
    size_t parts;
  } cases[] = {
      {"too short", std::vector<uint8_t>(511), kDrive_Too_Small, 0},
      {"empty catalogue", Make_DFS_Image(2, {}), kDrive_Sound, 1},
      {"catalogue states 1 sector", Make_DFS_Image(1, {}, 2), kDrive_Inconsistent, 1},
      {"two files at 7", Make_DFS_Image(20, {{7, 10, 1}, {7, 300, 2}}), kDrive_Inconsistent, 2},
      {"file at sector 0", Make_DFS_Image(20, {{0, 10, 1}}), kDrive_Inconsistent, 1},
      {"file at sector 1", Make_DFS_Image(20, {{1, 10, 1}}), kDrive_Inconsistent, 2},
      {"overlapping files", Make_DFS_Image(20, {{4, 513, 1}, {6, 1, 2}}), kDrive_Inconsistent, 3},
      {"file past the count", Make_DFS_Image(20, {{19, 257, 1}}, 21), kDrive_Inconsistent, 2},
      {"file past the image", Make_DFS_Image(20, {{19, 257, 1}}), kDrive_Data_Missing, 1},
      {"zero-length files", Make_DFS_Image(20, {{5, 0, 1}, {20, 0, 2}, {6, 1, 3}}), kDrive_Sound,
       4},
      {"zero-length inside a file", Make_DFS_Image(20, {{5, 512, 1}, {6, 0, 2}}),
       kDrive_Inconsistent, 3},
      // Of two faults, the first found is the one reported.
      {"two files at 7, then one past the image",
       Make_DFS_Image(20, {{7, 10, 1}, {7, 300, 2}, {19, 257, 3}}), kDrive_Inconsistent, 2},
      {"a file past the image, then two at 7",
       Make_DFS_Image(20, {{19, 257, 1}, {7, 10, 2}, {7, 300, 3}}), kDrive_Data_Missing, 2},
  };
  for (const Case& c : cases) {
    CDFS_Drive drive = Open(c.image);
    EXPECT_EQ(drive.Check(), c.state) << c.name;
    EXPECT_EQ(drive.Check(), c.state) << c.name;  // sticky
    EXPECT_EQ(drive.Parts().size(), c.parts) << c.name;
  }
}

TEST(DFSDrive, DuplicateStartKeepsTheFirstFile) {
  CDFS_Drive drive = Open(Make_DFS_Image(20, {{7, 10, 1}, {7, 300, 2}}));
  ASSERT_EQ(drive.Parts().count(7), 1u);
  EXPECT_EQ(drive.Parts().at(7)->Length(), 10u);
}

TEST(DFSDrive, OpensFromAHostFileOrReportsItMissing) {
  const auto image = Make_DFS_Image(20, {{2, 700, 4}});
  const std::string path = ::testing::TempDir() + "dfs_drive_test.ssd";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  CDFS_Drive drive(Host_File_System(), path, 0, File_Contents::kLoaded);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  EXPECT_EQ(*drive.Get_Part(2), testing::Pattern(4, 700));
  std::remove(path.c_str());

  CDFS_Drive missing(Host_File_System(), path, 0, File_Contents::kLoaded);
  EXPECT_EQ(missing.Check(), kDrive_Data_Missing);
  EXPECT_TRUE(missing.Parts().empty());
  CDFS_Drive directory(Host_File_System(), ::testing::TempDir(), 0, File_Contents::kLoaded);
  EXPECT_EQ(directory.Check(), kDrive_Data_Missing);

  std::ofstream(path, std::ios::binary).write("short", 5);
  CDFS_Drive small(Host_File_System(), path, 0, File_Contents::kLoaded);
  EXPECT_EQ(small.Check(), kDrive_Too_Small);
  std::remove(path.c_str());
}

TEST(DFSDrive, SecondSideIsReadBehindItsOffset) {
  auto side_0 = Make_DFS_Image(800, {{2, 100, 1}});
  auto side_1 = Make_DFS_Image(800, {{10, 2000, 2}});
  std::vector<uint8_t> disc = side_0;
  disc.insert(disc.end(), side_1.begin(), side_1.end());
  ASSERT_EQ(disc.size(), 409600u);
  // 204800 is 800 sectors of 256 bytes, the length of side 0. Start sectors count from the side's
  // own beginning, so the file at sector 10 is read from byte 204800 + 2560.
  CDFS_Drive drive = Open(disc, File_Contents::kLoaded, 204800);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  EXPECT_EQ(drive.Get_Size(), 800u);
  // Get_Part() counts from 1 in order of start sector, so 1 is the catalogue and 2 the file.
  EXPECT_TRUE(std::equal(side_1.begin(), side_1.begin() + 512, drive.Get_Part(1)->begin()));
  EXPECT_EQ(*drive.Get_Part(2), testing::Pattern(2, 2000));

  // The catalogue must lie wholly inside the source behind the offset.
  CDFS_Drive beyond = Open(disc, File_Contents::kLoaded, 409600 - 511);
  EXPECT_EQ(beyond.Check(), kDrive_Data_Missing);
}

TEST(DFSDrive, CompactMovesFilesBehindTheCatalogue) {
  CDFS_Drive drive = Open(Make_DFS_Image(400, {{20, 256, 2}, {10, 700, 1}}));
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  drive.Compact();
  EXPECT_EQ(drive.Get_Size(), 400u);
  ASSERT_EQ(drive.Parts().size(), 3u);
  EXPECT_EQ(*drive.Get_Part(2), testing::Pattern(1, 700));
  EXPECT_EQ(*drive.Get_Part(3), testing::Pattern(2, 256));
  // 700 bytes take three sectors, so the file from sector 10 fills 2 to 4 and the one from 20
  // follows at 5. The entries keep their order in the catalogue, so the first still belongs to the
  // later file.
  auto entry = drive.Catalogue()->begin();
  EXPECT_EQ(entry.Start_Sector(), 5u);
  EXPECT_EQ((++entry).Start_Sector(), 2u);
  EXPECT_EQ(drive.Set_Size(0), 6u);

  auto image = drive.Get_Image(0xE5);
  CDFS_Drive reopened = Open(image);
  ASSERT_EQ(reopened.Check(), kDrive_Sound);
  EXPECT_EQ(*reopened.Get_Part(2), testing::Pattern(1, 700));
  EXPECT_EQ(reopened.Set_Size(300), 300u);
  EXPECT_EQ(reopened.Check(), kDrive_Sound);
}

TEST(DFSDrive, CompactGivesZeroLengthFilesSectorsOfTheirOwn) {
  // Zero-length files before, between and after the others, and one at the
  // very end of the disc.
  CDFS_Drive drive = Open(Make_DFS_Image(
      30, {{3, 0, 1}, {10, 300, 2}, {12, 0, 3}, {20, 256, 4}, {30, 0, 5}, {25, 1, 6}}));
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  drive.Compact();
  EXPECT_EQ(drive.Parts().size(), 7u);
  // In catalogue order. The files with contents move first: 10 to 2 (two sectors), 20 to 4 and 25
  // to 5. The empty ones from 3, 12 and 30 then get 6, 7 and 8.
  const uint32_t expected[] = {6, 2, 7, 4, 8, 5};
  auto entry = drive.Catalogue()->begin();
  for (uint32_t start : expected) EXPECT_EQ((entry++).Start_Sector(), start);
  // The empty file at 8 also ends at 8, so it does not keep the disc from shrinking to 8 sectors.
  EXPECT_EQ(drive.Set_Size(0), 8u);

  CDFS_Drive reopened = Open(drive.Get_Image(0xE5));
  ASSERT_EQ(reopened.Check(), kDrive_Sound);
  EXPECT_EQ(reopened.Parts().size(), 7u);
  EXPECT_EQ(reopened.Parts().at(4)->Length(), 256u);
}

TEST(DFSDrive, UnsoundDrivesAreNotChanged) {
  CDFS_Drive drive = Open(Make_DFS_Image(20, {{7, 10, 1}, {7, 300, 2}, {12, 10, 3}}));
  ASSERT_EQ(drive.Check(), kDrive_Inconsistent);
  // On a sound drive this would move the file at 12; here it must stay, and Set_Size() must return
  // the old count.
  drive.Compact();
  EXPECT_EQ(drive.Set_Size(0), 20u);
  EXPECT_EQ(drive.Parts().count(12), 1u);
}

}  // namespace
}  // namespace quelbrin
