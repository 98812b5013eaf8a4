/*
 * Tests the disc edits on small images in memory, checking both the runs an edit returns and the
 * disc that results. The Disc helper holds the image: each edit gets a new view of it, and its
 * change is applied at once, so the steps of a test build on each other. Expected sectors and
 * sizes follow from the start sectors and lengths given to the image makers. Refusals are kept in
 * one table of cases, run by a single test that also checks that the image stays as it was. The
 * last test logs file reads to pin down what a view loads and when.
 */
#include "discs/disc_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "discs/adfs_drive.h"
#include "discs/disc_geometry.h"
#include "tests/helpers/disc_edits.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

using testing::ADFS_Object;
using testing::Byte_File;
using testing::DFS_File;

// A disc object in memory that edits are made on and applied to.
class Disc {
 public:
  Disc(Disc_Kind disc_kind, std::vector<uint8_t> image)
      : kind_(disc_kind), image_(std::move(image)) {}

  // A new view of the image as it is now.
  const Disc_View& View() {
    // The old view goes first because it was built on the old file, which the next line destroys.
    // A reference returned by an earlier call is dead from here on, so an edit must not ask for
    // another view while it still uses its own.
    view_.reset();
    file_ = std::make_unique<Byte_File>(image_);
    view_ = std::make_unique<Disc_View>(kind_, *file_, image_.size());
    return *view_;
  }
  Disc_File_Name Name(const std::string& text) {
    // Parsed as a pattern even where one file is meant, so that wildcards get as far as the edit's
    // own check.
    const Parsed_Disc_Name parsed = Parse_Disc_Name(kind_, text, Name_Use::kPattern);
    EXPECT_FALSE(parsed.refusal.Refused()) << parsed.refusal.text;
    return parsed.name;
  }
  // Makes the edit and applies it; the change for a closer look.
  Disc_Change Edit(const std::function<Disc_Change(const Disc_View&)>& edit) {
    Disc_Change change = edit(View());
    // Applied without asking whether the edit was refused: a refusal has no runs, so the image
    // stays as it is.
    Apply_Change(change, image_);
    return change;
  }
  Disc_Change Put(const std::string& name, const std::vector<uint8_t>& data, uint32_t load = 0,
                  uint32_t exec = 0) {
    Put_Request request;
    request.name = Name(name);
    // The request only points at `data`, which is enough because the edit runs before Put returns.
    request.data = &data;
    request.load = load;
    request.exec = exec;
    return Edit([&](const Disc_View& view) { return Put_File(view, request); });
  }
  Disc_Object Object(const std::string& name) {
    const Disc_View::Found found = View().Find(Name(name));
    EXPECT_EQ(found.objects.size(), 1u) << name << ": " << found.refusal.text;
    // EXPECT lets the test go on after a miss, so an empty object is returned rather than calling
    // front() on an empty list.
    return found.objects.empty() ? Disc_Object{} : found.objects.front();
  }
  std::vector<uint8_t> Bytes(const std::string& name) {
    return Read_Disc_File(View(), Object(name)).value_or(std::vector<uint8_t>{});
  }
  // Can be written to, so a test can plant single bytes; the next view is built on them.
  std::vector<uint8_t>& Image() { return image_; }

 private:
  Disc_Kind kind_;
  std::vector<uint8_t> image_;
  std::unique_ptr<Byte_File> file_;
  std::unique_ptr<Disc_View> view_;
};

// A 40-track side as DFS leaves it: the catalogue sorted by start sector,
// the highest first (F0 at 20, F1 at 10, F2 at 2, each holding the pattern of
// its number); free runs of 6 (4-9), 9 (11-19) and 379 (21-399) sectors.
Disc Three_File_Side() {
  return Disc(Disc_Kind::kDFS,
              testing::Make_DFS_Image(400, {{20, 100, 0}, {10, 256, 1}, {2, 512, 2}}));
}

