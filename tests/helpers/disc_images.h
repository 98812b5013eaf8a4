// Builders of small DFS and ADFS images for the disc library's tests.
//
// File contents are a pattern derived from a seed, so a test can tell every
// file's bytes apart after compaction and resizing.
#ifndef TESTS_HELPERS_DISC_IMAGES_H_
#define TESTS_HELPERS_DISC_IMAGES_H_

#include <cstdint>
#include <random>
#include <vector>

#include "discs/image_layout.h"

namespace quelbrin::testing {

// Byte i of a file made with `seed`.
uint8_t Pattern_Byte(uint32_t seed, uint32_t i);
std::vector<uint8_t> Pattern(uint32_t seed, uint32_t length);

struct DFS_File {
  uint32_t start;
  uint32_t length;
  uint32_t seed;
};

// A DFS side of `image_sectors` sectors (default: `sectors`) whose catalogue
// states `sectors` and lists `files` in this order, each file's pattern at its
// start sector (as far as the image reaches).
std::vector<uint8_t> Make_DFS_Image(uint32_t sectors, const std::vector<DFS_File>& files,
                                    uint32_t image_sectors = 0);

struct ADFS_Object {
  uint32_t start;
  uint32_t length;  // a directory's entry states 1280
  uint32_t seed;
  bool directory = false;
  std::vector<ADFS_Object> entries;  // of a directory
};

struct ADFS_Free_Block {
  uint32_t start;
  uint32_t length;
};

// An ADFS disc of `sectors` sectors whose root lists `root_entries`. With
// `free_blocks` null the map lists every gap between the objects as a free
// block (a sound disc); otherwise exactly the given blocks. The image holds
// the first `image_sectors` sectors (default: all), and must hold every
// directory; files are cut at its end.
std::vector<uint8_t> Make_ADFS_Image(uint32_t sectors, const std::vector<ADFS_Object>& root_entries,
                                     const std::vector<ADFS_Free_Block>* free_blocks = nullptr,
                                     uint32_t image_sectors = 0);

// The bytes that a drive's layout stands for, its source pieces taken from
// the `source_length` bytes at `source` (from the drive's sector 0). A
// piece that the source does not hold whole ends the bytes there, so that
// no comparison of lengths can pass.
std::vector<uint8_t> Layout_Bytes(const std::vector<Data_Piece>& pieces, const uint8_t* source,
                                  uint64_t source_length);

// Random numbers from a fixed seed, for tests that try many discs.
class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  // A number from low to high inclusive.
  uint32_t Between(uint32_t low, uint32_t high) {
    return low + static_cast<uint32_t>(engine_() % (uint64_t{high} - low + 1));
  }
  bool Chance(uint32_t percent) { return Between(1, 100) <= percent; }

 private:
  std::mt19937 engine_;
};

// A random sound DFS side of `least_sectors` (at least 2) to `most_sectors`
// sectors: up to 31 files, some
// of them empty, with gaps between them, listed in another order than they lie
// on the disc. Entry i holds the pattern of seed i.
struct Random_DFS_Side {
  uint32_t sectors;
  std::vector<DFS_File> files;  // in catalogue order
  std::vector<uint8_t> image;
};
Random_DFS_Side Make_Random_DFS_Side(Random& random, uint32_t least_sectors, uint32_t most_sectors);

// A random sound ADFS disc of `least_sectors` (at least 7) to `most_sectors`
// sectors: up to 60 files and
// directories, some files empty, in a tree whose children lie behind their
// parents on the disc, or before them when `children_first`. A file holds the
// pattern of the seed its name gives ("O" + seed).
struct Random_ADFS_Disc {
  uint32_t sectors;
  size_t entries;  // directory entries in the whole tree
  std::vector<uint8_t> image;
};
Random_ADFS_Disc Make_Random_ADFS_Disc(Random& random, uint32_t least_sectors,
                                       uint32_t most_sectors, bool children_first);

}  // namespace quelbrin::testing

#endif  // TESTS_HELPERS_DISC_IMAGES_H_
