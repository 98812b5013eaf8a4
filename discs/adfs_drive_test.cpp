/*
 * Builds small disc images in memory, opens them as drives and compares the state, the parts and
 * the directory entries with values worked out by hand. Images come from Make_ADFS_Image, and some
 * are then patched byte by byte to hold what that helper is not asked for, such as loops or
 * overlong directories. The tests of Compact() and Set_Size() first assert a sound drive, because
 * both do nothing on any other. Several then render the changed drive and open the result again,
 * which shows that entries, map and size still agree.
 */
#include "discs/adfs_drive.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include "support/data_block.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

using testing::ADFS_Free_Block;
using testing::ADFS_Object;
using testing::Make_ADFS_Image;

// The default kLoaded copies file contents, so a drive opened from a temporary such as
// Get_Image()'s result can still be read after that temporary is gone.
CADFS_Drive Open(const std::vector<uint8_t>& image, File_Contents contents = File_Contents::kLoaded,
                 uint32_t offset = 0) {
  return CADFS_Drive(image.data(), static_cast<uint32_t>(image.size()), offset, contents);
}

// The seed picks the contents: a file made with seed 2 and length 10 is later compared with
// Pattern(2, 10).
ADFS_Object File(uint32_t start, uint32_t length, uint32_t seed) {
  return {start, length, seed, false, {}};
}
// States 1280 bytes, the five sectors a directory occupies; a test that needs a longer stated
// length patches the entry afterwards.
ADFS_Object Directory(uint32_t start, std::vector<ADFS_Object> entries) {
  return {start, 1280, 0, true, std::move(entries)};
}

// Gives the sectors in directory order, which Compact() keeps, and not in sector order. The cast
// is unchecked, so the part must be a directory.
std::vector<uint32_t> Entry_Starts(CFS_Part& part) {
  auto& directory = static_cast<CADFS_Directory&>(part);
  std::vector<uint32_t> starts;
  for (auto it = directory.begin(); it != directory.end(); ++it)
    starts.push_back(it.Start_Sector());
  return starts;
}

// Seven sectors are the least because the map takes 0-1 and the root 2-6. Parts are numbered from
// 1 by start sector, so part 2 is the root.
TEST(ADFSDrive, NewDiscLimits) {
  struct Case {
    uint32_t sectors;
    Drive_Error state;
  } cases[] = {{7, kDrive_Sound},         {640, kDrive_Sound},          {2097152, kDrive_Sound},
               {2097153, kDrive_Too_Big}, {0xFFFFFFFF, kDrive_Too_Big}, {6, kDrive_Too_Small}};
  for (const Case& c : cases) {
    CADFS_Drive drive(c.sectors, 0, 0);
    EXPECT_EQ(drive.State(), c.state) << c.sectors;
    // A refused size returns from the constructor before any part is inserted, so there is nothing
    // further to check.
    if (c.state != kDrive_Sound) {
      EXPECT_TRUE(drive.Parts().empty());
      continue;
    }
    EXPECT_EQ(drive.Check(), kDrive_Sound) << c.sectors;
    EXPECT_EQ(drive.Get_Size(), c.sectors);
    uint32_t start = 0;
    EXPECT_TRUE(drive.Get_Part(2, nullptr, nullptr, &start).has_value());
    EXPECT_EQ(start, 2u);
  }
}

TEST(ADFSDrive, OpenAndCheck) {
  // A 300-byte file at 20 fills sectors 20-21, so this block starts on the file's second sector.
  const std::vector<ADFS_Free_Block> covering_file{{21, 619}};
  // The file at 7 ends before sector 9, which leaves 9-29 belonging to nothing.
  const std::vector<ADFS_Free_Block> gap_before_free{{30, 610}};
  // The last block ends at 22 + 600 = 622, short of the disc's 640 sectors.
  const std::vector<ADFS_Free_Block> short_of_the_end{{7, 13}, {22, 600}};
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    Drive_Error state;
    // Includes the map and the root, so 2 means that the tree added nothing: an entry that fails
    // to read, or names a sector already taken, is skipped. A zero-length file inside an object is
    // still inserted and is refused later, by Check().
    size_t parts;
  } cases[] = {
      {"too short", std::vector<uint8_t>(1791), kDrive_Too_Small, 0},
      {"new disc", Make_ADFS_Image(7, {}), kDrive_Sound, 2},
      {"tree", Make_ADFS_Image(640, {File(20, 300, 1), Directory(30, {File(40, 1, 2)})}),
       kDrive_Sound, 5},
      {"entry naming the root", Make_ADFS_Image(640, {File(2, 10, 1)}), kDrive_Inconsistent, 2},
      {"entry naming the map", Make_ADFS_Image(640, {File(0, 10, 1)}), kDrive_Inconsistent, 2},
      {"free block covering a file", Make_ADFS_Image(640, {File(20, 300, 1)}, &covering_file),
       kDrive_Inconsistent, 3},
      {"gap before the free block", Make_ADFS_Image(640, {File(7, 300, 1)}, &gap_before_free),
       kDrive_Inconsistent, 3},
      {"free space short of the end", Make_ADFS_Image(640, {File(20, 300, 1)}, &short_of_the_end),
       kDrive_Inconsistent, 3},
      {"file beyond the image", Make_ADFS_Image(640, {File(639, 257, 1)}), kDrive_Data_Missing, 2},
      {"zero-length files in free space and at the end",
       Make_ADFS_Image(640, {File(20, 0, 1), File(21, 0, 2), File(640, 0, 3)}), kDrive_Sound, 5},
      {"zero-length file inside an object",
       Make_ADFS_Image(640, {File(20, 600, 1), File(21, 0, 2)}), kDrive_Inconsistent, 4},
  };
  for (const Case& c : cases) {
    CADFS_Drive drive = Open(c.image);
    EXPECT_EQ(drive.Check(), c.state) << c.name;
    EXPECT_EQ(drive.Parts().size(), c.parts) << c.name;
  }
}

