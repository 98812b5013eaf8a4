#include "commands/disc_preparation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "commands/object_size.h"
#include "discs/disc_geometry.h"
#include "discs/interleave.h"
#include "tests/helpers/disc_images.h"
#include "tests/helpers/piece_bytes.h"
#include "tests/helpers/test_lines.h"

namespace {

namespace fs = std::filesystem;

using quelbrin::Disc_Kind;
using quelbrin::kPiece_Fill;
using quelbrin::kPiece_Memory;
using quelbrin::kPiece_Source;

constexpr uint8_t kFree = quelbrin::kFree_Disc_Byte;

uint8_t Pattern(uint32_t seed, uint32_t i) {
  return static_cast<uint8_t>(seed * 37 + i * 11 + 1);
}

struct File {
  uint32_t start;   // sector
  uint32_t length;  // bytes
  uint32_t seed;
};

// A DFS side of `image_bytes` bytes whose catalogue states `sectors` and
// lists `files`, each holding its pattern; the rest is 0x00 so that rendering
// (which fills free space with 0xE5) is visible.
std::vector<uint8_t> DFS_Side(uint32_t sectors, const std::vector<File>& files,
                              uint32_t image_bytes) {
  std::vector<uint8_t> image(image_bytes, 0);
  image[261] = static_cast<uint8_t>(files.size() * 8);
  image[262] = static_cast<uint8_t>((sectors >> 8) & 3);
  image[263] = static_cast<uint8_t>(sectors);
  for (size_t i = 0; i < files.size(); ++i) {
    const File& f = files[i];
    uint8_t* name = &image[8 + 8 * i];
    for (int c = 0; c < 7; ++c) name[c] = ' ';
    name[0] = static_cast<uint8_t>('A' + i);
    name[7] = '$';
    uint8_t* info = &image[264 + 8 * i];
    info[4] = static_cast<uint8_t>(f.length);
    info[5] = static_cast<uint8_t>(f.length >> 8);
    info[6] = static_cast<uint8_t>(((f.length >> 16) & 3) << 4 | ((f.start >> 8) & 3));
    info[7] = static_cast<uint8_t>(f.start);
    for (uint32_t b = 0; b < f.length && f.start * 256 + b < image_bytes; ++b) {
      image[f.start * 256 + b] = Pattern(f.seed, b);
    }
  }
  return image;
}

uint32_t DFS_Sectors(const uint8_t* catalogue) {
  return (catalogue[262] & 3u) << 8 | catalogue[263];
}

uint32_t DFS_Start(const uint8_t* catalogue, int entry) {
  return (catalogue[270 + 8 * entry] & 3u) << 8 | catalogue[271 + 8 * entry];
}

bool Holds_File(const uint8_t* sector, const File& f) {
  for (uint32_t b = 0; b < f.length; ++b) {
    if (sector[b] != Pattern(f.seed, b)) return false;
  }
  return true;
}

// An empty ADFS disc with the old map: map stating `sectors`, one free block
// behind the root directory, an empty root. Only the first `image_bytes` are
// kept, so a map may state far more than the file holds.
std::vector<uint8_t> ADFS_Empty(uint32_t sectors, uint32_t image_bytes) {
  std::vector<uint8_t> image(std::max<uint32_t>(image_bytes, 1792), 0);
  auto put24 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 3; ++i) image[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put24(0, 7);
  put24(256, sectors - 7);
  put24(252, sectors);
  image[510] = 3;
  uint8_t* root = &image[512];
  for (size_t at : {size_t{1}, size_t{1275}}) std::copy_n("Hugo", 4, root + at);
  root[1228] = '$';
  root[1229] = 0x0D;
  root[1238] = 2;
  image.resize(image_bytes);
  return image;
}

uint32_t ADFS_Sectors(const uint8_t* map) {
  return map[252] | map[253] << 8 | map[254] << 16;
}

class PrepareDiscImage : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::path(::testing::TempDir()) /
                 ("disc_image_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Write(const std::vector<uint8_t>& bytes) {
    const std::string name = (directory_ / ("image" + std::to_string(++files_))).string();
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return name;
  }

