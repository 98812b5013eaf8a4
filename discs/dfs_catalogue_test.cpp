/*
 * Checks the catalogue alone, without a drive: catalogues are built either by the constructor for
 * an empty disc or from the first 512 bytes of a made image, then their raw bytes and getters are
 * compared with worked values. Some tests set bits that share a byte with the tested field, so
 * that a wrong mask shows up.
 */
#include "discs/dfs_catalogue.h"

#include <gtest/gtest.h>

#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

TEST(DFSCatalogue, NewCatalogueWritesCountAndBootOption) {
  // 800 is 0x320, so byte 263 holds 0x20 and the 3 joins boot option 3 (0x30) in byte 262 as 0x33.
  // 1023 fills the 10 bits.
  struct Case {
    uint32_t sectors, boot;
    uint8_t byte_262, byte_263;
  } cases[] = {{800, 3, 0x33, 0x20}, {2, 0, 0x00, 0x02}, {1023, 1, 0x13, 0xFF}};
  for (const Case& c : cases) {
    CDFS_Catalogue catalogue(c.sectors, "", c.boot);
    EXPECT_EQ(catalogue.Data()[262], c.byte_262) << c.sectors;
    EXPECT_EQ(catalogue.Data()[263], c.byte_263) << c.sectors;
    EXPECT_EQ(catalogue.Data()[261], 0);
    EXPECT_EQ(catalogue.Get_Sectors(), c.sectors);
    EXPECT_EQ(catalogue.Boot_Option(), c.boot);
  }
}

TEST(DFSCatalogue, TitleIsSplitOverBothSectorsAndCutAtTwelve) {
  struct Case {
    std::string title, low, high;
  } cases[] = {
      {"", std::string(8, '\0'), std::string(4, '\0')},
      {"EIGHTCHR", "EIGHTCHR", std::string(4, '\0')},
      {"THIRTEENCHARS", "THIRTEEN", "CHAR"},
      {"TENLETTERS", "TENLETTE", std::string("RS\0\0", 4)},
  };
  for (const Case& c : cases) {
    CDFS_Catalogue catalogue(10, c.title, 0);
    const char* data = reinterpret_cast<const char*>(catalogue.Data());
    EXPECT_EQ(std::string(data, 8), c.low) << c.title;
    EXPECT_EQ(std::string(data + 256, 4), c.high) << c.title;
  }
}

TEST(DFSCatalogue, EntryCountIgnoresTheLowBits) {
  CDFS_Catalogue catalogue(10, "", 0);
  catalogue.Data()[261] = 0x0F;
  EXPECT_EQ(catalogue.Entry_Count(), 1);
  catalogue.Data()[261] = 0xFF;
  EXPECT_EQ(catalogue.Entry_Count(), 31);
}

TEST(DFSCatalogue, EntryFieldsUseTheMixedByte) {
  auto image = testing::Make_DFS_Image(1023, {{0x3FF, 0x3FFFF, 1}}, 2);
  image[270] |= 0xCC;  // load and execution bits must not leak into the fields
  CDFS_Catalogue catalogue(image.data());
  auto entry = catalogue.begin();
  EXPECT_EQ(entry.Start_Sector(), 0x3FFu);
  EXPECT_EQ(entry.Length(), 0x3FFFFu);
  // 0x3FFFF bytes are 1023 full sectors and 255 bytes over, which takes 0x400 sectors.
  EXPECT_EQ(entry.End_Sector(), 0x3FFu + 0x400u);
  entry.Set_Start_Sector(0x102);
  // Start bits 8-9 go from 3 to 1, while the length bits (0x30) and the 0xCC set above stay.
  EXPECT_EQ(catalogue.Data()[270], 0xCC | 0x30 | 0x01);
  EXPECT_EQ(catalogue.Data()[271], 0x02);
}

TEST(DFSCatalogue, SetSectorsKeepsEveryFileOnTheDisc) {
  struct Case {
    std::vector<testing::DFS_File> files;
    uint32_t request, result;
  } cases[] = {
      {{}, 0, 2},
      {{{2, 65537, 1}}, 0, 259},
      {{{2, 65537, 1}}, 400, 400},
      {{{2, 65537, 1}}, 900, 800},  // capped at the largest new disc
      {{{50, 0, 1}}, 0, 50},        // a zero-length file ends at its start
      {{{900, 256, 1}}, 0, 901},    // files beyond 800 are never cut off
  };
  for (const Case& c : cases) {
    auto image = testing::Make_DFS_Image(1000, c.files, 2);
    // A count of 1000 (0x3E8) uses bits 0-1 of this byte, so the option must survive each rewrite
    // of them.
    image[262] |= 0x20;  // boot option 2
    CDFS_Catalogue catalogue(image.data());
    EXPECT_EQ(catalogue.Set_Sectors(c.request), c.result);
    EXPECT_EQ(catalogue.Get_Sectors(), c.result);
    EXPECT_EQ(catalogue.Boot_Option(), 2u);
  }
}

}  // namespace
}  // namespace quelbrin
