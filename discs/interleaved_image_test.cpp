#include "discs/interleaved_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_geometry.h"
#include "discs/interleave.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

// An interleaved host file in a file system held in memory, and the
// side-after-side image that Deinterleave_Disc converts it to.
class InterleavedImage : public ::testing::Test {
 protected:
  std::unique_ptr<Interleaved_File> Make(Disc_Kind kind, std::vector<uint8_t> interleaved,
                                         uint64_t file_size) {
    // Deinterleave_Disc sees the file rounded up to whole sectors, with 0xE5;
    // a file shorter than `file_size` is one that has shrunk since.
    const auto held = static_cast<ptrdiff_t>(std::min<uint64_t>(file_size, interleaved.size()));
    std::vector<uint8_t> rounded(interleaved.begin(), interleaved.begin() + held);
    rounded.resize((file_size + kSector_Bytes - 1) / kSector_Bytes * kSector_Bytes,
                   kFree_Disc_Byte);
    disc_.assign(Geometry_Of(kind).disc_bytes, 0);
    Deinterleave_Disc(kind, rounded.data(), static_cast<uint32_t>(rounded.size()), disc_.data(),
                      static_cast<uint32_t>(disc_.size()));
    interleaved_ = interleaved;
    files_.Add_File("image", std::move(interleaved));
    std::unique_ptr<File> file;
    EXPECT_TRUE(files_.Open("image", Open_Mode::kRead, &file).Ok());
    return std::make_unique<Interleaved_File>(std::move(file), kind, file_size);
  }

  // The bytes the runs of a stretch stand for.
  std::vector<uint8_t> Runs_Bytes(Disc_Kind kind, uint64_t file_size, uint64_t position,
                                  uint64_t length) {
    std::vector<uint8_t> bytes;
    Visit_Interleaved_Runs(kind, file_size, position, length, [&](uint64_t at, uint64_t count) {
      EXPECT_NE(count, 0u);
      if (at == kBeyond_File) {
        bytes.insert(bytes.end(), count, kFree_Disc_Byte);
        return;
      }
      EXPECT_LE(at + count, file_size);
      bytes.insert(bytes.end(), interleaved_.begin() + static_cast<ptrdiff_t>(at),
                   interleaved_.begin() + static_cast<ptrdiff_t>(at + count));
    });
    return bytes;
  }

  Memory_File_System files_;
  std::vector<uint8_t> interleaved_;
  std::vector<uint8_t> disc_;
};

TEST_F(InterleavedImage, RunsAndViewGiveTheDeinterleavedBytes) {
  testing::Random random(5);
  for (int round = 0; round < 60; ++round) {
    const Disc_Kind kind = round % 2 == 1 ? Disc_Kind::kADFS : Disc_Kind::kDFS;
    const uint32_t disc = Geometry_Of(kind).disc_bytes;
    // Every fifth file holds the whole disc; the others end anywhere, within
    // a sector too, and some hold bytes behind the size that counts.
    const uint32_t size = round % 5 == 0 ? disc : random.Between(0, disc);
    const uint32_t held = round % 3 == 0 ? disc : size;
    const auto view = Make(kind, testing::Pattern(static_cast<uint32_t>(round), held), size);
    for (int read = 0; read < 20; ++read) {
      const uint32_t position = random.Between(0, disc - 1);
      const uint32_t length = random.Between(0, std::min(disc - position, 20000u));
      const std::vector<uint8_t> expected(disc_.begin() + position,
                                          disc_.begin() + position + length);
      EXPECT_EQ(Runs_Bytes(kind, size, position, length), expected) << round << " at " << position;
      std::vector<uint8_t> bytes(length);
      size_t count = 0;
      EXPECT_TRUE(view->Read_At(position, bytes.data(), length, &count).Ok());
      EXPECT_EQ(count, length);
      EXPECT_EQ(bytes, expected) << round << " at " << position;
    }
  }
}

TEST_F(InterleavedImage, TheViewEndsWithTheDiscAndFallsShortWithTheFile) {
  const uint32_t disc = kDFS_Geometry.disc_bytes;
  const auto view = Make(Disc_Kind::kDFS, testing::Pattern(1, 1000), 1000);
  uint8_t bytes[16];
  size_t count = 0;
  EXPECT_TRUE(view->Read_At(disc - 8, bytes, 16, &count).Ok());
  EXPECT_EQ(count, 8u);
  EXPECT_TRUE(view->Read_At(disc, bytes, 16, &count).Ok());
  EXPECT_EQ(count, 0u);
  // Runs beyond the disc are free space.
  EXPECT_EQ(Runs_Bytes(Disc_Kind::kDFS, 1000, disc - 8, 16),
            std::vector<uint8_t>(16, kFree_Disc_Byte));
  Path_Status status;
  EXPECT_TRUE(view->Get_Status(&status).Ok());
  EXPECT_EQ(status.size, disc);
  EXPECT_FALSE(view->Write_At(0, bytes, 1).Ok());

  // A file shorter now than its size that counts falls short where it ends.
  const auto shrunk = Make(Disc_Kind::kDFS, testing::Pattern(1, 500), 1000);
  EXPECT_TRUE(shrunk->Read_At(0, bytes, 16, &count).Ok());
  EXPECT_EQ(count, 16u);
  EXPECT_TRUE(shrunk->Read_At(496, bytes, 16, &count).Ok());
  EXPECT_EQ(count, 4u);
  // A file that cannot be read fails the read.
  files_.Plan_Fault(
      {Call_Side::kRead, files_.Get_Calls(Call_Side::kRead) + 1, Fault_Kind::kFail, EIO});
  EXPECT_FALSE(shrunk->Read_At(0, bytes, 16, &count).Ok());
  EXPECT_EQ(count, 0u);
}

TEST_F(InterleavedImage, DrivesOpenFromTheViewAsFromTheConvertedImage) {
  testing::Random random(9);
  const uint32_t disc = kADFS_Geometry.disc_bytes;
  std::vector<uint8_t> side_after_side =
      testing::Make_Random_ADFS_Disc(random, 7, 2560, false).image;
  side_after_side.resize(disc, kFree_Disc_Byte);
  std::vector<uint8_t> interleaved(disc);
  Interleave_Disc(Disc_Kind::kADFS, side_after_side.data(), disc, interleaved.data(), disc);
  const auto view = Make(Disc_Kind::kADFS, interleaved, disc);

  CADFS_Drive from_view(*view, disc, 0, File_Contents::kLoaded);
  CADFS_Drive from_memory(side_after_side.data(), disc, 0, File_Contents::kLoaded);
  ASSERT_EQ(from_view.Check(), kDrive_Sound);
  ASSERT_EQ(from_memory.Check(), kDrive_Sound);
  EXPECT_EQ(from_view.Get_Image(0xE5), from_memory.Get_Image(0xE5));
}

}  // namespace
}  // namespace quelbrin
