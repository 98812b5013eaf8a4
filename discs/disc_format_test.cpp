/*
 * Builds one small disc image per format and opens it through every Open_Drive overload, then
 * compares what comes back with the image itself. Image_Of supplies the bytes, Is_Of_Kind and
 * Files_Loaded inspect the drive, and the layout comparison closes the circle from image to drive
 * to image. A second test pins the constants of each format's row and the rounding to whole
 * sectors.
 */
#include "discs/disc_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

// A sound disc of each kind holding one file of 300 bytes.
std::vector<uint8_t> Image_Of(Disc_Kind kind) {
  return kind == Disc_Kind::kADFS ? testing::Make_ADFS_Image(80, {{7, 300, 1, false, {}}})
                                  : testing::Make_DFS_Image(80, {{2, 300, 1}});
}

// The cast is made on pointers, so a drive of the other format gives null here, where a cast on
// references would throw.
bool Is_Of_Kind(const CFS_Drive& drive, Disc_Kind kind) {
  return kind == Disc_Kind::kADFS ? dynamic_cast<const CADFS_Drive*>(&drive) != nullptr
                                  : dynamic_cast<const CDFS_Drive*>(&drive) != nullptr;
}

// Whether every file part of the drive holds its bytes.
bool Files_Loaded(const CFS_Drive& drive) {
  for (const auto& [start, part] : drive.Parts()) {
    // Only file parts are looked at: the File_Contents choice governs their bytes alone.
    if (part->Kind() == kPart_File && part->Data() == nullptr) return false;
  }
  return true;
}

// Opened from memory, from an open file and by its path, with and without the files'
// contents, a drive is of the kind asked for and reads the same image.
TEST(OpenDrive, OpensEitherKindFromEverySource) {
  for (const Disc_Kind kind : {Disc_Kind::kDFS, Disc_Kind::kADFS}) {
    const std::vector<uint8_t> image = Image_Of(kind);
    const uint32_t length = static_cast<uint32_t>(image.size());
    Memory_File_System files;
    files.Add_File("disc", image);
    std::unique_ptr<File> file;
    ASSERT_TRUE(files.Open("disc", Open_Mode::kRead, &file).Ok());
    for (const File_Contents contents : {File_Contents::kLeft_Out, File_Contents::kLoaded}) {
      const std::unique_ptr<CFS_Drive> drives[] = {
          Open_Drive(kind, image.data(), length, 0, contents),
          Open_Drive(kind, *file, length, 0, contents),
          Open_Drive(kind, files, "disc", 0, contents)};
      for (const std::unique_ptr<CFS_Drive>& drive : drives) {
        const std::string trace = Format_Of(kind).name;
        EXPECT_TRUE(Is_Of_Kind(*drive, kind)) << trace;
        // An assertion, not an expectation, so that an unsound drive ends the test before its
        // layout is compared.
        ASSERT_EQ(drive->Check(), kDrive_Sound) << trace;
        EXPECT_EQ(drive->Get_Size(), 80u) << trace;
        EXPECT_EQ(Files_Loaded(*drive), contents == File_Contents::kLoaded) << trace;
        // Pieces of files left out name positions in the source, so the image is passed along to
        // resolve them. Both modes must yield the same bytes.
        EXPECT_EQ(testing::Layout_Bytes(drive->Get_Layout(kFree_Disc_Byte), image.data(), length),
                  image)
            << trace;
      }
    }
    // A path that does not open still gives a drive object, with the fault in its state.
    EXPECT_EQ(Open_Drive(kind, files, "no such disc", 0, File_Contents::kLeft_Out)->State(),
              kDrive_Data_Missing);
  }
}

TEST(DiscFormat, RowsAndRounding) {
  EXPECT_STREQ(Format_Of(Disc_Kind::kDFS).name, "DFS");
  EXPECT_EQ(Format_Of(Disc_Kind::kDFS).geometry.disc_bytes, 409600u);
  EXPECT_EQ(Format_Of(Disc_Kind::kDFS).largest_drive, 204800u);
  EXPECT_STREQ(Format_Of(Disc_Kind::kADFS).name, "ADFS");
  EXPECT_EQ(Format_Of(Disc_Kind::kADFS).geometry.disc_bytes, 655360u);
  EXPECT_EQ(Format_Of(Disc_Kind::kADFS).largest_drive, 0x20000000u);
  const struct {
    uint64_t bytes;
    uint64_t rounded;
  } cases[] = {{0, 0}, {1, 256}, {256, 256}, {257, 512}, {0xFFFFFFFF, 0x100000000}};
  // 257 needs a second sector and gives 512; the last case rounds up to 2^32, which only a 64-bit
  // result can hold.
  for (const auto& c : cases) EXPECT_EQ(Round_Up_To_Disc_Sector(c.bytes), c.rounded) << c.bytes;
}

}  // namespace
}  // namespace quelbrin
