// Replays the stored seeds of every fuzz target through its harness on every
// test run: the inputs that once broke a parser stay fixed, and the inputs that
// reach deep into one keep its properties checked without a fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

// Names the target in the test's description.
void PrintTo(const Fuzz_Target& target, std::ostream* out) {
  *out << target.name;
}

namespace {

namespace fs = std::filesystem;

const fs::path kSeeds_Directory = FUZZ_SEEDS_DIR;

class FuzzReplay : public ::testing::TestWithParam<Fuzz_Target> {};

TEST_P(FuzzReplay, EverySeedPasses) {
  const fs::path directory = kSeeds_Directory / GetParam().name;
  ASSERT_TRUE(fs::is_directory(directory)) << directory << ": every target keeps seeds";
  std::vector<fs::path> seeds;
  for (const auto& file : fs::directory_iterator(directory)) seeds.push_back(file.path());
  std::sort(seeds.begin(), seeds.end());
  EXPECT_FALSE(seeds.empty()) << directory;
  for (const fs::path& seed : seeds) {
    SCOPED_TRACE(seed.string());
    std::ifstream in(seed, std::ios::binary);
    const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(in.bad());
    GetParam().run(input.data(), input.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kFuzz_Targets),
                         [](const auto& info) { return std::string(info.param.name); });

// A seed directory that names no target would never be replayed.
TEST(FuzzSeeds, EveryDirectoryBelongsToATarget) {
  std::set<std::string> targets;
  for (const Fuzz_Target& target : kFuzz_Targets) targets.insert(target.name);
  for (const auto& entry : fs::directory_iterator(kSeeds_Directory)) {
    EXPECT_TRUE(targets.count(entry.path().filename().string()) == 1) << entry.path();
  }
}

}  // namespace
