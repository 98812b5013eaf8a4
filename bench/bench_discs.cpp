// Disc images for the benchmark, laid out by hand from the on-disc tables
// documented in discs/dfs_catalogue.h, discs/adfs_header.h and
// discs/adfs_directory.h. Nothing here uses the disc library: an image that the
// library itself wrote could hide a misreading of the format on both sides.
#include "bench/bench_discs.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// What a freshly formatted floppy holds in sectors no file has used.
constexpr uint8_t kFormatted_Byte = 0xE5;

// ADFS: the map in sectors 0-1, the root directory in sectors 2-6.
constexpr uint32_t kADFS_Root_Sector = 2;
constexpr uint32_t kADFS_First_Free_Sector = 7;
constexpr uint32_t kADFS_Directory_Bytes = 1280;

// splitmix64: cheap, well mixed, and the same on every machine, so a run's
// data does not depend on the host's standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }

  // File contents: varied bytes, so that nothing on the way can take a
  // shortcut over runs of zeros.
  void Fill(uint8_t* at, size_t length) {
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
      const uint64_t word = Next();
      for (int b = 0; b < 8; ++b) at[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    const uint64_t word = Next();
    for (int b = 0; i < length; ++i, ++b) at[i] = static_cast<uint8_t>(word >> (8 * b));
  }

 private:
  uint64_t state_;
};