  // What the two calls give, as ADD makes them: counting with the command's
  // options, then executing with what counting left of them.
  struct Prepared {
    uint64_t host_size = 0;
    uint64_t image_size = 0;
    std::vector<Data_Piece> pieces;  // their memory blocks gone with the drives
    std::vector<uint8_t> image;      // the bytes the pieces stand for
  };

  // Both calls must agree on the size and layout, and no memory piece may be
  // larger than the largest structure (an ADFS directory).
  Prepared Count_Then_Produce(Disc_Options& options, const std::string& name, Disc_Kind kind) {
    const uint64_t size = fs::file_size(name);
    const Disc_Image counted =
        Prepare_Disc_Image(host_, options, line_, name, size, kind, Add_Phase::kReading);
    const Disc_Image produced =
        Prepare_Disc_Image(host_, options, line_, name, size, kind, Add_Phase::kExecuting);
    EXPECT_EQ(produced.host_size, counted.host_size);
    EXPECT_EQ(produced.image_size, counted.image_size);
    EXPECT_EQ(produced.layout, counted.layout);
    for (const Data_Piece& piece : produced.pieces) {
      if (piece.kind == kPiece_Memory) {
        EXPECT_LE(piece.length, 1280u);
      }
    }
    Prepared prepared{produced.host_size, produced.image_size, produced.pieces,
                      Piece_Bytes(host_, produced.pieces)};
    EXPECT_EQ(prepared.image.size(), prepared.image_size);
    return prepared;
  }

  // Whether the object is the host file followed by 0xE5 bytes.
  static bool Is_Host_File(const Prepared& prepared, const std::string& name, uint64_t size) {
    std::vector<Data_Piece> expected;
    if (size != 0) expected.push_back(Data_Piece::Host_File(name, 0, static_cast<uint32_t>(size)));
    if (prepared.image_size > size) {
      expected.push_back(
          Data_Piece::Fill(kFree, static_cast<uint32_t>(prepared.image_size - size)));
    }
    if (prepared.pieces.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
      const Data_Piece& piece = prepared.pieces[i];
      if (piece.kind != expected[i].kind || piece.length != expected[i].length ||
          piece.host_file_name != expected[i].host_file_name ||
          piece.source_offset != expected[i].source_offset ||
          piece.fill_byte != expected[i].fill_byte) {
        return false;
      }
    }
    return true;
  }

  Script_Line line_{1, 3, "ADD DFS DISC N GAMES games.ssd", ""};
  File_System& host_ = Host_File_System();
  fs::path directory_;
  int files_ = 0;
};

TEST_F(PrepareDiscImage, WithoutOptionsTheHostFileIsTheObject) {
  const std::string name = Write(DFS_Side(400, {{2, 1000, 1}}, 100000));
  Disc_Options options;
  const Prepared image = Count_Then_Produce(options, name, Disc_Kind::kDFS);
  EXPECT_EQ(image.host_size, 100096u);
  EXPECT_EQ(image.image_size, 100096u);
  EXPECT_TRUE(Is_Host_File(image, name, 100000));
}

TEST_F(PrepareDiscImage, InterleavedImagesAreConverted) {
  // 300K: the first 120 tracks in interleaved order, each track filled with
  // its own number.
  std::vector<uint8_t> interleaved(300 * 1024);
  for (size_t i = 0; i < interleaved.size(); ++i) interleaved[i] = static_cast<uint8_t>(i / 2560);
  Disc_Options options;
  options.lacing = Lacing::kInterleaved;
  const Prepared image = Count_Then_Produce(options, Write(interleaved), Disc_Kind::kDFS);
  EXPECT_EQ(image.host_size, 307200u);
  ASSERT_EQ(image.image_size, 409600u);
  ASSERT_EQ(image.image.size(), 409600u);
  EXPECT_EQ(image.image[0], 0);                     // track 0 side 0
  EXPECT_EQ(image.image[204800], 1);                // track 0 side 1
  EXPECT_EQ(image.image[2560], 2);                  // track 1 side 0
  EXPECT_EQ(image.image[204800 + 59 * 2560], 119);  // last track read: 59 of side 1
  EXPECT_EQ(image.image[60 * 2560], kFree);         // nothing reaches track 60
  EXPECT_EQ(image.image[409599], kFree);
  // Read track by track from the host file, never as a whole.
  for (const Data_Piece& piece : image.pieces) {
    if (piece.kind == kPiece_Source) {
      EXPECT_EQ(piece.length, 2560u);
    }
  }
}