TEST(ADFSDrive, DirectoryMustLieWhollyInTheImage) {
  // The directory needs sectors 636-640, but the cut leaves 0-639. Four of its five sectors are
  // present, which must not be enough to create a part.
  auto image = Make_ADFS_Image(645, {Directory(636, {})});
  image.resize(640 * 256);
  CADFS_Drive drive = Open(image);
  EXPECT_EQ(drive.Check(), kDrive_Data_Missing);
  EXPECT_EQ(drive.Parts().size(), 2u);
}

// Makes entry `index` of the directory at `directory` state `length` bytes.
void Set_Entry_Length(std::vector<uint8_t>& image, uint32_t directory, int32_t index,
                      uint32_t length) {
  CData_Block(image.data() + uint64_t{directory} * 256, 5 + 26 * index, 0).NVal32(18).Set(length);
}

// Opening reads all of a directory's stated length, so the disc rendered at
// its size must hold it: one that reaches past the disc's end is refused even
// when the image behind the disc holds it.
TEST(ADFSDrive, DirectoryStatedLengthMustLieWithinTheDisc) {
  // The image is longer than the 40-sector disc, so the read itself succeeds and the refusal has
  // to come from Check(). One byte more than ten sectors rounds up to eleven, giving a reach of 30
  // + 11 = 41.
  auto image = Make_ADFS_Image(40, {Directory(30, {})}, nullptr, 64);
  Set_Entry_Length(image, 2, 0, 10 * 256);  // sectors 30-39: the last ones of the disc
  EXPECT_EQ(Open(image).Check(), kDrive_Sound);
  Set_Entry_Length(image, 2, 0, 10 * 256 + 1);  // into sector 40
  EXPECT_EQ(Open(image).Check(), kDrive_Inconsistent);
}

// A directory whose entry states 20 sectors keeps only its 1280 bytes, but the
// shrunk disc must still reach as far as the stated length, or the image it
// renders would not open again.
TEST(ADFSDrive, ShrinkKeepsDirectoryStatedLengthOnTheDisc) {
  auto image = Make_ADFS_Image(64, {File(20, 300, 1), Directory(30, {File(40, 10, 2)})});
  Set_Entry_Length(image, 2, 1, 20 * 256);  // sectors 30-49, over the file at 40
  CADFS_Drive drive = Open(image);
  // The overlap with the file at 40 does no harm, since the tiling walk counts the five sectors a
  // directory occupies and not its stated length.
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  drive.Compact();
  // Map 0-1, root 2-6, file 7-8, directory 9-13 (stated up to 28), file 14.
  EXPECT_EQ(Entry_Starts(*drive.Parts().at(2)), (std::vector<uint32_t>{7, 9}));
  // The last object ends at sector 15, but the directory at 9 states 20 sectors, so the floor is 9
  // + 20 = 29.
  EXPECT_EQ(drive.Set_Size(0), 29u);
  EXPECT_EQ(drive.Check(), kDrive_Sound);
  CADFS_Drive shrunk = Open(drive.Get_Image(0xE5));
  EXPECT_EQ(shrunk.Check(), kDrive_Sound);
  EXPECT_EQ(shrunk.Parts().size(), drive.Parts().size());
  EXPECT_EQ(*shrunk.Get_Part(5), testing::Pattern(2, 10));
}

