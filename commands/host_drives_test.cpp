#include "commands/host_drives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discs/interleave.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/disc_images.h"

namespace {

using quelbrin::Disc_Kind;

// The readings ADD FOLDER and the warnings choose by: a file reads sound
// only under a reading that opens every drive sound and can be stored.
TEST(ReadsSound, OnlyUnderAReadingThatOpensEveryDrive) {
  const std::vector<uint8_t> dfs = quelbrin::testing::Make_DFS_Image(800, {{2, 1000, 1}});
  // A 640K ADFS disc whose subdirectory lies beyond the first track, so that
  // read without its interleaving the tree is scrambled.
  const std::vector<uint8_t> adfs = quelbrin::testing::Make_ADFS_Image(
      2560, {{40, 1280, 0, true, {{60, 3000, 1, false, {}}}}, {20, 500, 2, false, {}}});
  std::vector<uint8_t> adl(adfs.size());
  quelbrin::Interleave_Disc(Disc_Kind::kADFS, adfs.data(), uint32_t(adfs.size()), adl.data(),
                            uint32_t(adl.size()));
  std::vector<uint8_t> long_adl = adl;
  long_adl.push_back(0);
  Memory_File_System files;
  files.Add_File("dfs", dfs);
  files.Add_File("adl", adl);
  files.Add_File("long adl", long_adl);
  files.Add_File("empty", {});
  constexpr Lacing kN = Lacing::kSide_After_Side;
  constexpr Lacing kI = Lacing::kInterleaved;
  const struct {
    const char* name;
    Disc_Kind kind;
    Lacing lacing;
    bool sound;
  } cases[] = {
      {"dfs", Disc_Kind::kDFS, kN, true},
      {"dfs", Disc_Kind::kADFS, kN, false},
      {"adl", Disc_Kind::kADFS, kI, true},
      {"adl", Disc_Kind::kADFS, kN, false},
      {"adl", Disc_Kind::kDFS, kI, false},
      // One byte more than a double-sided disc cannot be interleaved.
      {"long adl", Disc_Kind::kADFS, kI, false},
      {"empty", Disc_Kind::kDFS, kN, false},
      {"missing", Disc_Kind::kDFS, kN, false},
  };
  for (const auto& c : cases) {
    const uint64_t size = files.Get_Bytes(c.name) ? files.Get_Bytes(c.name)->size() : 1000;
    EXPECT_EQ(Reads_Sound(files, c.name, size, c.kind, c.lacing), c.sound)
        << c.name << " as " << quelbrin::Format_Of(c.kind).name << (c.lacing == kI ? " I" : " N");
  }
}

}  // namespace