TEST(DFSEdit, PutFillsTheSmallestFreeRunAndKeepsTheCatalogueSorted) {
  Disc disc = Three_File_Side();
  // Starting at 09 makes the step to 10 tell BCD from binary counting, which would give 0x0A.
  disc.Image()[260] = 0x09;  // the cycle number, in BCD
  // 1000 bytes need 4 sectors. The free runs of 6, 9 and 379 would all do; the smallest, at sector
  // 4, is taken and keeps sectors 8 and 9 free.
  const std::vector<uint8_t> data = testing::Pattern(7, 1000);
  const Disc_Change change = disc.Put("$.NEW", data, 0xFFFF1900, 0x8023);
  ASSERT_FALSE(change.Refused()) << change.refusal.text;

  // The bytes first, at the 4-sector run; then both catalogue sectors.
  ASSERT_EQ(change.file_data.size(), 1u);
  EXPECT_EQ(change.file_data[0].position, 4u * kSector_Bytes);
  EXPECT_EQ(change.file_data[0].bytes, data);
  // The new entry alters both catalogue sectors; as neighbours they are joined into one run of 512
  // bytes.
  ASSERT_EQ(change.structures.size(), 1u);
  EXPECT_EQ(change.structures[0].position, 0u);
  EXPECT_EQ(change.structures[0].bytes.size(), 512u);
  EXPECT_EQ(change.Bytes_Written(), 1000u + 512u);

  const Disc_Object made = disc.Object("$.NEW");
  EXPECT_EQ(made.start_sector, 4u);
  EXPECT_EQ(made.load, 0x31900u);  // FFFF1900: the machine's own memory, in 18 bits
  EXPECT_EQ(made.exec, 0x8023u);
  EXPECT_EQ(disc.Bytes("$.NEW"), data);
  std::vector<uint32_t> starts;
  for (const Disc_Object& object : disc.View().Objects(0)) starts.push_back(object.start_sector);
  // The new file's start, 4, puts its entry between those at 10 and 2, not at either end of the
  // catalogue.
  EXPECT_EQ(starts, (std::vector<uint32_t>{20, 10, 4, 2}));
  EXPECT_EQ(disc.Image()[260], 0x10);

  // Replacing puts the new bytes elsewhere: the old file stays whole until
  // the catalogue is written.
  const std::vector<uint8_t> longer = testing::Pattern(8, 2000);
  const Disc_Change again = disc.Put("$.new", longer);
  ASSERT_FALSE(again.Refused()) << again.refusal.text;
  EXPECT_EQ(disc.Object("$.NEW").start_sector, 11u);
  EXPECT_EQ(disc.View().Objects(0).size(), 4u);
  EXPECT_EQ(disc.Bytes("$.NEW"), longer);
}

TEST(DFSEdit, TheSecondSideIsDriveTwo) {
  std::vector<uint8_t> image = testing::Make_DFS_Image(800, {{2, 300, 0}});
  const std::vector<uint8_t> second = testing::Make_DFS_Image(800, {{2, 300, 1}});
  image.insert(image.end(), second.begin(), second.end());
  Disc disc(Disc_Kind::kDFS, image);
  const std::vector<uint8_t> data(600, 0x42);
  const Disc_Change change = disc.Put(":2.B.SECOND", data);
  ASSERT_FALSE(change.Refused()) << change.refusal.text;
  // The 300-byte file on that side takes sectors 2 and 3, so the new one starts at 4, counted from
  // the second side's first byte. The catalogue run likewise starts at that side, and the first
  // side keeps its single file.
  EXPECT_EQ(change.file_data[0].position, kDFS_Geometry.side_bytes + 4u * kSector_Bytes);
  EXPECT_EQ(change.structures[0].position, kDFS_Geometry.side_bytes);
  EXPECT_EQ(disc.Bytes(":2.B.SECOND"), data);
  EXPECT_EQ(disc.View().Objects(0).size(), 1u);
  EXPECT_EQ(disc.View().Side_Facts(1).drive, 2u);
}

