#include "discs/drive.h"

#include <gtest/gtest.h>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

TEST(DriveErrorText, KnownAndUnknownCodes) {
  EXPECT_EQ(Drive_Error_Text(0), "unknown error");
  EXPECT_EQ(Drive_Error_Text(1), "unknown error");
  EXPECT_EQ(Drive_Error_Text(9), "unknown error");
  EXPECT_EQ(Drive_Error_Text(5), "drive is bigger than maximum");
  EXPECT_EQ(Drive_Error_Text(6), "drive is smaller than minimum");
  EXPECT_EQ(Drive_Error_Text(7), "drive contents are inconsistent");
  EXPECT_EQ(Drive_Error_Text(8), "some drive data is missing");
}

TEST(Part, SectorCountIsExactForEveryLength) {
  EXPECT_EQ(Sectors_For(0), 0u);
  EXPECT_EQ(Sectors_For(1), 1u);
  EXPECT_EQ(Sectors_For(256), 1u);
  EXPECT_EQ(Sectors_For(257), 2u);
  EXPECT_EQ(Sectors_For(0xFFFFFFFF), 0x1000000u);  // no wrap near 2^32
}

TEST(GetPart, CountsFromOneAndGivesNoneOutsideTheMap) {
  const auto image = testing::Make_DFS_Image(40, {{10, 300, 1}});
  CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, true);
  EXPECT_FALSE(drive.Get_Part(0).has_value());
  EXPECT_FALSE(drive.Get_Part(3).has_value());

  Part_Kind kind;
  uint32_t length = 0;
  uint32_t start = 0;
  auto catalogue = drive.Get_Part(1, &kind, &length, &start);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(kind, kPart_DFS_Catalogue);
  EXPECT_EQ(length, 512u);
  EXPECT_EQ(start, 0u);
  EXPECT_TRUE(std::equal(catalogue->begin(), catalogue->end(), image.begin()));

  auto file = drive.Get_Part(2, &kind, &length, &start);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(kind, kPart_File);
  EXPECT_EQ(start, 10u);
  EXPECT_EQ(*file, testing::Pattern(1, 300));
}

TEST(GetImage, UnloadedFilesComeOutAsZ) {
  const auto image = testing::Make_DFS_Image(40, {{10, 300, 1}});
  CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, false);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  auto file = drive.Get_Part(2);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, std::vector<uint8_t>(300, 0x7A));

  uint32_t length = 0;
  uint32_t start = 99;
  auto rendered = drive.Get_Image(0xE5, &length, &start);
  EXPECT_EQ(length, 40u * 256);
  EXPECT_EQ(start, 0u);
  ASSERT_EQ(rendered.size(), 40u * 256);
  EXPECT_TRUE(std::equal(rendered.begin(), rendered.begin() + 512, image.begin()));
  EXPECT_EQ(rendered[10 * 256], 0x7A);
  EXPECT_EQ(rendered[10 * 256 + 299], 0x7A);
  EXPECT_EQ(rendered[10 * 256 + 300], 0xE5);
  EXPECT_EQ(rendered[2 * 256], 0xE5);
}

TEST(GetImage, NewDrivesRenderTheirStructuresThenFill) {
  CDFS_Drive dfs(80, "", 0);
  auto dfs_image = dfs.Get_Image(0xE5);
  ASSERT_EQ(dfs_image.size(), 20480u);
  EXPECT_EQ(std::count(dfs_image.begin(), dfs_image.begin() + 512, 0),
            511);  // all but the sector count
  EXPECT_EQ(std::count(dfs_image.begin() + 512, dfs_image.end(), 0xE5), 20480 - 512);

  CADFS_Drive adfs(80, 0, 0);
  auto adfs_image = adfs.Get_Image(0xE5);
  ASSERT_EQ(adfs_image.size(), 20480u);
  auto map = adfs.Get_Part(1);
  auto root = adfs.Get_Part(2);
  ASSERT_TRUE(map && root);
  EXPECT_TRUE(std::equal(map->begin(), map->end(), adfs_image.begin()));
  EXPECT_TRUE(std::equal(root->begin(), root->end(), adfs_image.begin() + 512));
  EXPECT_EQ(std::count(adfs_image.begin() + 1792, adfs_image.end(), 0xE5), 20480 - 1792);
}

TEST(GetImage, RendersIntoACallerBufferAtItsPlace) {
  CDFS_Drive drive(2, "AB", 0);
  std::vector<uint8_t> buffer(1024, 0x11);
  uint8_t* result = drive.Get_Image(buffer.data() + 512, 0xE5);
  EXPECT_EQ(result, buffer.data() + 512);
  EXPECT_EQ(buffer[511], 0x11);
  EXPECT_EQ(buffer[512], 'A');
}

TEST(Iterator, StepsByOneOrManyAndComparesByIndex) {
  CDFS_Drive drive(10, "", 0);
  CDFS_Catalogue& catalogue = *drive.Catalogue();
  CDFS_Catalogue::iterator it = catalogue.begin();
  EXPECT_EQ(it.Base_Position(), 8);
  CDFS_Catalogue::iterator old = it++;
  EXPECT_EQ(old.Index(), 0);
  EXPECT_EQ(old.Base_Position(), 8);
  EXPECT_EQ(it.Base_Position(), 16);
  it += 3;
  EXPECT_EQ(it.Index(), 4);
  EXPECT_EQ(it.Base_Position(), 40);
  --it;
  EXPECT_TRUE(it == CDFS_Catalogue::iterator(catalogue, 3));
  EXPECT_EQ(it--.Index(), 3);
  EXPECT_EQ(it.Index(), 2);
  EXPECT_TRUE(catalogue.begin() == catalogue.end());
}

}  // namespace
}  // namespace quelbrin
