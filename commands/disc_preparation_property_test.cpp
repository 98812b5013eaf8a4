// ADD writes a disc image from pieces: ranges of the host file, the structures
// the drives rebuilt, and 0xE5 runs. The pieces must stand for exactly the
// bytes that rendering the image whole in memory gives (the reference of
// tests/helpers/rendered_disc_image.h), and both ways must refuse, warn and clear
// the disc options alike. Random images from a fixed seed: DFS and ADFS, sound
// and made unsound, one to four drives behind each other, side after side or
// interleaved, host files cut short or longer than their discs, under every
// combination of COMPACT, SHRINK and BLOWUP.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/disc_preparation.h"
#include "discs/adfs_directory.h"
#include "discs/disc_geometry.h"
#include "discs/interleave.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/disc_images.h"
#include "tests/helpers/piece_bytes.h"
#include "tests/helpers/rendered_disc_image.h"
#include "tests/helpers/test_lines.h"

namespace {

using quelbrin::Disc_Kind;
using quelbrin::testing::Random;
// The random images stay far below this; the reference would render any
// larger object whole.
constexpr uint64_t kLargest_Rendered = 16 << 20;

struct Image_Case {
  Disc_Kind kind = Disc_Kind::kDFS;
  bool interleaved = false;
  std::vector<uint8_t> host_file;
  std::string what;
};

// A random sound disc of `least` to `most` sectors, sometimes made unsound by
// a few changed bytes in its structures.
std::vector<uint8_t> Random_Drive(Random& random, Disc_Kind kind, uint32_t least, uint32_t most,
                                  std::string& what) {
  const bool adfs = kind == Disc_Kind::kADFS;
  std::vector<uint8_t> drive =
      adfs ? quelbrin::testing::Make_Random_ADFS_Disc(random, least, most, random.Chance(50)).image
           : quelbrin::testing::Make_Random_DFS_Side(random, least, most).image;
  if (random.Chance(30)) {
    // The catalogue or map, and for ADFS the root directory behind it.
    const uint32_t structures = std::min<uint32_t>(adfs ? 1792 : 512, uint32_t(drive.size()));
    const uint32_t changes = random.Between(1, 3);
    for (uint32_t c = 0; c < changes; ++c) {
      drive[random.Between(0, structures - 1)] = static_cast<uint8_t>(random.Between(0, 255));
    }
    what += " changed";
  }
  return drive;
}

// One to four drives one behind the other, mostly small ones; for an
// interleaved image often a whole double-sided disc, as such files hold.
std::vector<uint8_t> Random_Drives(Random& random, Disc_Kind kind, bool interleaved,
                                   std::string& what) {
  const bool adfs = kind == Disc_Kind::kADFS;
  std::vector<uint8_t> image;
  uint32_t drives = random.Between(1, 4);
  if (interleaved && random.Chance(60)) {
    drives = adfs ? 1 : 2;
    for (uint32_t d = 0; d < drives; ++d) {
      const std::vector<uint8_t> drive =
          Random_Drive(random, kind, adfs ? 2560 : 800, adfs ? 2560 : 800, what);
      image.insert(image.end(), drive.begin(), drive.end());
    }
    what += " whole disc";
    return image;
  }
  for (uint32_t d = 0; d < drives; ++d) {
    const bool large = random.Chance(10);
    const uint32_t least = adfs ? 7 : 2;
    const uint32_t most = adfs ? (large ? 3000 : 300) : (large ? 800 : 150);
    const std::vector<uint8_t> drive = Random_Drive(random, kind, least, most, what);
    image.insert(image.end(), drive.begin(), drive.end());
  }
  what += " " + std::to_string(drives) + " drive(s)";
  return image;
}

Image_Case Random_Case(Random& random) {
  Image_Case c;
  c.kind = random.Chance(50) ? Disc_Kind::kADFS : Disc_Kind::kDFS;
  c.interleaved = random.Chance(20);
  c.what = std::string(quelbrin::Format_Of(c.kind).name) + (c.interleaved ? " interleaved" : "");
  if (c.kind == Disc_Kind::kADFS && !c.interleaved && random.Chance(2)) {
    // A sound map stating almost 4 GiB in a file of seven sectors.
    c.host_file = quelbrin::testing::Make_ADFS_Image(0xFFFFFF, {}, nullptr, 7);
    c.what += " stating 4 GiB";
    return c;
  }
  std::vector<uint8_t> image = Random_Drives(random, c.kind, c.interleaved, c.what);
  if (c.interleaved) {
    const uint32_t disc = quelbrin::Format_Of(c.kind).geometry.disc_bytes;
    image.resize(disc, quelbrin::kFree_Disc_Byte);
    c.host_file.resize(disc);
    quelbrin::Interleave_Disc(c.kind, image.data(), disc, c.host_file.data(), disc);
    if (random.Chance(3)) {
      c.host_file.resize(disc + random.Between(1, 300), quelbrin::kFree_Disc_Byte);
      c.what += ", too long";
    } else if (random.Chance(40)) {
      c.host_file.resize(random.Between(0, disc));
      c.what += ", cut short";
    }
    return c;
  }
  c.host_file = std::move(image);
  if (random.Chance(20)) {
    c.host_file.resize(random.Between(0, static_cast<uint32_t>(c.host_file.size())));
    c.what += ", cut short";
  } else if (random.Chance(10)) {
    const std::vector<uint8_t> tail = quelbrin::testing::Pattern(7, random.Between(1, 600));
    c.host_file.insert(c.host_file.end(), tail.begin(), tail.end());
    c.what += ", with a tail";
  }
  return c;
}

// Any combination of the three, with targets in whole K as DO BLOWUP gives
// them, some beyond the format's largest drive.
Disc_Options Random_Options(Random& random, const Image_Case& c) {
  Disc_Options options;
  options.compact = random.Chance(40);
  options.shrink = random.Chance(30);
  options.blow_up = random.Chance(40);
  options.target_size = random.Between(0, c.kind == Disc_Kind::kADFS ? 1200 : 260) * 1024;
  options.lacing = c.interleaved ? Lacing::kInterleaved : Lacing::kSide_After_Side;
  return options;
}

// What the two calls of one way gave.
struct Outcome {
  std::string failure;
  std::string warnings;
  Disc_Options options;
  uint64_t host_size = 0;
  uint64_t image_size = 0;
  std::vector<uint8_t> image;
};

bool operator==(const Disc_Options& a, const Disc_Options& b) {
  return a.compact == b.compact && a.shrink == b.shrink && a.blow_up == b.blow_up &&
         a.lacing == b.lacing && a.target_size == b.target_size;
}

// Runs `calls` with a copy of the options, keeping the failure they end with
// and the warnings they print on std::cerr, where warnings go.
Outcome Outcome_Of(const Disc_Options& options, const std::function<void(Outcome&)>& calls) {
  Outcome outcome;
  outcome.options = options;
  std::ostringstream warnings;
  std::streambuf* const standard_error = std::cerr.rdbuf(warnings.rdbuf());
  outcome.failure = Failure_Of([&] { calls(outcome); });
  std::cerr.rdbuf(standard_error);
  outcome.warnings = warnings.str();
  return outcome;
}

// The host files live in a file system held in memory.
class DiscImageProperty : public ::testing::Test {
 protected:
  // Counting, then executing with what counting left of the options, as ADD
  // calls them; both must agree on the size and layout, and no piece held in
  // memory may be larger than an ADFS directory, the largest structure.
  Outcome With_Pieces(const Image_Case& c, const Disc_Options& options) {
    const uint64_t size = c.host_file.size();
    return Outcome_Of(options, [&](Outcome& outcome) {
      const Disc_Image counted = Prepare_Disc_Image(files_, outcome.options, line_, name_, size,
                                                    c.kind, Add_Phase::kReading);
      if (counted.image_size > kLargest_Rendered) return;
      const Disc_Image produced = Prepare_Disc_Image(files_, outcome.options, line_, name_, size,
                                                     c.kind, Add_Phase::kExecuting);
      EXPECT_EQ(produced.image_size, counted.image_size) << c.what;
      EXPECT_EQ(produced.layout, counted.layout) << c.what;
      for (const Data_Piece& piece : produced.pieces) {
        if (piece.kind == quelbrin::kPiece_Memory) {
          EXPECT_LE(piece.length, quelbrin::kADFS_Directory_Bytes) << c.what;
        }
      }
      outcome.host_size = produced.host_size;
      outcome.image_size = produced.image_size;
      outcome.image = Piece_Bytes(files_, produced.pieces);
    });
  }

