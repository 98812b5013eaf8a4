// Compacting, shrinking and blowing up any sound disc keeps every file's bytes
// and gives a disc that reopens sound. Random sound DFS and ADFS discs (with
// zero-length files and nested directories) are made from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_geometry.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

using testing::ADFS_Object;
using testing::DFS_File;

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

std::vector<uint8_t> Render(const CFS_Drive& drive) {
  return drive.Get_Image(kFree_Disc_Byte);
}

// Every catalogue entry i still holds the bytes of the file made with seed i.
void Expect_DFS_Files(const std::vector<uint8_t>& image, size_t files, const std::string& trace) {
  CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, true);
  ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
  ASSERT_EQ(drive.Parts().size(), files + 1) << trace;
  CDFS_Catalogue& catalogue = *drive.Catalogue();
  ASSERT_EQ(static_cast<size_t>(catalogue.Entry_Count()), files) << trace;
  for (auto entry = catalogue.begin(); entry != catalogue.end(); ++entry) {
    const CFS_Part& part = *drive.Parts().at(entry.Start_Sector());
    ASSERT_EQ(part.Length(), entry.Length()) << trace;
    const auto expected = testing::Pattern(static_cast<uint32_t>(entry.Index()), part.Length());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), part.Data()))
        << trace << " entry " << entry.Index();
  }
}

TEST(CompactionProperty, RandomDFSDiscs) {
  Random random(20240611);
  for (int round = 0; round < 300; ++round) {
    const uint32_t sectors = random.Between(2, 800);
    std::vector<DFS_File> files;
    uint32_t cursor = 2;
    const uint32_t count = random.Between(0, 31);
    for (uint32_t i = 0; i < count; ++i) {
      cursor += random.Chance(50) ? random.Between(0, 4) : 0;
      const uint32_t length = random.Chance(25) ? 0 : random.Between(1, 3000);
      // A zero-length file needs a sector that no file starts at or covers.
      const uint32_t end = cursor + (length == 0 ? 1 : Sectors_For(length));
      if (end > sectors + (length == 0 ? 1 : 0)) break;
      files.push_back({cursor, length, static_cast<uint32_t>(files.size())});
      cursor = end;
    }
    // Catalogue order differs from disc order; seeds follow catalogue order.
    for (size_t i = files.size(); i > 1; --i) {
      std::swap(files[i - 1], files[random.Between(0, static_cast<uint32_t>(i - 1))]);
    }
    for (size_t i = 0; i < files.size(); ++i) files[i].seed = static_cast<uint32_t>(i);
    const std::string trace = "round " + std::to_string(round);

    auto image = testing::Make_DFS_Image(sectors, files);
    CDFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, true);
    ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
    drive.Compact();
    ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
    Expect_DFS_Files(Render(drive), files.size(), trace + " compacted");
    drive.Set_Size(0);
    Expect_DFS_Files(Render(drive), files.size(), trace + " shrunk");
    drive.Set_Size(random.Between(drive.Get_Size(), 800));
    Expect_DFS_Files(Render(drive), files.size(), trace + " blown up");
  }
}

struct Tree_Node {
  ADFS_Object object;
  std::vector<size_t> children;
};

ADFS_Object Assemble(std::vector<Tree_Node>& nodes, size_t index) {
  ADFS_Object object = nodes[index].object;
  for (size_t child : nodes[index].children) object.entries.push_back(Assemble(nodes, child));
  return object;
}

// Every file entry in the tree still holds the bytes of the file made with the
// seed in its name ("O" + seed); returns the number of entries seen.
size_t Check_ADFS_Files(const std::vector<uint8_t>& image, const std::string& trace) {
  CADFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, true);
  EXPECT_EQ(drive.Check(), kDrive_Sound) << trace;
  size_t entries = 0;
  for (const auto& [start, part] : drive.Parts()) {
    if (part->Kind() != kPart_ADFS_Directory) continue;
    auto& directory = static_cast<CADFS_Directory&>(*part);
    for (auto entry = directory.begin(); entry != directory.end(); ++entry) {
      ++entries;
      if (entry.Is_Directory()) continue;
      const std::string name = entry.String(0).Get(10);
      const uint32_t seed = static_cast<uint32_t>(std::strtoul(name.c_str() + 1, nullptr, 10));
      const auto found = drive.Parts().find(entry.Start_Sector());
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
    const uint32_t sectors = random.Between(7, 3000);
    // Lay the objects out first, then hand the places to the tree either in
    // disc order or backwards, so that children lie after or before their parents.
    struct Slot {
      uint32_t start, length;
      bool directory;
    };
    std::vector<Slot> slots;
    uint32_t cursor = 7;
    const uint32_t count = random.Between(0, 60);
    for (uint32_t i = 0; i < count; ++i) {
      cursor += random.Chance(50) ? random.Between(0, 6) : 0;
      const bool directory = random.Chance(25);
      const uint32_t length = directory ? 1280 : random.Chance(25) ? 0 : random.Between(1, 4000);
      // A zero-length file needs a sector that no object starts at or covers.
      const uint32_t end = cursor + (length == 0 ? 1 : Sectors_For(length));
      if (end > sectors + (length == 0 ? 1 : 0)) break;
      slots.push_back({cursor, length, directory});
      cursor = end;
    }
    if (round % 2 == 1) std::reverse(slots.begin(), slots.end());
    std::vector<Tree_Node> nodes(1);  // node 0 stands for the root
    std::vector<size_t> directories{0};
    for (const Slot& slot : slots) {
      const size_t parent =
          directories[random.Between(0, static_cast<uint32_t>(directories.size() - 1))];
      if (nodes[parent].children.size() >= 47) break;
      // Seeds are the files' first start sectors, which their names record.
      nodes.push_back({{slot.start, slot.length, slot.start, slot.directory, {}}, {}});
      nodes[parent].children.push_back(nodes.size() - 1);
      if (slot.directory) directories.push_back(nodes.size() - 1);
    }
    std::vector<ADFS_Object> root_entries;
    for (size_t child : nodes[0].children) root_entries.push_back(Assemble(nodes, child));
    const std::string trace = "round " + std::to_string(round);

    auto image = testing::Make_ADFS_Image(sectors, root_entries);
    CADFS_Drive drive(image.data(), static_cast<uint32_t>(image.size()), 0, true);
    ASSERT_EQ(drive.Check(), kDrive_Sound) << trace;
    const size_t entries = nodes.size() - 1;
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
