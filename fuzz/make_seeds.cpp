// Writes a starting corpus of small sound DFS and ADFS images (with the two
// control bytes the fuzz targets expect) into the directories given.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/helpers/disc_images.h"

namespace {

using namespace quelbrin::testing;

void Write(const std::string& directory, int number, uint8_t control,
           const std::vector<uint8_t>& image) {
  const std::string path = directory + "/seed" + std::to_string(number);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  const uint8_t head[2] = {control, 0};
  std::fwrite(head, 1, 2, file);
  std::fwrite(image.data(), 1, image.size(), file);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds <dfs corpus> <adfs corpus>\n");
    return 1;
  }
  const std::vector<std::vector<uint8_t>> dfs = {
      Make_DFS_Image(2, {}),
      Make_DFS_Image(40, {{10, 300, 1}, {20, 0, 2}, {4, 256, 3}}),
      Make_DFS_Image(80, {{2, 0, 1}, {3, 5000, 2}, {70, 10, 3}, {80, 0, 4}}),
  };
  for (size_t i = 0; i < dfs.size(); ++i) {
    Write(argv[1], static_cast<int>(2 * i), 0x40, dfs[i]);
    Write(argv[1], static_cast<int>(2 * i + 1), 0x83, dfs[i]);
  }
  const ADFS_Object subdirectory{
      40, 1280, 0, true, {{60, 0, 6, false, {}}, {50, 700, 5, false, {}}}};
  const std::vector<std::vector<uint8_t>> adfs = {
      Make_ADFS_Image(7, {}),
      Make_ADFS_Image(
          64,
          {{20, 300, 1, false, {}}, {30, 1280, 0, true, {subdirectory}}, {10, 0, 2, false, {}}}),
      Make_ADFS_Image(40, {{8, 0, 1, false, {}}, {9, 1000, 2, false, {}}, {40, 0, 3, false, {}}}),
  };
  for (size_t i = 0; i < adfs.size(); ++i) {
    Write(argv[2], static_cast<int>(2 * i), 0x40, adfs[i]);
    Write(argv[2], static_cast<int>(2 * i + 1), 0x83, adfs[i]);
  }
  return 0;
}