  Outcome Rendered(const Image_Case& c, const Disc_Options& options) {
    const uint64_t size = c.host_file.size();
    return Outcome_Of(options, [&](Outcome& outcome) {
      const Rendered_Disc_Image counted = Render_Disc_Image(files_, outcome.options, line_, name_,
                                                            size, c.kind, Add_Phase::kReading);
      EXPECT_LE(counted.image_size, kLargest_Rendered) << c.what;
      if (counted.image_size > kLargest_Rendered) return;
      Rendered_Disc_Image produced = Render_Disc_Image(files_, outcome.options, line_, name_, size,
                                                       c.kind, Add_Phase::kExecuting);
      outcome.host_size = produced.host_size;
      outcome.image_size = produced.image_size;
      outcome.image = std::move(produced.image);
      if (outcome.image.empty()) {
        // The host file itself, then free space up to the object's size.
        outcome.image = c.host_file;
        outcome.image.resize(produced.image_size, quelbrin::kFree_Disc_Byte);
      }
    });
  }

  Memory_File_System files_;
  Script_Line line_{1, 3, "ADD DFS DISC N GAMES games.ssd", ""};
  const std::string name_ = "games.ssd";
};

TEST_F(DiscImageProperty, PiecesStandForTheRenderedImage) {
  Random random(20260103);
  for (int round = 0; round < 3000; ++round) {
    const Image_Case c = Random_Case(random);
    files_.Add_File(name_, c.host_file);
    for (int set = 0; set < 2; ++set) {
      const Disc_Options options = Random_Options(random, c);
      const Outcome pieces = With_Pieces(c, options);
      const Outcome rendered = Rendered(c, options);
      const std::string trace =
          "round " + std::to_string(round) + "." + std::to_string(set) + ": " + c.what;
      ASSERT_EQ(pieces.failure, rendered.failure) << trace;
      ASSERT_EQ(pieces.warnings, rendered.warnings) << trace;
      ASSERT_TRUE(pieces.options == rendered.options) << trace;
      ASSERT_EQ(pieces.host_size, rendered.host_size) << trace;
      ASSERT_EQ(pieces.image_size, rendered.image_size) << trace;
      ASSERT_EQ(pieces.image.size(), rendered.image.size()) << trace;
      ASSERT_TRUE(pieces.image == rendered.image) << trace;
    }
  }
}

}  // namespace
