/*
 * Checks what a DFS or ADFS drive gives back once it is opened from a generated image or made new:
 * its parts, its rendered image, and the list of pieces that describes the same image. Rendered
 * bytes are the reference for the pieces: Layout_Bytes turns a layout back into bytes, which must
 * equal Get_Image with the same fill byte. File_Contents decides at opening whether file bytes are
 * held in the drive, and so whether Get_Image can show them or a layout must point into the
 * source.
 */
#include "discs/drive.h"

#include <gtest/gtest.h>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

// Codes 5 to 8 have texts of their own; 0 and 1 below them and 9 just above get the fallback text.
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
  // Rounding up as (length + 255) / 256 in 32 bits would wrap here to 254 / 256 = 0 sectors.
  EXPECT_EQ(Sectors_For(0xFFFFFFFF), 0x1000000u);  // no wrap near 2^32
}

// The drive has two parts, the catalogue as 1 and its one file as 2, so 0 and 3 are the nearest
// numbers outside. The out-parameters may be left out, as those two calls do.
TEST(GetPart, CountsFromOneAndGivesNoneOutsideTheMap) {
  const auto image = testing::Make_DFS_Image(40, {{10, 300, 1}});
  CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, File_Contents::kLoaded);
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
  // The start is counted in sectors while the length is in bytes: the file begins at sector 10,
  // byte 2560.
  EXPECT_EQ(start, 10u);
  EXPECT_EQ(*file, testing::Pattern(1, 300));
}

// The drive is sound without its file contents, but each file byte reads as 0x7A, 'z', in the part
// and in the image alike.
TEST(GetImage, UnloadedFilesComeOutAsZ) {
  const auto image = testing::Make_DFS_Image(40, {{10, 300, 1}});
  CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, File_Contents::kLeft_Out);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  auto file = drive.Get_Part(2);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, std::vector<uint8_t>(300, 0x7A));

  uint32_t length = 0;
  // Starts at 99 so that the 0 expected below can only come from Get_Image writing it.
  uint32_t start = 99;
  auto rendered = drive.Get_Image(0xE5, &length, &start);
  EXPECT_EQ(length, 40u * 256);
  EXPECT_EQ(start, 0u);
  ASSERT_EQ(rendered.size(), 40u * 256);
  EXPECT_TRUE(std::equal(rendered.begin(), rendered.begin() + 512, image.begin()));
  EXPECT_EQ(rendered[10 * 256], 0x7A);
  EXPECT_EQ(rendered[10 * 256 + 299], 0x7A);
  // The file's 300 bytes end 44 bytes into sector 11; the rest of that sector is fill, not 'z',
  // just like the unused sector 2.
  EXPECT_EQ(rendered[10 * 256 + 300], 0xE5);
  EXPECT_EQ(rendered[2 * 256], 0xE5);
}

TEST(GetImage, NewDrivesRenderTheirStructuresThenFill) {
  CDFS_Drive dfs(80, "", 0);
  auto dfs_image = dfs.Get_Image(0xE5);
  ASSERT_EQ(dfs_image.size(), 20480u);
  // 80 sectors fit in one byte, so with an empty title a single byte of the 512 is not zero.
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
  // The map takes the first 512 bytes and the root directory follows it up to byte 1792, seven
  // sectors in all; the fill begins there.
  EXPECT_EQ(std::count(adfs_image.begin() + 1792, adfs_image.end(), 0xE5), 20480 - 1792);
}

// A drive of 2 sectors renders 512 bytes, here the second half of the buffer. Byte 511 keeping its
// 0x11 shows that nothing is written before the given pointer, and the title's 'A' is the image's
// first byte.
TEST(GetImage, RendersIntoACallerBufferAtItsPlace) {
  CDFS_Drive drive(2, "AB", 0);
  std::vector<uint8_t> buffer(1024, 0x11);
  uint8_t* result = drive.Get_Image(buffer.data() + 512, 0xE5);
  EXPECT_EQ(result, buffer.data() + 512);
  EXPECT_EQ(buffer[511], 0x11);
  EXPECT_EQ(buffer[512], 'A');
}

// A drive opened without file contents lays out the image that the drive
// opened with them renders: its files are taken from where they lay in the
// source, also after they have moved.
TEST(GetLayout, FilesComeFromTheirOriginInTheSource) {
  // Compact moves the file from sector 10 to sector 2, right behind the catalogue, and the one
  // from sector 20 to sector 4. The empty file at sector 40 adds no piece.
  const auto image = testing::Make_DFS_Image(60, {{20, 300, 1}, {10, 512, 2}, {40, 0, 3}});
  const uint32_t length = static_cast<uint32_t>(image.size());
  CDFS_Drive lazy(image.data(), length, 0, File_Contents::kLeft_Out);
  CDFS_Drive loaded(image.data(), length, 0, File_Contents::kLoaded);
  ASSERT_EQ(lazy.Check(), kDrive_Sound);
  ASSERT_EQ(loaded.Check(), kDrive_Sound);
  lazy.Compact();
  loaded.Compact();
  const std::vector<Data_Piece> layout = lazy.Get_Layout(0xE5);
  EXPECT_EQ(testing::Layout_Bytes(layout, image.data(), length), loaded.Get_Image(0xE5));
  // The catalogue, the file from sector 10 (whole sectors, directly followed
  // by a stretch of the source that does not continue it), the file from
  // sector 20, then its last sector's tail and the free space as one fill.
  ASSERT_EQ(layout.size(), 4u);
  EXPECT_EQ(layout[0].kind, kPiece_Memory);
  EXPECT_EQ(layout[0].length, 512u);
  EXPECT_EQ(layout[1].source_offset, 10u * 256);
  EXPECT_EQ(layout[1].length, 512u);
  EXPECT_EQ(layout[2].source_offset, 20u * 256);
  EXPECT_EQ(layout[2].length, 300u);
  EXPECT_EQ(layout[3].kind, kPiece_Fill);
  EXPECT_EQ(layout[3].fill_byte, 0xE5);
  // 15360 - 1324 = 14036 bytes: the 212 left in the second file's last sector and the free sectors
  // behind it.
  EXPECT_EQ(layout[3].length, 60u * 256 - 512 - 512 - 300);
  EXPECT_EQ(lazy.Parts().at(2)->Origin(), 10u * 256);
}

// Even where the parts of an unsound drive overlap, or reach beyond its end.
TEST(GetLayout, GivesTheBytesGetImageRenders) {
  // The first file covers sectors 10 to 17 and so overlaps the second at 12; the third needs
  // sectors 28 to 31 of a drive that ends after 29.
  const auto image = testing::Make_DFS_Image(30, {{10, 2000, 1}, {12, 300, 2}, {28, 1000, 3}}, 40);
  CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, File_Contents::kLoaded);
  EXPECT_EQ(drive.Check(), kDrive_Inconsistent);
  EXPECT_EQ(testing::Layout_Bytes(drive.Get_Layout(0xE5), image.data(), image.size()),
            drive.Get_Image(0xE5));
  CADFS_Drive adfs(100, 7, 0);
  // A new drive has no source, so its layout must manage with memory and fill pieces alone.
  EXPECT_EQ(testing::Layout_Bytes(adfs.Get_Layout(0), nullptr, 0), adfs.Get_Image(0));
}

// Entry n lies at byte 8 * (n + 1), so index 4 gives 40. The catalogue is empty, which makes begin
// equal end, yet the iterator can step through the indexes regardless.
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
