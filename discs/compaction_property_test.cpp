// Compacting, shrinking and blowing up any sound disc keeps every file's bytes
// and gives a disc that reopens sound. Random sound DFS and ADFS discs (with
// zero-length files and nested directories) are made from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_geometry.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

using testing::Random;

// Gives the disc as image bytes, so that each check opens it afresh and does not rely on what the
// drive under test holds in memory.
std::vector<uint8_t> Render(const CFS_Drive& drive) {
  return drive.Get_Image(kFree_Disc_Byte);
}

// Every catalogue entry i still holds the bytes of the file made with seed i.
void Expect_DFS_Files(const std::vector<uint8_t>& image, size_t files, const std::string& trace) {
  CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, File_Contents::kLoaded);
  ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
  // One part for each file and one for the catalogue: a file lost, or two files run together under
  // one start sector, changes the count.
  ASSERT_EQ(drive.Parts().size(), files + 1) << trace;
  CDFS_Catalogue& catalogue = *drive.Catalogue();
  ASSERT_EQ(static_cast<size_t>(catalogue.Entry_Count()), files) << trace;
  for (auto entry = catalogue.begin(); entry != catalogue.end(); ++entry) {
    const CFS_Part& part = *drive.Parts().at(entry.Start_Sector());
    ASSERT_EQ(part.Length(), entry.Length()) << trace;
    // The entry's index is the seed, so the check also fails when files keep their bytes but
    // change places in the catalogue.
    const auto expected = testing::Pattern(static_cast<uint32_t>(entry.Index()), part.Length());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), part.Data()))
        << trace << " entry " << entry.Index();
  }
}

TEST(CompactionProperty, RandomDFSDiscs) {
  // The fixed seed makes every run build the same discs, so the round in a failure's trace leads
  // back to the same disc.
  Random random(20240611);
  for (int round = 0; round < 300; ++round) {
    const testing::Random_DFS_Side side = testing::Make_Random_DFS_Side(random, 2, 800);
    const std::vector<uint8_t>& image = side.image;
    const std::vector<testing::DFS_File>& files = side.files;
    const std::string trace = "round " + std::to_string(round);

    CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, File_Contents::kLoaded);
    ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
    drive.Compact();
    ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
    Expect_DFS_Files(Render(drive), files.size(), trace + " compacted");
    // Size 0 asks for the smallest disc that the files allow. The steps build on one another: the
    // shrunk disc is the compacted one, and the blown up disc is the shrunk one.
    drive.Set_Size(0);
    Expect_DFS_Files(Render(drive), files.size(), trace + " shrunk");
    // The lower bound is the present size, so this step never asks for a smaller disc.
    drive.Set_Size(random.Between(drive.Get_Size(), 800));
    Expect_DFS_Files(Render(drive), files.size(), trace + " blown up");
  }
}

// Every file entry in the tree still holds the bytes of the file made with the
// seed in its name ("O" + seed); returns the number of entries seen.
size_t Check_ADFS_Files(const std::vector<uint8_t>& image, const std::string& trace) {
  CADFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, File_Contents::kLoaded);
  // EXPECT and not ASSERT, because the fatal form of GoogleTest works only in functions that
  // return void.
  EXPECT_EQ(drive.Check(), kDrive_Sound) << trace;
  size_t entries = 0;
  // Going through all parts reaches nested directories without following the tree.
  for (const auto& [start, part] : drive.Parts()) {
    if (part->Kind() != kPart_ADFS_Directory) continue;
    auto& directory = static_cast<CADFS_Directory&>(*part);
    for (auto entry = directory.begin(); entry != directory.end(); ++entry) {
      // Directories are counted too, before they are skipped: they hold no pattern, but a lost one
      // must still show in the total.
      ++entries;
      if (entry.Is_Directory()) continue;
      const std::string name = entry.String(0).Get(10);
      // The first character is stepped over, so "O17" gives the seed 17.
      const uint32_t seed = static_cast<uint32_t>(std::strtoul(name.c_str() + 1, nullptr, 10));
      const auto found = drive.Parts().find(entry.Start_Sector());
      // A missing part is reported and skipped, since the checks below would use an iterator that
      // points at nothing.
      if (found == drive.Parts().end()) {
        ADD_FAILURE() << trace << " lost " << name;
        continue;
      }
      const auto expected = testing::Pattern(seed, entry.Length());
      EXPECT_EQ(found->second->Length(), entry.Length()) << trace;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), found->second->Data()))
          << trace << " " << name;
    }
  }
  return entries;
}

TEST(CompactionProperty, RandomADFSDiscs) {
  Random random(7);
  for (int round = 0; round < 150; ++round) {
    const testing::Random_ADFS_Disc disc =
        testing::Make_Random_ADFS_Disc(random, 7, 3000, round % 2 == 1);
    const std::vector<uint8_t>& image = disc.image;
    const std::string trace = "round " + std::to_string(round);

    CADFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, File_Contents::kLoaded);
    ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
    const size_t entries = disc.entries;
    // The disc is checked as made first, so that a failure further down can be laid to the step
    // just done. Comparing the count catches entries that vanished, which the check of the
    // remaining files would not notice.
    EXPECT_EQ(Check_ADFS_Files(image, trace + " as made"), entries);
    drive.Compact();
    EXPECT_EQ(Check_ADFS_Files(Render(drive), trace + " compacted"), entries);
    drive.Set_Size(0);
    EXPECT_EQ(Check_ADFS_Files(Render(drive), trace + " shrunk"), entries);
    drive.Set_Size(random.Between(drive.Get_Size(), 6000));
    EXPECT_EQ(Check_ADFS_Files(Render(drive), trace + " blown up"), entries);
  }
}

}  // namespace
}  // namespace quelbrin