TEST(DFSEdit, ErasePatternsRenameAccessTitleAndBootOption) {
  Disc disc = Three_File_Side();
  EXPECT_FALSE(disc.Edit([&](const Disc_View& v) { return Set_Access(v, disc.Name("$.F1"), "L"); })
                   .Refused());
  EXPECT_EQ(Access_Letters(Disc_Kind::kDFS, disc.Object("$.F1")), "L");
  // Compares the whole value, so a stray access bit beside the lock would show.
  EXPECT_EQ(disc.Object("$.F1").access, uint32_t{kAccess_Locked});
  EXPECT_FALSE(disc.Edit([&](const Disc_View& v) {
                     return Rename_File(v, disc.Name("$.F2"), disc.Name("B.TWO"));
                   })
                   .Refused());
  EXPECT_EQ(disc.Bytes("B.TWO"), testing::Pattern(2, 512));
  // F1 is locked: nothing is erased.
  EXPECT_TRUE(
      disc.Edit([&](const Disc_View& v) { return Erase_Files(v, disc.Name("$.F#")); }).Refused());
  // F2 is B.TWO by now, so $.F# matches F0 and F1; the lock on F1 saves F0 as well.
  EXPECT_EQ(disc.View().Objects(0).size(), 3u);
  // The pattern ends in the letter O: it matches B.TWO but not $.F0, which ends in a zero.
  EXPECT_FALSE(
      disc.Edit([&](const Disc_View& v) { return Erase_Files(v, disc.Name("*.*O")); }).Refused());
  EXPECT_EQ(disc.View().Objects(0).size(), 2u);
  // Exactly 12 characters, the longest title a DFS side takes.
  EXPECT_FALSE(
      disc.Edit([&](const Disc_View& v) { return Set_Title(v, 0, "NEW TITLE 12"); }).Refused());
  EXPECT_FALSE(disc.Edit([&](const Disc_View& v) { return Set_Boot_Option(v, 0, 3); }).Refused());
  const Disc_Side_Facts facts = disc.View().Side_Facts(0);
  EXPECT_EQ(facts.title, "NEW TITLE 12");
  EXPECT_EQ(facts.boot_option, 3u);
  // 400 sectors less 2 for the catalogue and 1 each for F0 and F1. Erasing B.TWO frees sectors 2
  // and 3, which join 4 to 9 into a run of 8, so the run of 379 behind F0 is still the largest.
  EXPECT_EQ(facts.free_sectors, 400u - 2 - 1 - 1);
  EXPECT_EQ(facts.largest_free_run, 379u);
}

TEST(DFSEdit, CompactionIsExtentsThatOverwriteUsedSectors) {
  Disc disc = Three_File_Side();
  const Disc_Change change = disc.Edit([](const Disc_View& v) { return Compact_Disc(v, 0); });
  ASSERT_FALSE(change.Refused()) << change.refusal.text;
  EXPECT_EQ(change.safety, Change_Safety::kOverwrites_Used_Sectors);
  // F2 stays at 2; F1 and F0 move behind it; only their bytes and catalogue
  // sector 1 (the start sectors) are written.
  EXPECT_EQ(change.file_data.size(), 2u);
  // F1 moves from sector 10 to 4 with 256 bytes and F0 from 20 to 5 with 100. Catalogue sector 0
  // does not change, so sector 1 is the one structure sector counted.
  EXPECT_EQ(change.Bytes_Written(), 256u + 100u + 256u);
  const Disc_Side_Facts facts = disc.View().Side_Facts(0);
  // The largest run equals the total only when the free space is in one piece.
  EXPECT_EQ(facts.largest_free_run, facts.free_sectors);
  EXPECT_EQ(disc.Bytes("$.F0"), testing::Pattern(0, 100));
  EXPECT_EQ(disc.Object("$.F0").start_sector, 5u);
}

