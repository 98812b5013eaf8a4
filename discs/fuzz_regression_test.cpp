// Replays the inputs kept in discs/testdata through the fuzz targets' round
// trip: inputs that once broke the library, and a few that reach deep into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/helpers/disc_round_trip.h"

namespace quelbrin {
namespace {

TEST(FuzzRegression, StoredInputs) {
  int replayed = 0;
  for (const auto& file : std::filesystem::directory_iterator(DISCS_TESTDATA_DIR)) {
    const std::string name = file.path().filename().string();
    const bool adfs = name.starts_with("adfs-");
    if (!adfs && !name.starts_with("dfs-")) continue;
    std::ifstream in(file.path(), std::ios::binary);
    const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), {}};
    SCOPED_TRACE(name);
    testing::Exercise_Disc_Input(adfs, input.data(), input.size());
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace quelbrin