TEST_F(PrepareDiscImage, InterleavedImagesLargerThanADiscAreRefused) {
  Disc_Options options;
  options.lacing = Lacing::kInterleaved;
  // Host sizes count in whole sectors: 409500 bytes round up to exactly 400K.
  EXPECT_EQ(Prepare_Disc_Image(host_, options, line_, Write(std::vector<uint8_t>(409500)), 409500,
                               Disc_Kind::kDFS, Add_Phase::kReading)
                .image_size,
            409600u);
  const std::string too_big = Write(std::vector<uint8_t>(409601));
  EXPECT_THAT(Failure_Of([&] {
                Prepare_Disc_Image(host_, options, line_, too_big, 409601, Disc_Kind::kDFS,
                                   Add_Phase::kReading);
              }),
              testing::ContainsRegex("line 1.3: disc file size should not exceed 400K"));
  const std::string adfs_too_big = Write(std::vector<uint8_t>(655361));
  EXPECT_THAT(Failure_Of([&] {
                Prepare_Disc_Image(host_, options, line_, adfs_too_big, 655361, Disc_Kind::kADFS,
                                   Add_Phase::kReading);
              }),
              testing::ContainsRegex("line 1.3: disc file size should not exceed 640K"));
}

TEST_F(PrepareDiscImage, ShrinkTakesEachSideOnItsOwn) {
  const File first = {10, 700, 1};  // 3 sectors
  const File second = {100, 256, 2};
  std::vector<uint8_t> image = DFS_Side(800, {first}, 204800);
  const std::vector<uint8_t> side_2 = DFS_Side(800, {second}, 204800);
  image.insert(image.end(), side_2.begin(), side_2.end());
  Disc_Options options;
  options.shrink = true;
  const Prepared result = Count_Then_Produce(options, Write(image), Disc_Kind::kDFS);
  EXPECT_EQ(result.host_size, 409600u);
  // Side 1: catalogue and a three-sector file; side 2: catalogue and one sector.
  ASSERT_EQ(result.image_size, 5u * 256 + 3u * 256);
  const uint8_t* side_1 = result.image.data();
  EXPECT_EQ(DFS_Sectors(side_1), 5u);
  EXPECT_EQ(DFS_Start(side_1, 0), 2u);
  EXPECT_TRUE(Holds_File(side_1 + 512, first));
  EXPECT_EQ(side_1[512 + 700], kFree);
  const uint8_t* side_2_out = side_1 + 5 * 256;
  EXPECT_EQ(DFS_Sectors(side_2_out), 3u);
  EXPECT_EQ(DFS_Start(side_2_out, 0), 2u);
  EXPECT_TRUE(Holds_File(side_2_out + 512, second));
  EXPECT_TRUE(options.shrink);
}

TEST_F(PrepareDiscImage, BlowUpToTheTargetWithinTheFormat) {
  const File file = {50, 300, 3};
  const std::string name = Write(DFS_Side(400, {file}, 102400));
  struct Case {
    const char* what;
    bool compact, shrink;
    uint32_t target;
    uint64_t image_size;
    uint32_t file_start;
  } cases[] = {
      {"to 200K", false, false, 200 * 1024, 204800, 50},
      {"to 200K, compacted first", true, false, 200 * 1024, 204800, 2},
      {"target beyond 200K", false, false, 300 * 1024, 102400, 50},
      {"target beyond 200K, shrink acts", false, true, 300 * 1024, 4 * 256, 2},
      {"target below the drive", false, false, 50 * 1024, 102400, 50},
      {"target below the drive, shrink acts", false, true, 50 * 1024, 4 * 256, 2},
      {"target below the drive, compact acts", true, false, 50 * 1024, 102400, 2},
  };
  for (const Case& c : cases) {
    Disc_Options options;
    options.blow_up = true;
    options.target_size = c.target;
    options.compact = c.compact;
    options.shrink = c.shrink;
    const Prepared image = Count_Then_Produce(options, name, Disc_Kind::kDFS);
    ASSERT_EQ(image.image_size, c.image_size) << c.what;
    ASSERT_EQ(image.image.size(), c.image_size) << c.what;
    EXPECT_EQ(DFS_Sectors(image.image.data()), c.image_size / 256) << c.what;
    EXPECT_EQ(DFS_Start(image.image.data(), 0), c.file_start) << c.what;
    EXPECT_TRUE(Holds_File(image.image.data() + c.file_start * 256, file)) << c.what;
  }
}

