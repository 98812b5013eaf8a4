// Disc images for the benchmark: sound DFS and ADFS (old map) images made from
// scratch, whose files lie with gaps between them so that DO COMPACT and
// DO SHRINK have real data to move. The same seed always gives the same bytes.
#ifndef BENCH_BENCH_DISCS_H_
#define BENCH_BENCH_DISCS_H_

#include <cstdint>
#include <vector>

constexpr uint32_t kBench_Sector_Bytes = 256;
constexpr uint32_t kBench_DFS_Sectors = 800;  // one 200K side, the largest DFS side
constexpr int32_t kBench_DFS_Files = 10;
constexpr int32_t kBench_ADFS_Max_Files = 47;  // what one old-map directory holds

// A single-sided 200K DFS image with ten files spread over the first few
// hundred sectors; the end of the disc is free, so SHRINK cuts it off.
std::vector<uint8_t> Make_Bench_DFS_Image(uint32_t seed);

// An ADFS image of `sectors` sectors (old map) with `files` files (1 to 47) in
// the root directory. The files take most of the disc; each has a free gap in
// front of it, and a free block remains at the end.
std::vector<uint8_t> Make_Bench_ADFS_Image(uint32_t sectors, int32_t files, uint32_t seed);

#endif  // BENCH_BENCH_DISCS_H_
