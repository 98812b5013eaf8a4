#include "discs/interleaved_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "support/interleave.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDFS_Disc = 409600;
constexpr uint32_t kADFS_Disc = 655360;

// An interleaved host file of `size` bytes in a scratch directory, and the
// side-after-side image Deinterleave_Disc converts it to.
class InterleavedImage : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("interleaved-" + std::to_string(::getpid()));
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  void Make(bool adfs, uint32_t size, uint32_t seed) {
    interleaved_ = testing::Pattern(seed, size);
    path_ = (directory_ / "image").string();
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(interleaved_.data()), size);
    // Deinterleave_Disc sees the file rounded up to whole sectors with 0xE5.
    std::vector<uint8_t> rounded = interleaved_;
    rounded.resize((size + 255) / 256 * 256, 0xE5);
    disc_.assign(adfs ? kADFS_Disc : kDFS_Disc, 0);
    Deinterleave_Disc(adfs, rounded.data(), static_cast<uint32_t>(rounded.size()), disc_.data(),
                      static_cast<uint32_t>(disc_.size()));
  }

  fs::path directory_;
  std::string path_;
  std::vector<uint8_t> interleaved_;
  std::vector<uint8_t> disc_;
};

TEST_F(InterleavedImage, RunsAndStreamGiveTheDeinterleavedBytes) {
  testing::Random random(5);
  for (int round = 0; round < 60; ++round) {
    const bool adfs = round % 2 == 1;
    const uint32_t disc = adfs ? kADFS_Disc : kDFS_Disc;
    // Every fifth file is whole; the others end anywhere, mid-sector included.
    const uint32_t size = round % 5 == 0 ? disc : random.Between(0, disc);
    Make(adfs, size, static_cast<uint32_t>(round));
    Interleaved_File_Stream stream(path_, adfs, size);
    ASSERT_TRUE(stream) << round;
    for (int read = 0; read < 20; ++read) {
      const uint32_t position = random.Between(0, disc - 1);
      const uint32_t length = random.Between(0, std::min(disc - position, 20000u));
      const std::vector<uint8_t> expected(disc_.begin() + position,
                                          disc_.begin() + position + length);
      std::vector<uint8_t> runs;
      Visit_Interleaved_Runs(adfs, size, position, length, [&](uint64_t at, uint64_t count) {
        EXPECT_NE(count, 0u);
        if (at == kBeyond_File) {
          runs.insert(runs.end(), count, 0xE5);
        } else {
          EXPECT_LE(at + count, size);
          runs.insert(runs.end(), interleaved_.begin() + static_cast<ptrdiff_t>(at),
                      interleaved_.begin() + static_cast<ptrdiff_t>(at + count));
        }
      });
      EXPECT_EQ(runs, expected) << round << " at " << position;

      std::vector<uint8_t> streamed(length);
      stream.clear();
      stream.seekg(position);
      stream.read(reinterpret_cast<char*>(streamed.data()), length);
      EXPECT_EQ(static_cast<uint32_t>(stream.gcount()), length);
      EXPECT_EQ(streamed, expected) << round << " at " << position;
    }
    // Byte by byte, across a track's end.
    const uint32_t track = adfs ? 4096 : 2560;
    stream.clear();
    stream.seekg(track - 2);
    for (uint32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(stream.get(), disc_[track - 2 + i]) << round;
    }
    stream.seekg(-4, std::ios::cur);
    EXPECT_EQ(stream.tellg(), track - 2);
    EXPECT_EQ(stream.get(), disc_[track - 2]);
  }
}

TEST_F(InterleavedImage, TheStreamEndsWithTheDiscAndFailsWithTheFile) {
  Make(false, 1000, 1);
  Interleaved_File_Stream stream(path_, false, 1000);
  char bytes[16];
  stream.seekg(kDFS_Disc - 8);
  stream.read(bytes, 16);
  EXPECT_EQ(stream.gcount(), 8);
  EXPECT_TRUE(stream.eof());
  // Runs beyond the disc are free space, in one piece.
  std::vector<std::pair<uint64_t, uint64_t>> runs;
  Visit_Interleaved_Runs(false, 1000, kDFS_Disc - 8, 16,
                         [&](uint64_t at, uint64_t count) { runs.emplace_back(at, count); });
  EXPECT_EQ(runs,
            (std::vector<std::pair<uint64_t, uint64_t>>{{kBeyond_File, 8}, {kBeyond_File, 8}}));

  // A file shorter now than it was found gives a short read where it ends.
  fs::resize_file(path_, 500);
  stream.clear();
  stream.seekg(0);
  stream.read(bytes, 16);
  EXPECT_TRUE(stream);
  stream.seekg(496);
  stream.read(bytes, 16);
  EXPECT_EQ(stream.gcount(), 4);
  EXPECT_FALSE(stream);

  Interleaved_File_Stream missing((directory_ / "missing").string(), false, 1000);
  EXPECT_FALSE(missing);
  CDFS_Drive drive(missing, kDFS_Disc, 0, false);
  EXPECT_EQ(drive.Check(), kDrive_Data_Missing);
}

TEST_F(InterleavedImage, DrivesOpenFromTheStreamAsFromTheConvertedImage) {
  testing::Random random(9);
  const testing::Random_ADFS_Disc disc = testing::Make_Random_ADFS_Disc(random, 7, 2560, false);
  std::vector<uint8_t> side_after_side = disc.image;
  side_after_side.resize(kADFS_Disc, 0xE5);
  std::vector<uint8_t> interleaved(kADFS_Disc);
  Interleave_Disc(true, side_after_side.data(), kADFS_Disc, interleaved.data(), kADFS_Disc);
  path_ = (directory_ / "adfs").string();
  std::ofstream(path_, std::ios::binary)
      .write(reinterpret_cast<const char*>(interleaved.data()), kADFS_Disc);

  Interleaved_File_Stream stream(path_, true, kADFS_Disc);
  CADFS_Drive from_stream(stream, kADFS_Disc, 0, true);
  CADFS_Drive from_memory(side_after_side.data(), kADFS_Disc, 0, true);
  ASSERT_EQ(from_stream.Check(), kDrive_Sound);
  ASSERT_EQ(from_memory.Check(), kDrive_Sound);
  EXPECT_EQ(from_stream.Get_Image(0xE5), from_memory.Get_Image(0xE5));
}

}  // namespace
}  // namespace quelbrin