// One edit that must be refused. `disc` is a function, so that each case gets a disc of its own;
// `what` labels failures, and `text` must match the whole message.
struct Refusal_Case {
  const char* what;
  std::function<Disc()> disc;
  std::function<Disc_Change(Disc&)> edit;
  Refusal_Kind kind;
  const char* text;
};

Disc_Change Put_Bytes(Disc& disc, const std::string& name, uint32_t length, uint32_t load = 0) {
  return disc.Put(name, std::vector<uint8_t>(length, 0x55), load);
}

std::vector<DFS_File> Files(uint32_t count) {
  std::vector<DFS_File> files;
  // Start sectors count down to keep the catalogue sorted: 31 files stand at 32, 31 and so on to
  // 2, one sector each. Most of the side stays free, so it is the number of files that refuses the
  // next one.
  for (uint32_t i = 0; i < count; ++i) files.push_back({2 + count - 1 - i, 10, i});
  return files;
}

Disc Locked_F1() {
  Disc disc = Three_File_Side();
  disc.Edit([&](const Disc_View& v) { return Set_Access(v, disc.Name("$.F1"), "L"); });
  return disc;
}

Disc ADFS_Disc() {
  // A disc of 640 sectors with a 300-byte file at 20, known as $.O20, and a directory at 30, known
  // as $.O300, that holds a 500-byte file at 40.
  return Disc(
      Disc_Kind::kADFS,
      testing::Make_ADFS_Image(640, {{20, 300, 1, false, {}},
                                     {30, 1280, 0, true, {ADFS_Object{40, 500, 2, false, {}}}}}));
}

