// Replays the stored seeds of one fuzz target through its entry point
// (fuzz_main.cpp) without libFuzzer, so that every test run keeps the inputs
// that once broke a parser fixed and the properties of the deep ones checked:
//
//   fuzz_replay_<name> fuzz/seeds/<name>
//
// Every file of the directory is one input, run in name order. A broken
// property aborts, as under the fuzzer; a directory that is missing or empty
// fails too, since a target without seeds would never be replayed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <seed directory>\n";
    return 2;
  }
  const fs::path directory = argv[1];
  std::vector<fs::path> seeds;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) seeds.push_back(entry.path());
  if (error || seeds.empty()) {
    std::cerr << directory.string() << ": every target keeps seeds\n";
    return 1;
  }
  std::sort(seeds.begin(), seeds.end());
  for (const fs::path& seed : seeds) {
    // Named first, so that the seed that aborts is the last one printed.
    std::cout << seed.string() << std::endl;
    std::ifstream in(seed, std::ios::binary);
    const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) {
      std::cerr << seed.string() << ": cannot be read\n";
      return 1;
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  return 0;
}