// Both formats store numbers little-endian in fields of 1 to 4 bytes.
void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Built by appending: g++ 12 at -O3 warns falsely about "literal" + string.
std::string Numbered(const char* prefix, uint32_t number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

void Put_Text(std::vector<uint8_t>& bytes, size_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// ADFS name fields: a shorter name ends in a carriage return.
void Put_ADFS_Name(std::vector<uint8_t>& bytes, size_t at, const std::string& name, size_t width) {
  Put_Text(bytes, at, name.substr(0, width));
  if (name.size() < width) bytes[at + name.size()] = 0x0D;
}

// Each map sector ends in a sum of its other 255 bytes, added from the top
// down with the carry of each addition fed into the next.
void Put_ADFS_Map_Checksums(std::vector<uint8_t>& map) {
  for (size_t base = 0; base < 512; base += 256) {
    uint32_t sum = 255;
    for (int position = 254; position >= 0; --position) {
      sum = (sum & 0xFF) + map[base + position] + (sum >> 8);
    }
    map[base + 255] = static_cast<uint8_t>(sum);
  }
}

}  // namespace

std::vector<uint8_t> Make_Bench_DFS_Image(uint32_t seed) {
  std::vector<uint8_t> disc(kBench_DFS_Sectors * kBench_Sector_Bytes, kFormatted_Byte);
  std::fill(disc.begin(), disc.begin() + 512, 0);
  Random random(seed);

  std::string title = Numbered("BENCH", seed);
  title.resize(12, ' ');
  Put_Text(disc, 0, title.substr(0, 8));
  Put_Text(disc, 256, title.substr(8));
  disc[261] = kBench_DFS_Files * 8;
  disc[262] = static_cast<uint8_t>(kBench_DFS_Sectors >> 8);  // boot option 0
  disc[263] = static_cast<uint8_t>(kBench_DFS_Sectors & 0xFF);

  // Each file takes at most 79 sectors with its gap, so ten of them always fit
  // in the 798 sectors behind the catalogue.
  uint32_t next = 2;
  for (int32_t file = 0; file < kBench_DFS_Files; ++file) {
    const uint32_t start = next + 1 + random.Below(9);
    const uint32_t sectors = 20 + random.Below(50);
    const uint32_t length = sectors * kBench_Sector_Bytes - random.Below(kBench_Sector_Bytes);
    const uint32_t load = 0x1900 + 0x100 * static_cast<uint32_t>(file);
    random.Fill(disc.data() + size_t{start} * kBench_Sector_Bytes, length);

    // DFS keeps its entries in descending order of start sector.
    const size_t entry = static_cast<size_t>(kBench_DFS_Files - 1 - file);
    std::string name = Numbered("F", static_cast<uint32_t>(file));
    name.resize(7, ' ');
    Put_Text(disc, 8 + 8 * entry, name);
    disc[15 + 8 * entry] = '$';
    const size_t info = 264 + 8 * entry;
    Put(disc, info, load, 2);
    Put(disc, info + 2, load, 2);
    Put(disc, info + 4, length & 0xFFFF, 2);
    // Load and execution addresses are below 64K, so only the length and the
    // start sector have high bits here.
    disc[info + 6] = static_cast<uint8_t>(((length >> 16) & 3) << 4 | ((start >> 8) & 3));
    disc[info + 7] = static_cast<uint8_t>(start & 0xFF);
    next = start + sectors;
  }
  return disc;
}

std::vector<uint8_t> Make_Bench_ADFS_Image(uint32_t sectors, int32_t files, uint32_t seed) {
  std::vector<uint8_t> disc(size_t{sectors} * kBench_Sector_Bytes, kFormatted_Byte);
  std::vector<uint8_t> map(512, 0);
  std::vector<uint8_t> root(kADFS_Directory_Bytes, 0);
  Random random(seed);

  // The disc behind the root directory, less a free block kept at its end, is
  // cut into one slot per file. A file fills its slot but for a gap in front
  // of it and up to a sixteenth left over, which joins the next file's gap.
  const uint32_t tail = sectors / 64 + 1;
  const uint32_t slot = (sectors - kADFS_First_Free_Sector - tail) / static_cast<uint32_t>(files);
  const uint32_t most_gap = std::max(1u, slot / 32);

  std::vector<std::pair<uint32_t, uint32_t>> free_blocks;  // start, length
  uint32_t next = kADFS_First_Free_Sector;
  for (int32_t file = 0; file < files; ++file) {
    const uint32_t gap = 1 + random.Below(most_gap);
    const uint32_t start = next + gap;
    const uint32_t file_sectors = slot - most_gap - random.Below(slot / 16 + 1);
    const uint32_t length = file_sectors * kBench_Sector_Bytes - random.Below(kBench_Sector_Bytes);
    free_blocks.emplace_back(next, gap);
    random.Fill(disc.data() + size_t{start} * kBench_Sector_Bytes, length);

    // Entry: name (attributes in bit 7 of its first bytes: R, W), load and
    // execution address, length, start sector, sequence number.
    const std::string name = Numbered(file < 10 ? "F0" : "F", static_cast<uint32_t>(file));
    const size_t at = 5 + 26 * static_cast<size_t>(file);
    Put_ADFS_Name(root, at, name, 10);
    root[at] |= 0x80;
    root[at + 1] |= 0x80;
    Put(root, at + 10, 0xFFFF1900, 4);
    Put(root, at + 14, 0xFFFF8023, 4);
    Put(root, at + 18, length, 4);
    Put(root, at + 22, start, 3);
    next = start + file_sectors;
  }
  free_blocks.emplace_back(next, sectors - next);

  // The root names itself as its parent; both ends carry the "Hugo" marker.
  Put_Text(root, 1, "Hugo");
  Put_ADFS_Name(root, 1228, "$", 10);
  Put(root, 1238, kADFS_Root_Sector, 3);
  Put_ADFS_Name(root, 1241, Numbered("Benchmark ", seed), 19);
  Put_Text(root, 1275, "Hugo");

  for (size_t block = 0; block < free_blocks.size(); ++block) {
    Put(map, 3 * block, free_blocks[block].first, 3);
    Put(map, 256 + 3 * block, free_blocks[block].second, 3);
  }
  Put(map, 252, sectors, 3);
  Put(map, 507, seed & 0xFFFF, 2);
  map[510] = static_cast<uint8_t>(3 * free_blocks.size());
  Put_ADFS_Map_Checksums(map);

  std::copy(map.begin(), map.end(), disc.begin());
  std::copy(root.begin(), root.end(), disc.begin() + kADFS_Root_Sector * kBench_Sector_Bytes);
  return disc;
}