// The capacities in the texts leave out the sectors of the disc's own structures: (400 - 2) * 256
// = 101888 bytes for the DFS side and (640 - 7) * 256 = 162048 for the ADFS disc. Both "too big"
// cases ask for the full sector count, so they fail on size before the question of a free run.
const Refusal_Case kRefusals[] = {
    {"locked erase", Locked_F1,
     [](Disc& d) {
       return d.Edit([&](const Disc_View& v) { return Erase_Files(v, d.Name("$.*")); });
     },
     kRefused_Locked, "\"$.F1\" is locked: nothing is erased"},
    {"locked put", Locked_F1, [](Disc& d) { return Put_Bytes(d, "$.F1", 10); }, kRefused_Locked,
     "\"$.F1\" is locked: it cannot be replaced"},
    {"locked rename", Locked_F1,
     [](Disc& d) {
       return d.Edit(
           [&](const Disc_View& v) { return Rename_File(v, d.Name("$.F1"), d.Name("$.X")); });
     },
     kRefused_Locked, "\"$.F1\" is locked: it cannot be renamed"},
    {"31 files", [] { return Disc(Disc_Kind::kDFS, testing::Make_DFS_Image(400, Files(31))); },
     [](Disc& d) { return Put_Bytes(d, "$.NEW", 10); }, kRefused_Catalogue_Full,
     "no room for \"$.NEW\": drive 0 holds 31 files, as many as a DFS catalogue can"},
    {"no run",
     [] {
       // The file fills sectors 2 to 391, which leaves 392 to 399: 8 free, 2 fewer than the put
       // needs.
       return Disc(Disc_Kind::kDFS, testing::Make_DFS_Image(400, {{2, 390 * 256, 0}}));
     },
     [](Disc& d) { return Put_Bytes(d, "$.BIG", 10 * 256); }, kRefused_No_Room,
     "no room for \"$.BIG\" in one run of free sectors: it needs 10, the largest free run is 8 "
     "(of 8 free sectors in all)"},
    {"beyond the object",
     [] {
       // The side counts 400 sectors but the object holds 10. With sector 2 taken, 3 to 9 are
       // left, so 8 sectors find no room although the catalogue promises far more.
       return Disc(Disc_Kind::kDFS, testing::Make_DFS_Image(400, {{2, 256, 0}}, 10));
     },
     [](Disc& d) { return Put_Bytes(d, "$.BIG", 8 * 256); }, kRefused_No_Room,
     "no room for \"$.BIG\" in one run of free sectors: it needs 8, the largest free run is 7 (of "
     "7 free sectors in all)"},
    {"too big", Three_File_Side, [](Disc& d) { return Put_Bytes(d, "$.HUGE", 400 * 256); },
     kRefused_Too_Big,
     "\"$.HUGE\" (102400 bytes) is larger than the disc: its drive 0 holds at most 101888 bytes of "
     "files"},
    {"no drive 2", Three_File_Side, [](Disc& d) { return Put_Bytes(d, ":2.$.X", 10); },
     kRefused_Not_Found, "the disc has no drive 2 for \":2.$.X\": it has one side"},
    {"address", Three_File_Side, [](Disc& d) { return Put_Bytes(d, "$.X", 10, 0x12345678); },
     kRefused_Bad_Value,
     "the load address 12345678 of \"$.X\" does not fit in the 18 bits DFS keeps"},
    {"no such file", Three_File_Side,
     [](Disc& d) {
       return d.Edit([&](const Disc_View& v) { return Erase_Files(v, d.Name("$.NONE")); });
     },
     kRefused_Not_Found, "there is no file \"$.NONE\""},
    {"no match", Three_File_Side,
     [](Disc& d) {
       // A pattern without a match is worded differently from a plain name without one.
       return d.Edit([&](const Disc_View& v) { return Erase_Files(v, d.Name("$.Q*")); });
     },
     kRefused_Not_Found, "no file matches \"$.Q*\""},
    {"rename onto a file", Three_File_Side,
     [](Disc& d) {
       // The lower-case name collides with $.F2, and the message gives the name as the disc holds
       // it.
       return d.Edit(
           [&](const Disc_View& v) { return Rename_File(v, d.Name("$.F1"), d.Name("$.f2")); });
     },
     kRefused_Exists, "cannot rename \"$.F1\": \"$.F2\" exists"},
    {"DFS access", Three_File_Side,
     [](Disc& d) {
       return d.Edit([&](const Disc_View& v) { return Set_Access(v, d.Name("$.F1"), "WR"); });
     },
     kRefused_Bad_Value, "bad access \"WR\": a DFS file is locked (L) or not (nothing)"},
    {"title", Three_File_Side,
     [](Disc& d) {
       // 13 characters, one more than fits.
       return d.Edit([](const Disc_View& v) { return Set_Title(v, 0, "THIRTEEN CHAR"); });
     },
     kRefused_Bad_Value, "the title \"THIRTEEN CHAR\" is too long: it may have 12 characters"},
    {"boot option", Three_File_Side,
     [](Disc& d) { return d.Edit([](const Disc_View& v) { return Set_Boot_Option(v, 0, 4); }); },
     kRefused_Bad_Value, "the boot option 4 is not 0, 1, 2 or 3"},
    {"DFS CDIR", Three_File_Side,
     [](Disc& d) {
       return d.Edit([&](const Disc_View& v) { return Create_Directory(v, d.Name("$.GAMES")); });
     },
     kRefused_Bad_Value,
     "a DFS disc has no directories to make: \"$.GAMES\" would be a file, its directory a letter"},
    {"unsound",
     [] {
       // Both files start at sector 2, so they overlap and the drive's check fails.
       return Disc(Disc_Kind::kDFS, testing::Make_DFS_Image(400, {{2, 10, 0}, {2, 10, 1}}));
     },
     [](Disc& d) { return Put_Bytes(d, "$.X", 10); }, kRefused_Unsound,
     "the disc does not read sound (drive contents are inconsistent): nothing on it is changed"},
    {"ADFS map over a file",
     [] {
       // Sound to the drive's check: the block that starts with the file stands for it.
       const std::vector<testing::ADFS_Free_Block> blocks{{7, 13}, {20, 620}};
       // The blocks cover sectors 7 to 19 and 20 to 639, while the file uses 20 and 21. The view's
       // state alone would let the put go ahead; Map_Frees_Used_Sectors is what stops it.
       return Disc(Disc_Kind::kADFS,
                   testing::Make_ADFS_Image(640, {{20, 300, 1, false, {}}}, &blocks));
     },
     [](Disc& d) { return Put_Bytes(d, "$.X", 10); }, kRefused_Unsound,
     "the disc's free space map lists sectors in use as free: nothing on it is changed"},
    {"ADFS access", ADFS_Disc,
     [](Disc& d) {
       return d.Edit([&](const Disc_View& v) { return Set_Access(v, d.Name("$.O20"), "Q"); });
     },
     kRefused_Bad_Value, "bad access \"Q\": ADFS takes the letters L, W, R and E"},
    {"ADFS no directory", ADFS_Disc, [](Disc& d) { return Put_Bytes(d, "$.NONE.X", 10); },
     kRefused_Not_Found, "there is no directory \"$.NONE\" for \"$.NONE.X\""},
    {"ADFS not empty", ADFS_Disc,
     [](Disc& d) {
       // # stands for one character, so the pattern finds the directory $.O300, which still holds
       // its file.
       return d.Edit([&](const Disc_View& v) { return Erase_Files(v, d.Name("$.O30#")); });
     },
     kRefused_Not_Empty, "the directory \"$.O300\" is not empty: nothing is erased"},
    {"ADFS onto a directory", ADFS_Disc, [](Disc& d) { return Put_Bytes(d, "$.O300", 10); },
     kRefused_Exists, "\"$.O300\" is a directory"},
    {"ADFS into itself", ADFS_Disc,
     [](Disc& d) {
       // The new parent would be the directory being moved, which would cut it off from the root.
       return d.Edit([&](const Disc_View& v) {
         return Rename_File(v, d.Name("$.O300"), d.Name("$.O300.IN"));
       });
     },
     kRefused_Bad_Name, "cannot move the directory \"$.O300\" into itself as \"$.O300.IN\""},
    {"ADFS too big", ADFS_Disc, [](Disc& d) { return Put_Bytes(d, "$.HUGE", 640 * 256); },
     kRefused_Too_Big,
     "\"$.HUGE\" (163840 bytes) is larger than the disc: it holds at most 162048 bytes of files"},
};

