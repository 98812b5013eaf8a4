// Any run of edits on any sound disc gives a disc that reads sound, whose
// untouched files keep every byte, and whose edits placed their file data in
// sectors the old disc did not use (tests/helpers/disc_edits.h checks each
// edit). Random DFS sides of 40 and 80 tracks, single and double-sided, and
// random ADFS discs of the S, M and L sizes are made from a fixed seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discs/disc_geometry.h"
#include "tests/helpers/disc_edits.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

using testing::Random;

constexpr uint32_t kRounds = 100;
constexpr uint32_t kEdits_A_Disc = 60;

// How a DFS disc object lays out its sides (discs/drive_chain.h).
enum class DFS_Layout {
  kSingle,        // one side
  kSide_By_Side,  // the second side right behind the first
  kWhole_Sides,   // each side at its place in an 80-track layout
};

struct DFS_Case {
  const char* name;
  uint32_t sectors;  // of each side: 400 for 40 tracks, 800 for 80
  DFS_Layout layout;
};

class DFS_Edits : public ::testing::TestWithParam<DFS_Case> {};

TEST_P(DFS_Edits, KeepTheDiscSound) {
  const DFS_Case& disc = GetParam();
  Random random(disc.sectors * 3 + static_cast<uint32_t>(disc.layout));
  const testing::Chooser choose = [&](uint32_t low, uint32_t high) {
    return random.Between(low, high);
  };
  testing::Edit_Tally total;
  for (uint32_t round = 0; round < kRounds; ++round) {
    std::vector<uint8_t> image =
        testing::Make_Random_DFS_Side(random, disc.sectors, disc.sectors).image;
    if (disc.layout != DFS_Layout::kSingle) {
      if (disc.layout == DFS_Layout::kWhole_Sides)
        image.resize(kDFS_Geometry.side_bytes, kFree_Disc_Byte);
      const std::vector<uint8_t> second =
          testing::Make_Random_DFS_Side(random, disc.sectors, disc.sectors).image;
      image.insert(image.end(), second.begin(), second.end());
      if (disc.layout == DFS_Layout::kWhole_Sides)
        image.resize(kDFS_Geometry.disc_bytes, kFree_Disc_Byte);
    }
    const testing::Edit_Tally tally =
        testing::Exercise_Disc_Edits(Disc_Kind::kDFS, image, kEdits_A_Disc, choose);
    total.done += tally.done;
    total.refused += tally.refused;
  }
  // Most edits must be made, not refused, for the test to say anything.
  EXPECT_GT(total.done, kRounds * kEdits_A_Disc / 2) << total.refused << " refused";
  RecordProperty("edits_done", static_cast<int>(total.done));
  RecordProperty("edits_refused", static_cast<int>(total.refused));
}

INSTANTIATE_TEST_SUITE_P(
    Discs, DFS_Edits,
    ::testing::Values(DFS_Case{"Single40", 400, DFS_Layout::kSingle},
                      DFS_Case{"Single80", 800, DFS_Layout::kSingle},
                      DFS_Case{"Double40", 400, DFS_Layout::kSide_By_Side},
                      DFS_Case{"Double40WholeSides", 400, DFS_Layout::kWhole_Sides},
                      DFS_Case{"Double80", 800, DFS_Layout::kSide_By_Side}),
    [](const ::testing::TestParamInfo<DFS_Case>& info) { return std::string(info.param.name); });

struct ADFS_Case {
  const char* name;
  uint32_t sectors;
};

class ADFS_Edits : public ::testing::TestWithParam<ADFS_Case> {};

TEST_P(ADFS_Edits, KeepTheDiscSound) {
  const ADFS_Case& disc = GetParam();
  Random random(disc.sectors);
  const testing::Chooser choose = [&](uint32_t low, uint32_t high) {
    return random.Between(low, high);
  };
  testing::Edit_Tally total;
  for (uint32_t round = 0; round < kRounds; ++round) {
    const testing::Random_ADFS_Disc made =
        testing::Make_Random_ADFS_Disc(random, disc.sectors, disc.sectors, round % 2 == 1);
    const testing::Edit_Tally tally =
        testing::Exercise_Disc_Edits(Disc_Kind::kADFS, made.image, kEdits_A_Disc, choose);
    total.done += tally.done;
    total.refused += tally.refused;
  }
  EXPECT_GT(total.done, kRounds * kEdits_A_Disc / 2) << total.refused << " refused";
  RecordProperty("edits_done", static_cast<int>(total.done));
  RecordProperty("edits_refused", static_cast<int>(total.refused));
}

// The old map's floppy sizes: S (160K), M (320K) and L (640K).
INSTANTIATE_TEST_SUITE_P(Discs, ADFS_Edits,
                         ::testing::Values(ADFS_Case{"S", 640}, ADFS_Case{"M", 1280},
                                           ADFS_Case{"L", 2560}),
                         [](const ::testing::TestParamInfo<ADFS_Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quelbrin
