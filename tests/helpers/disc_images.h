// Builders of small DFS and ADFS images for the disc library's tests.
//
// File contents are a pattern derived from a seed, so a test can tell every
// file's bytes apart after compaction and resizing.
#ifndef TESTS_HELPERS_DISC_IMAGES_H_
#define TESTS_HELPERS_DISC_IMAGES_H_

#include <cstdint>
#include <vector>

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
// block (a sound disc); otherwise exactly the given blocks.
std::vector<uint8_t> Make_ADFS_Image(uint32_t sectors, const std::vector<ADFS_Object>& root_entries,
                                     const std::vector<ADFS_Free_Block>* free_blocks = nullptr);

}  // namespace quelbrin::testing

#endif  // TESTS_HELPERS_DISC_IMAGES_H_