TEST(DiscEdit, RefusalsSayWhyAndChangeNothing) {
  for (const Refusal_Case& c : kRefusals) {
    Disc disc = c.disc();
    // Taken after the case has set up its disc, so the lock that Locked_F1 writes is not mistaken
    // for a change.
    const std::vector<uint8_t> before = disc.Image();
    const Disc_Change change = c.edit(disc);
    EXPECT_EQ(change.refusal.kind, c.kind) << c.what << ": " << change.refusal.text;
    EXPECT_EQ(change.refusal.text, c.text) << c.what;
    // Looks at file data and structures together: a refusal must leave both empty.
    EXPECT_TRUE(change.In_Order().empty()) << c.what;
    EXPECT_EQ(disc.Image(), before) << c.what;
  }
}

TEST(ADFSEdit, DirectoriesStaySortedCountedAndChecksummed) {
  Disc disc = ADFS_Disc();
  const Disc_Change made =
      disc.Edit([&](const Disc_View& v) { return Create_Directory(v, disc.Name("$.GAMES")); });
  ASSERT_FALSE(made.Refused()) << made.refusal.text;
  // The new directory is file data, written before the root and the map.
  ASSERT_EQ(made.file_data.size(), 1u);
  EXPECT_EQ(made.file_data[0].bytes.size(), kADFS_Directory_Bytes);
  const Disc_Object games = disc.Object("$.GAMES");
  EXPECT_EQ(Access_Letters(Disc_Kind::kADFS, games), "DLR");

  const std::vector<uint8_t> elite = testing::Pattern(9, 3000);
  ASSERT_FALSE(disc.Put("$.GAMES.ELITE", elite, 0xFFFF1900, 0xFFFF8023).Refused());
  ASSERT_FALSE(disc.Put("$.A", {1, 2, 3}).Refused());
  EXPECT_EQ(disc.Bytes("$.GAMES.ELITE"), elite);
  // ADFS keeps the full 32 bits, where DFS would have cut this address to 31900.
  EXPECT_EQ(disc.Object("$.GAMES.ELITE").load, 0xFFFF1900u);
  EXPECT_EQ(Access_Letters(Disc_Kind::kADFS, disc.Object("$.A")), "WR");

  std::vector<std::string> root;
  for (const Disc_Object& object : disc.View().Objects(0)) {
    // The list also holds files in subdirectories. Two parts, $ and a name, mark an object that
    // lies in the root itself.
    if (object.name.parts.size() == 2) root.push_back(object.name.parts[1]);
  }
  EXPECT_EQ(root, (std::vector<std::string>{"A", "GAMES", "O20", "O300"}));

  // Two writes of the root (the CDIR and $.A; $.GAMES.ELITE went into
  // $.GAMES): its sequence number counted on twice, both copies, and the
  // entry written last carries it.
  const uint8_t* root_bytes = disc.Image().data() + kADFS_Root_Sector * kSector_Bytes;
  // The directory holds its sequence number twice, at byte 0 and at byte 1274, and the two must
  // agree. Entries start at byte 5 and take 26 bytes each; the last byte of an entry is its own
  // sequence number.
  EXPECT_EQ(root_bytes[0], 0x02);
  EXPECT_EQ(root_bytes[1274], 0x02);
  EXPECT_EQ(root_bytes[5 + 25], 0x02);  // "A", the first entry

  CADFS_Header map(disc.Image().data());
  // Works the checksums out again: if the header then still equals the image, the ones the edits
  // stored were right.
  map.Update_Checksums();
  EXPECT_TRUE(std::equal(map.Data(), map.Data() + kADFS_Header_Bytes, disc.Image().begin()));

  // A new directory is locked, as *CDIR makes it; unlocked it keeps D and R.
  ASSERT_FALSE(
      disc.Edit([&](const Disc_View& v) { return Set_Access(v, disc.Name("$.GAMES"), ""); })
          .Refused());
  EXPECT_EQ(Access_Letters(Disc_Kind::kADFS, disc.Object("$.GAMES")), "DR");
  // Moving a directory rewrites its own name and parent fields.
  const Disc_Change moved_change = disc.Edit([&](const Disc_View& v) {
    return Rename_File(v, disc.Name("$.GAMES"), disc.Name("$.O300.PLAY"));
  });
  ASSERT_FALSE(moved_change.Refused()) << moved_change.refusal.text;
  EXPECT_EQ(disc.Bytes("$.O300.PLAY.ELITE"), elite);
  // `games` was looked up before the move. Its start sector still serves, because a rename leaves
  // the directory in its sectors and changes its fields there.
  CADFS_Directory moved(disc.Image().data() + games.start_sector * kSector_Bytes, nullptr);
  // Sector 30 is where $.O300, the new parent, stands.
  EXPECT_EQ(moved.Parent_Sector(), 30u);
  EXPECT_EQ(Read_Text_Field(moved.Data() + 1228, 10), "PLAY");

  ASSERT_FALSE(disc.Edit([&](const Disc_View& v) {
                     // Lower-case letters through a pattern: both must work, and the access reads
                     // back in capitals.
                     return Set_Access(v, disc.Name("$.O300.PLAY.*"), "lwre");
                   })
                   .Refused());
  EXPECT_EQ(Access_Letters(Disc_Kind::kADFS, disc.Object("$.O300.PLAY.ELITE")), "LWRE");
}