TEST_F(PrepareDiscImage, DriveErrorsLeaveTheImageUnprocessedAndWarnOnce) {
  // Two files that both claim sector 7: the catalogue contradicts itself.
  const std::string name = Write(DFS_Side(400, {{7, 256, 1}, {7, 512, 2}}, 100000));
  Disc_Options options;
  options.shrink = true;
  options.blow_up = true;
  options.target_size = 200 * 1024;
  ::testing::internal::CaptureStderr();
  const Prepared image = Count_Then_Produce(options, name, Disc_Kind::kDFS);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "\n" + Wrap_Text("Varnok: ",
                                      "warning: " + Line_Text(line_,
                                                              "drive processing ignored due to "
                                                              "drive error 'drive contents are "
                                                              "inconsistent'"),
                                      80));
  EXPECT_FALSE(options.shrink || options.blow_up || options.compact);
  EXPECT_EQ(options.target_size, 200u * 1024);
  EXPECT_EQ(image.host_size, 100096u);
  EXPECT_EQ(image.image_size, 100096u);
  EXPECT_TRUE(Is_Host_File(image, name, 100000));
}

// A disc inside a larger file (ADD MMB's) is not offered the other readings,
// which would read the whole file: it is refused, without a warning.
TEST_F(PrepareDiscImage, UnsoundImagesAreRefusedWhereAsked) {
  const std::string name = Write(DFS_Side(400, {{7, 256, 1}, {7, 512, 2}}, 100000));
  Disc_Options options;
  ::testing::internal::CaptureStderr();
  const std::string failure = Failure_Of([&] {
    Prepare_Disc_Image(host_, options, line_, name, 100000, Disc_Kind::kDFS, Add_Phase::kReading, 0,
                       Unsound_Image::kRefused);
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(failure, "it does not read as a sound DFS disc");
}

TEST_F(PrepareDiscImage, DriveErrorOnAnInterleavedImageKeepsTheConversion) {
  std::vector<uint8_t> side_after_side = DFS_Side(1, {}, 409600);  // states 1 sector
  std::vector<uint8_t> interleaved(409600);
  quelbrin::Interleave_Disc(Disc_Kind::kDFS, side_after_side.data(), 409600, interleaved.data(),
                            409600);
  Disc_Options options;
  options.lacing = Lacing::kInterleaved;
  options.compact = true;
  ::testing::internal::CaptureStderr();
  const Prepared image = Count_Then_Produce(options, Write(interleaved), Disc_Kind::kDFS);
  EXPECT_NE(
      ::testing::internal::GetCapturedStderr().find("drive processing ignored due to drive error"),
      std::string::npos);
  EXPECT_EQ(image.image_size, 409600u);
  EXPECT_EQ(image.image, side_after_side);
}

// Without any DO option an image is still opened as its line states and
// checked; one that does not read sound is stored as it is, with a warning
// that names another reading under which it is sound, if there is one.
TEST_F(PrepareDiscImage, EveryImageIsCheckedAndAnotherReadingSuggested) {
  // A 640K ADFS disc whose subdirectory lies beyond the first track, so that
  // read without its interleaving the tree is scrambled.
  using quelbrin::testing::ADFS_Object;
  const std::vector<uint8_t> adfs = quelbrin::testing::Make_ADFS_Image(
      2560, {{40, 1280, 0, true, {{60, 3000, 1, false, {}}}}, {20, 500, 2, false, {}}});
  std::vector<uint8_t> adl(adfs.size());
  quelbrin::Interleave_Disc(Disc_Kind::kADFS, adfs.data(), uint32_t(adfs.size()), adl.data(),
                            uint32_t(adl.size()));
  const std::string sound_dfs = Write(DFS_Side(400, {{2, 1000, 1}}, 100000));
  const std::string interleaved_adfs = Write(adl);
  const std::string plain_adfs = Write(adfs);
  const std::string noise = Write(std::vector<uint8_t>(3000, 0x41));
  struct Case {
    std::string name;
    Disc_Kind kind;
    Lacing lacing;
    bool shrink;
    std::vector<std::string> warnings;
  };
  const std::string unsound = "the image does not read as a sound ";
  constexpr Lacing kN = Lacing::kSide_After_Side;
  constexpr Lacing kI = Lacing::kInterleaved;
  const Case cases[] = {
      {sound_dfs, Disc_Kind::kDFS, kN, false, {}},
      {interleaved_adfs, Disc_Kind::kADFS, kI, false, {}},
      {interleaved_adfs,
       Disc_Kind::kADFS,
       kN,
       false,
       {unsound + "ADFS disc with lacing N (drive error 'some drive data is missing'); it "
                  "reads as a sound ADFS disc with lacing I"}},
      {plain_adfs,
       Disc_Kind::kDFS,
       kN,
       false,
       {unsound + "DFS disc with lacing N (drive error 'drive contents are inconsistent'); it "
                  "reads as a sound ADFS disc with lacing N"}},
      {noise,
       Disc_Kind::kDFS,
       kN,
       false,
       {unsound + "DFS disc with lacing N (drive error 'some drive data is missing'); it is "
                  "stored as it is"}},
      {interleaved_adfs,
       Disc_Kind::kADFS,
       kN,
       true,
       {"drive processing ignored due to drive error 'some drive data is missing'",
        "the image reads as a sound ADFS disc with lacing I"}},
  };
  for (const Case& c : cases) {
    Disc_Options options;
    options.lacing = c.lacing;
    options.shrink = c.shrink;
    ::testing::internal::CaptureStderr();
    const Prepared image = Count_Then_Produce(options, c.name, c.kind);
    std::string expected;
    for (const std::string& warning : c.warnings) {
      expected += "\n" + Wrap_Text("Varnok: ", "warning: " + Line_Text(line_, warning), 80);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected) << c.name;
    // What is stored is what the line asked for, checked or not.
    if (c.lacing == Lacing::kSide_After_Side) {
      EXPECT_TRUE(Is_Host_File(image, c.name, fs::file_size(c.name))) << c.name;
    }
  }
}

TEST_F(PrepareDiscImage, EmptyHostFile) {
  Disc_Options options;
  options.shrink = true;
  ::testing::internal::CaptureStderr();
  const Prepared image = Count_Then_Produce(options, Write({}), Disc_Kind::kDFS);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(image.host_size, 0u);
  EXPECT_EQ(image.image_size, 0u);
  EXPECT_TRUE(image.pieces.empty());
  EXPECT_TRUE(options.shrink);
}

TEST_F(PrepareDiscImage, AdfsShrinksToItsContents) {
  Disc_Options options;
  options.shrink = true;
  const Prepared plain =
      Count_Then_Produce(options, Write(ADFS_Empty(640, 163840)), Disc_Kind::kADFS);
  ASSERT_EQ(plain.image_size, 1792u);
  EXPECT_EQ(ADFS_Sectors(plain.image.data()), 7u);

  // The same disc as a double-sided interleaved image: the map states all
  // 2560 sectors of both sides.
  const std::vector<uint8_t> whole = ADFS_Empty(2560, 655360);
  std::vector<uint8_t> interleaved(655360);
  quelbrin::Interleave_Disc(Disc_Kind::kADFS, whole.data(), 655360, interleaved.data(), 655360);
  options.lacing = Lacing::kInterleaved;
  const Prepared laced = Count_Then_Produce(options, Write(interleaved), Disc_Kind::kADFS);
  ASSERT_EQ(laced.image_size, 1792u);
  EXPECT_EQ(ADFS_Sectors(laced.image.data()), 7u);
}

TEST_F(PrepareDiscImage, StatedSizesBeyondTheCardAreRefused) {
  // A 2K file whose sound map states 2^24 - 1 sectors: the drive is beyond the
  // processed maximum and kept at its stated size, almost 4 GiB.
  Disc_Options options;
  options.shrink = true;
  const std::string huge = Write(ADFS_Empty(0xFFFFFF, 2048));
  EXPECT_THAT(
      Failure_Of([&] {
        Prepare_Disc_Image(host_, options, line_, huge, 2048, Disc_Kind::kADFS,
                           Add_Phase::kReading);
      }),
      testing::ContainsRegex("line 1.3: disc image is too large for the card \\(4294967040"));
  EXPECT_THAT(Failure_Of([&] {
                Prepare_Disc_Image(host_, options, line_, huge, 2048, Disc_Kind::kADFS,
                                   Add_Phase::kExecuting);
              }),
              testing::ContainsRegex("disc image is too large for the card"));

  // Beyond the processed maximum but within the card's limit: counted whole.
  const std::string large = Write(ADFS_Empty(0x300000, 2048));
  EXPECT_EQ(
      Prepare_Disc_Image(host_, options, line_, large, 2048, Disc_Kind::kADFS, Add_Phase::kReading)
          .image_size,
      uint64_t{0x300000} * 256);
}

TEST_F(PrepareDiscImage, HostFilesBeyondTheCardAreRefused) {
  // The size is the caller's; the file need not really be that large.
  const std::string name = Write(std::vector<uint8_t>(512));
  Disc_Options options;
  EXPECT_EQ(Prepare_Disc_Image(host_, options, line_, name, kLargest_Object_Size, Disc_Kind::kDFS,
                               Add_Phase::kReading)
                .image_size,
            kLargest_Object_Size);
  EXPECT_THAT(Failure_Of([&] {
                Prepare_Disc_Image(host_, options, line_, name, kLargest_Object_Size + 1,
                                   Disc_Kind::kDFS, Add_Phase::kReading);
              }),
              testing::ContainsRegex("disc image is too large for the card \\(4294966528"));
  EXPECT_THAT(Failure_Of([&] {
                Prepare_Disc_Image(host_, options, line_, name, uint64_t{5} << 30, Disc_Kind::kDFS,
                                   Add_Phase::kExecuting);
              }),
              testing::ContainsRegex("disc image is too large for the card"));
}

// A disc of 512M is processed without being held: the pieces name its files
// where they lie in the host file, and only the map and the root directory
// are held in memory. The host file is sparse; only its first sectors hold
// anything.
TEST_F(PrepareDiscImage, LargeImagesAreNeverHeldWhole) {
  constexpr uint32_t kSectors = 0x200000;
  const std::vector<quelbrin::testing::ADFS_Object> files = {
      {7, 1000, 1, false, {}}, {1000000, 300000, 2, false, {}}, {2000000, 5000, 3, false, {}}};
  const std::string name = Write(quelbrin::testing::Make_ADFS_Image(kSectors, files, nullptr, 16));
  fs::resize_file(name, uint64_t{kSectors} * 256);
  Disc_Options options;
  options.compact = true;
  const uint64_t size = fs::file_size(name);
  const Disc_Image counted =
      Prepare_Disc_Image(host_, options, line_, name, size, Disc_Kind::kADFS, Add_Phase::kReading);
  const Disc_Image image = Prepare_Disc_Image(host_, options, line_, name, size, Disc_Kind::kADFS,
                                              Add_Phase::kExecuting);
  EXPECT_EQ(image.layout, counted.layout);
  ASSERT_EQ(image.image_size, uint64_t{kSectors} * 256);
  struct Expected {
    quelbrin::Piece_Kind kind;
    uint32_t length;
    uint32_t offset;  // in the host file
  } expected[] = {
      {kPiece_Memory, 512, 0},
      {kPiece_Memory, 1280, 0},
      {kPiece_Source, 1000, 7 * 256},
      {kPiece_Fill, 24, 0},
      {kPiece_Source, 300000, 1000000u * 256},
      {kPiece_Fill, 1 * 256 - 300000 % 256, 0},
      {kPiece_Source, 5000, 2000000u * 256},
      {kPiece_Fill, (kSectors - 7 - 4 - 1172 - 20) * 256 + 256 - 5000 % 256, 0},
  };
  ASSERT_EQ(image.pieces.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(image.pieces[i].kind, expected[i].kind) << i;
    EXPECT_EQ(image.pieces[i].length, expected[i].length) << i;
    if (expected[i].kind == kPiece_Source) {
      EXPECT_EQ(image.pieces[i].source_offset, expected[i].offset) << i;
    } else if (expected[i].kind == kPiece_Fill) {
      EXPECT_EQ(image.pieces[i].fill_byte, kFree) << i;
    }
  }
}

}  // namespace