// Writes entry `index` of the directory at `directory` naming a directory at `start`.
void Set_Directory_Entry(std::vector<uint8_t>& image, uint32_t directory, int32_t index,
                         uint32_t start) {
  CData_Block entry(image.data() + uint64_t{directory} * 256, 5 + 26 * index, 0);
  // The top bit of the fourth name character marks the entry as a directory; without it the object
  // would be read as a file.
  entry.String(0).Set(std::string("DIR") + static_cast<char>(0x80 | 'X'));
  entry.NVal32(18).Set(1280);
  entry.NVal24(22).Set(start);
}

TEST(ADFSDrive, DirectoriesListingThemselvesOrAnAncestorDoNotLoop) {
  auto image = Make_ADFS_Image(640, {Directory(20, {Directory(30, {})})});
  Set_Directory_Entry(image, 20, 1, 2);   // the directory at 20 lists the root
  // Caught because Read_Tree inserts a directory into the part map before it reads that
  // directory's entries. The four parts left are the map, the root and the directories at 20 and
  // 30.
  Set_Directory_Entry(image, 30, 0, 30);  // the one at 30 lists itself
  CADFS_Drive drive = Open(image);
  EXPECT_EQ(drive.Check(), kDrive_Inconsistent);
  EXPECT_EQ(drive.Parts().size(), 4u);
}

// Opens a chain of nested directories on a thread with a small stack: reading
// the tree must not take stack space per level.
void* Open_Deep(void* image) {
  auto& bytes = *static_cast<std::vector<uint8_t>*>(image);
  CADFS_Drive drive(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, File_Contents::kLeft_Out);
  // The state travels back as the thread's return value, so the comparison is made on the test's
  // own thread.
  return reinterpret_cast<void*>(static_cast<uintptr_t>(drive.Check()));
}

TEST(ADFSDrive, DeepTreeIsReadWithoutRecursion) {
  constexpr uint32_t kDepth = 10000;
  // The directories lie back to back behind the root: level 0 at sector 7, level 1 at 12, and so
  // on, five sectors each.
  const uint32_t sectors = 7 + 5 * kDepth;
  auto image = Make_ADFS_Image(sectors, {});
  for (uint32_t level = 0; level < kDepth; ++level) {
    const uint32_t parent = level == 0 ? 2 : 7 + 5 * (level - 1);
    const uint32_t child = 7 + 5 * level;
    // Clearing must come before the next round, which writes this directory's single entry. The
    // deepest directory stays empty and ends the chain.
    std::fill_n(image.begin() + uint64_t{child} * 256, 1280, 0);
    Set_Directory_Entry(image, parent, 0, child);
  }
  // The map of Make_ADFS_Image lists everything behind the root as free.
  CADFS_Header header(image.data());
  // No free block remains, since the directories fill the disc to its last sector; a block left
  // over them would fail the tiling check.
  header.Reset_Free_Space(sectors, 0);
  std::copy(header.Data(), header.Data() + 512, image.begin());

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // Shared among 10000 levels, 256 KiB leaves about 26 bytes each, too little for a call per
  // level.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, Open_Deep, &image), 0);
  void* result = nullptr;
  // The thread reads the image held in this function, so it must finish before the function
  // returns.
  pthread_join(thread, &result);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(result), uintptr_t{kDrive_Sound});
}

TEST(ADFSDrive, UnloadedFilesStillReadEveryDirectory) {
  auto image = Make_ADFS_Image(640, {Directory(30, {File(40, 700, 2)}), File(20, 300, 1)});
  CADFS_Drive drive = Open(image, File_Contents::kLeft_Out);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  ASSERT_EQ(drive.Parts().size(), 5u);
  EXPECT_EQ(drive.Parts().at(40)->Data(), nullptr);
  EXPECT_NE(drive.Parts().at(30)->Data(), nullptr);
  // Contents left out are replaced by filler of the file's full length, so the part keeps its
  // size.
  EXPECT_EQ(*drive.Get_Part(5), std::vector<uint8_t>(700, 0x7A));
}

TEST(ADFSDrive, SecondSideIsReadBehindItsOffset) {
  auto side_0 = Make_ADFS_Image(1280, {File(7, 100, 1)});
  auto side_1 = Make_ADFS_Image(1280, {File(100, 3000, 2)});
  std::vector<uint8_t> disc = side_0;
  disc.insert(disc.end(), side_1.begin(), side_1.end());
  // 327680 is 1280 sectors of 256 bytes, the whole first side. Sector numbers in the second side's
  // map and entries count from there.
  CADFS_Drive drive = Open(disc, File_Contents::kLoaded, 327680);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  EXPECT_EQ(*drive.Get_Part(3), testing::Pattern(2, 3000));
}