TEST(ADFSEdit, EntriesMoveWholeAndTheListStaysEnded) {
  Disc disc = ADFS_Disc();
  uint8_t* root = disc.Image().data() + kADFS_Root_Sector * kSector_Bytes;
  // Behind the two entries, slot 2 ends the list; the slots behind it hold
  // what a formatter left there. Entry 1 ($.O300) carries a bit this library
  // never sets (bit 7 of name byte 6).
  std::fill(root + 5 + 26 * 3, root + 5 + 26 * 47, 0xE5);
  root[5 + 26 * 1 + 6] |= 0x80;
  // A copy of slot 1, bytes 31 to 56 of the directory, taken before the edit so that the moved
  // entry can be compared with it.
  const std::vector<uint8_t> entry_1(root + 5 + 26, root + 5 + 52);
  ASSERT_FALSE(Put_Bytes(disc, "$.B", 10).Refused());
  root = disc.Image().data() + kADFS_Root_Sector * kSector_Bytes;
  EXPECT_EQ(disc.View().Objects(0).size(), 4u);  // B, O20, O300 and O300's file
  // $.B sorts before both: $.O300's entry moved down one slot, byte for byte.
  EXPECT_TRUE(std::equal(entry_1.begin(), entry_1.end(), root + 5 + 26 * 2));
  // With three entries the end mark moves from slot 2 to slot 3, over the filler. Had the edit
  // left 0xE5 there, the list would not end.
  EXPECT_EQ(root[5 + 26 * 3], 0);
}

