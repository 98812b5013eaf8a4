/*
 * Checks the listing and the identity of disc objects against small images built in memory, so no
 * real card or host file is touched. The listing tests put an image on a made-up card through
 * Contents_Of and flatten the result with Lines, so that one comparison covers title, paths,
 * lengths and error in order. The identity tests open each image as a file of its own through
 * Identity_Of and compare the results in pairs.
 */
#include "commands/disc_contents.h"

#include <gtest/gtest.h>

#include "base/host_open.h"
#include "discs/drive.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/disc_images.h"

namespace {

using quelbrin::testing::ADFS_Object;
using quelbrin::testing::Make_ADFS_Image;
using quelbrin::testing::Make_DFS_Image;

constexpr uint32_t kDisc_Address = 0x10000;

// The contents as one line per file, to compare at a glance.
std::vector<std::string> Lines(const Disc_Contents& contents) {
  // The title line is there even when the title is empty, so an untitled disc gives "title " and
  // not a missing line.
  std::vector<std::string> lines{"title " + contents.title};
  for (const Disc_Contents::File& file : contents.files) {
    lines.push_back(file.path + (file.directory ? "/" : " " + std::to_string(file.length)));
  }
  if (!contents.error.empty()) lines.push_back("error " + contents.error);
  return lines;
}

// Reads the contents of `disc` stored as an object of `kind` on a card of
// the memory file system, the bytes around it all 0x55.
std::optional<Disc_Contents> Contents_Of(Object_Kind kind, const std::vector<uint8_t>& disc) {
  // The 64K of 0x55 on either side means that a read straying outside the object meets foreign
  // bytes instead of the end of the file.
  std::vector<uint8_t> image(kDisc_Address + disc.size() + 0x10000, 0x55);
  std::copy(disc.begin(), disc.end(), image.begin() + kDisc_Address);
  Memory_File_System files;
  files.Add_File("card.img", image);
  Flash_Card card(files, "card.img", 0, 0);
  Catalogue_Entry entry = New_Entry(kind, 0, "D", uint32_t(disc.size()));
  entry.Set_Card_Address(kDisc_Address);
  return Read_Disc_Contents(card, entry);
}

TEST(DiscContents, BothSidesOfADFSDisc) {
  // The second length, 0x12345 or 74565 bytes, does not fit in 16 bits, so the listing is right
  // only if the catalogue's higher length bits are read too.
  std::vector<uint8_t> disc = Make_DFS_Image(800, {{2, 300, 1}, {10, 0x12345, 2}});
  const std::vector<uint8_t> second = Make_DFS_Image(400, {{2, 1000, 3}});
  disc.insert(disc.end(), second.begin(), second.end());
  const std::optional<Disc_Contents> contents = Contents_Of(Object_Kind::kDFS_Disc, disc);
  ASSERT_TRUE(contents);
  EXPECT_EQ(Lines(*contents),
            (std::vector<std::string>{"title TESTDISC", "$.F0 300", "$.F1 74565", ":2.$.F0 1000"}));
}

TEST(DiscContents, AnADFSTreeByPath) {
  // Objects are named after their start sector and must not overlap: a directory's 1280 bytes fill
  // five sectors, so O9 takes 9 to 13 and its first child starts at 14.
  const std::vector<ADFS_Object> root = {
      {7, 500, 1, false, {}},
      {9, 1280, 0, true, {{14, 100, 2, false, {}}, {15, 1280, 0, true, {{20, 10, 3, false, {}}}}}},
  };
  const std::optional<Disc_Contents> contents =
      Contents_Of(Object_Kind::kADFS_Disc, Make_ADFS_Image(40, root));
  ASSERT_TRUE(contents);
  EXPECT_EQ(Lines(*contents),
            (std::vector<std::string>{"title ", "$.O7 500", "$.O9/", "$.O9.O14 100", "$.O9.O155/",
                                      "$.O9.O155.O20 10"}));
}

TEST(DiscContents, AnUnsoundDiscSaysWhyAndOtherObjectsHaveNone) {
  // The catalogue states 800 sectors, but the object holds 4: the file at
  // sector 10 lies beyond it, and nothing of the card behind it is read.
  std::vector<uint8_t> disc = Make_DFS_Image(800, {{10, 300, 1}}, 4);
  const std::optional<Disc_Contents> contents = Contents_Of(Object_Kind::kDFS_Disc, disc);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->error,
            "drive 0: " + quelbrin::Drive_Error_Text(quelbrin::kDrive_Data_Missing));
  // The same bytes under another kind give no contents at all, which differs from contents with an
  // error.
  EXPECT_FALSE(Contents_Of(Object_Kind::kTool, disc));
  EXPECT_FALSE(Contents_Of(Object_Kind::kTELFS_Disc, disc));
}

// The identity of a DFS image held in a file of its own.
Disc_Identity Identity_Of(const std::vector<uint8_t>& disc) {
  Memory_File_System files;
  files.Add_File("disc.ssd", disc);
  std::unique_ptr<File> file = Open_Host_File(files, "disc.ssd", Open_Mode::kRead);
  return Identify_Disc(*file, disc.size(), quelbrin::Disc_Kind::kDFS);
}

TEST(SameDisc, TheSameFilesWhereverTheyLieAndHoweverLargeTheDisc) {
  const std::vector<uint8_t> disc = Make_DFS_Image(800, {{2, 300, 1}, {10, 1000, 2}});
  struct Case {
    const char* what;
    std::vector<uint8_t> other;
    bool same;
  };
  std::vector<uint8_t> retitled = disc;
  retitled[0] = 'X';
  // 300 bytes fill sectors 2 and 3, so the compacted second file starts at 4; its 1000 bytes end
  // in sector 7, which makes 8 sectors the smallest disc. A length of 999 still takes four
  // sectors.
  const Case cases[] = {
      {"itself", disc, true},
      {"compacted", Make_DFS_Image(800, {{2, 300, 1}, {4, 1000, 2}}), true},
      {"shrunk", Make_DFS_Image(8, {{2, 300, 1}, {4, 1000, 2}}), true},
      {"other bytes in a file", Make_DFS_Image(800, {{2, 300, 1}, {10, 1000, 3}}), false},
      {"a file of another length", Make_DFS_Image(800, {{2, 300, 1}, {10, 999, 2}}), false},
      {"a file less", Make_DFS_Image(800, {{2, 300, 1}}), false},
      {"another title", retitled, false},
      {"unsound", Make_DFS_Image(800, {{2, 300, 1}, {10, 1000, 2}}, 4), false},
  };
  const Disc_Identity identity = Identity_Of(disc);
  for (const Case& c : cases) {
    EXPECT_EQ(Same_Disc(identity, Identity_Of(c.other)), c.same) << c.what;
  }
  // Index 7 is the "unsound" row, so a case inserted before it must move this index too. An
  // unsound disc does not even match itself.
  const Disc_Identity unsound = Identity_Of(cases[7].other);
  EXPECT_FALSE(Same_Disc(unsound, unsound));
}

}  // namespace