TEST(ADFSDrive, CompactMovesObjectsAndRewritesEntries) {
  auto image =
      Make_ADFS_Image(640, {File(20, 512, 1), Directory(30, {Directory(40, {File(50, 10, 3)})})});
  CADFS_Drive drive = Open(image);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  drive.Compact();
  const auto& parts = drive.Parts();
  ASSERT_EQ(parts.size(), 6u);
  EXPECT_EQ(Entry_Starts(*parts.at(2)), (std::vector<uint32_t>{7, 9}));
  EXPECT_EQ(Entry_Starts(*parts.at(9)), (std::vector<uint32_t>{14}));
  EXPECT_EQ(Entry_Starts(*parts.at(14)), (std::vector<uint32_t>{19}));
  // The inner directory's parent field is rewritten while its parent moves from 30 to 9, before
  // the inner one itself moves from 40 to 14.
  EXPECT_EQ(static_cast<CADFS_Directory&>(*parts.at(14)).Parent_Sector(), 9u);
  EXPECT_EQ(static_cast<CADFS_Directory&>(*parts.at(9)).Parent_Sector(), 2u);
  CADFS_Header::iterator block = drive.Header()->begin();
  EXPECT_EQ(drive.Header()->Block_Count(), 1);
  // The file at 19 takes one sector for its 10 bytes, so free space starts at 20 and 640 - 20 =
  // 620 sectors remain.
  EXPECT_EQ(block.Start(), 20u);
  EXPECT_EQ(block.Length(), 620u);
  EXPECT_EQ(drive.Get_Size(), 640u);
  EXPECT_EQ(drive.Check(), kDrive_Sound);
  EXPECT_EQ(drive.Set_Size(0), 20u);

  CADFS_Drive reopened = Open(drive.Get_Image(0xE5));
  ASSERT_EQ(reopened.Check(), kDrive_Sound);
  EXPECT_EQ(*reopened.Get_Part(3), testing::Pattern(1, 512));
  EXPECT_EQ(*reopened.Get_Part(6), testing::Pattern(3, 10));
}

TEST(ADFSDrive, WorkedCompactionExample) {
  auto image = Make_ADFS_Image(640, {File(20, 512, 1), Directory(30, {Directory(40, {})})});
  CADFS_Drive drive = Open(image);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  drive.Compact();
  const auto& parts = drive.Parts();
  EXPECT_EQ(Entry_Starts(*parts.at(2)), (std::vector<uint32_t>{7, 9}));
  EXPECT_EQ(Entry_Starts(*parts.at(9)), (std::vector<uint32_t>{14}));
  EXPECT_EQ(static_cast<CADFS_Directory&>(*parts.at(14)).Parent_Sector(), 9u);
  auto block = drive.Header()->begin();
  EXPECT_EQ(drive.Header()->Block_Count(), 1);
  // The inner directory is the last object here and ends at 14 + 5 = 19.
  EXPECT_EQ(block.Start(), 19u);
  EXPECT_EQ(block.Length(), 621u);
  EXPECT_EQ(drive.Set_Size(0), 19u);
}

TEST(ADFSDrive, CompactAndResizeKeepZeroLengthFilesOnTheDisc) {
  auto image = Make_ADFS_Image(
      640, {File(20, 0, 1), File(30, 300, 2), File(40, 0, 3), Directory(50, {File(640, 0, 4)})});
  CADFS_Drive drive = Open(image);
  ASSERT_EQ(drive.Check(), kDrive_Sound);
  // The zero-length files are set aside first; otherwise the one from 20 and the file from 30
  // would both be given sector 7. They are then placed in order of their old sectors: 20, 40 and
  // 640 become 14, 15 and 16.
  drive.Compact();
  // Data: root 2-6, file 7-8, directory 9-13; the zero-length files follow.
  EXPECT_EQ(Entry_Starts(*drive.Parts().at(2)), (std::vector<uint32_t>{14, 7, 15, 9}));
  EXPECT_EQ(Entry_Starts(*drive.Parts().at(9)), (std::vector<uint32_t>{16}));
  EXPECT_EQ(drive.Check(), kDrive_Sound);

  // A zero-length file may start just past the end, so the one at 16 needs a disc of 16 sectors
  // and not 17.
  EXPECT_EQ(drive.Set_Size(0), 16u);
  CADFS_Drive shrunk = Open(drive.Get_Image(0xE5));
  EXPECT_EQ(shrunk.Check(), kDrive_Sound);
  EXPECT_EQ(shrunk.Parts().size(), 7u);
  EXPECT_EQ(drive.Set_Size(100), 100u);
  CADFS_Drive blown_up = Open(drive.Get_Image(0xE5));
  EXPECT_EQ(blown_up.Check(), kDrive_Sound);
  // The floor is worked out anew from the reopened parts, so growing the disc and rendering it
  // does not lose the limit.
  EXPECT_EQ(blown_up.Set_Size(0), 16u);
  EXPECT_EQ(blown_up.Check(), kDrive_Sound);
}

}  // namespace
}  // namespace quelbrin