TEST(ADFSEdit, ADirectoryHoldsFortySevenEntries) {
  Disc disc = ADFS_Disc();
  // $.O20 and $.O300 are there already, so 45 more files make 47. At one sector each they leave
  // plenty of space, and the next put fails on the number of entries alone.
  for (int i = 0; i < kADFS_Max_Entries - 2; ++i) {
    ASSERT_FALSE(Put_Bytes(disc, "$.F" + std::to_string(i), 10).Refused()) << i;
  }
  const Disc_Change change = Put_Bytes(disc, "$.ONE_MORE", 10);
  EXPECT_EQ(change.refusal.kind, kRefused_Directory_Full);
  EXPECT_EQ(change.refusal.text,
            "no room for \"$.ONE_MORE\": its directory holds 47 entries, as many as ADFS allows");
  // Replacing $.F3 reuses its entry, so the count stays at 47.
  EXPECT_FALSE(Put_Bytes(disc, "$.F3", 20).Refused());  // a replacement still fits
}

// Counts the bytes read through it.
class Counting_File : public Byte_File {
 public:
  using Byte_File::Byte_File;
  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override {
    // Noted before the read is passed on, so a read that fails is in the log too.
    reads.push_back({offset, length});
    return Byte_File::Read_At(offset, destination, length, count);
  }
  // Offset and requested length of each read, in the order of the calls.
  std::vector<std::pair<uint64_t, size_t>> reads;
};

TEST(DiscView, ReadsTheCatalogueThenOnlyTheFilesSectors) {
  const std::vector<uint8_t> image =
      testing::Make_DFS_Image(400, {{20, 100, 0}, {10, 256, 1}, {2, 512, 2}});
  Counting_File file(image);
  Disc_View view(Disc_Kind::kDFS, file, image.size());
  // Building the view reads the two catalogue sectors in one go, and nothing of the files.
  EXPECT_EQ(file.reads, (std::vector<std::pair<uint64_t, size_t>>{{0, 512}}));
  // Cleared before Find, so the single read expected at the end also shows that finding a file
  // reads nothing more.
  file.reads.clear();
  const Disc_View::Found found =
      view.Find(Parse_Disc_Name(Disc_Kind::kDFS, "F1", Name_Use::kOne_Name).name);
  ASSERT_EQ(found.objects.size(), 1u);
  EXPECT_EQ(found.objects[0].start_sector, 10u);
  EXPECT_EQ(Read_Disc_File(view, found.objects[0]), testing::Pattern(1, 256));
  // $.F1 starts at sector 10, byte 2560, and its 256 bytes are fetched in one read.
  EXPECT_EQ(file.reads, (std::vector<std::pair<uint64_t, size_t>>{{10 * 256, 256}}));
}

}  // namespace
}  // namespace quelbrin
