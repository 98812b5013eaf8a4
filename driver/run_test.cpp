#include "driver/run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/disc_images.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(RunSummary, ShowsCatalogueAndObjectGrowth) {
  Summary_Figures figures;
  figures.old_entry_count = 2;
  figures.new_entry_count = 3;
  figures.catalogue_address = 512;
  figures.before_start = 0xfdc000;
  figures.before_extent = 0x24000;
  figures.after_start = 0xfd7e00;
  figures.after_extent = 0x28200;
  EXPECT_EQ(Summary_Text(figures),
            "\nFlash card info + changes\n"
            "=========================\n"
            "Catalogue entries : 2 (grows to 3)\n"
            "Catalogue at      : 00000200 + 00000080 (+ 00000040 -> 00000200 + 000000c0)\n"
            "Objects at        : 00fdc000 + 00024000 (+ 00004200 -> 00fd7e00 + 00028200)\n");
}

TEST(RunSummary, ShowsTotalsBeyondThirtyTwoBitsInFull) {
  // Objects that add up to more than 4 GiB must not look like a small growth.
  Summary_Figures figures;
  figures.old_entry_count = 0x4000000;
  figures.new_entry_count = 0x4000002;
  figures.catalogue_address = 512;
  figures.before_start = 0x100000;
  figures.before_extent = 0;
  figures.after_start = 0;
  figures.after_extent = 0x100000400;
  EXPECT_EQ(Summary_Text(figures),
            "\nFlash card info + changes\n"
            "=========================\n"
            "Catalogue entries : 67108864 (grows to 67108866)\n"
            "Catalogue at      : 00000200 + 100000000 (+ 00000080 -> 00000200 + 100000080)\n"
            "Objects at        : 00100000 + 00000000 (+ 100000400 -> 00000000 + 100000400)\n");
}

// Whole runs against a card image and host files held in memory.
constexpr uint32_t kCard_Size = 0x100000;

// A run of card.img, area 1, with each line as its own -c source.
Run_Options Options(const std::vector<std::string>& lines) {
  Run_Options options;
  options.card.device = "card.img";
  for (const std::string& line : lines) Store_Line(options.script, line, Line_Source::kNew);
  return options;
}

// A formatted card and two host files for it.
void Add_Card_And_Files(Memory_File_System& files) {
  files.Add_File("card.img", Formatted_Card_Image(kCard_Size));
  files.Add_File("roms/monitor.rom", Pattern(1000, 1));
  files.Add_File("notes", Pattern(700, 2));
}

const std::vector<std::string> kAdd_Lines = {"ADD TOOL MONITOR roms/monitor.rom",
                                             "ADD FILE NOTES 1900 8023 notes"};

TEST(RunCard, AddsAndExtractsThroughTheFileSystemHandedIn) {
  Memory_File_System files;
  Add_Card_And_Files(files);
  {
    Captured_Output output;
    Run_Options add = Options(kAdd_Lines);
    Run_Card(files, add);
    EXPECT_THAT(output.Text(), testing::EndsWith("\nFinished !\n"));
  }
  {
    Captured_Output output;
    Run_Options extract =
        Options({"EXTRACT TOOL MONITOR monitor.out", "EXTRACT FILE NOTES notes.out"});
    Run_Card(files, extract);
    EXPECT_THAT(output.Text(), testing::EndsWith("\nFinished !\n"));
  }
  EXPECT_EQ(files.Get_Bytes("monitor.out"), Pattern(1000, 1));
  EXPECT_EQ(files.Get_Bytes("notes.out"), Pattern(700, 2));
}

// The run writes the object data, then the journal and a marker header, then
// the catalogue, then the global header last. Failing or killing any
// write-side call of the run ends it with a card failure, and the card's
// header sector is always whole: the old one, the marker (no entries, the
// free pointer at the journal behind the catalogue) or the new one, which is
// there only from the header's own write on. (write_back_fault_test.cpp
// follows every fault on to what the next run finds.)
TEST(RunCard, AFailedCardWriteLeavesAWholeHeader) {
  Memory_File_System counting;
  Add_Card_And_Files(counting);
  {
    Captured_Output output;
    Run_Options add = Options(kAdd_Lines);
    Run_Card(counting, add);
  }
  const uint64_t calls = counting.Get_Calls(Call_Side::kWrite);
  const Bytes old_header = Global_Header_Sector(0, kCard_Size);
  const Bytes marker = Global_Header_Sector(0, 0x400);  // two entries end at 0x280
  const Bytes added = *counting.Get_Bytes("card.img");
  const Bytes new_header(added.begin(), added.begin() + old_header.size());
  ASSERT_NE(new_header, old_header);

  for (Fault_Kind kind : {Fault_Kind::kFail, Fault_Kind::kKill}) {
    bool marked = false;
    bool renewed = false;
    for (uint64_t call = 1; call <= calls; ++call) {
      Memory_File_System files;
      Add_Card_And_Files(files);
      files.Plan_Fault({Call_Side::kWrite, call, kind, ENOSPC});
      Captured_Output output;
      Run_Options add = Options(kAdd_Lines);
      if (kind == Fault_Kind::kKill) {
        EXPECT_THROW(Run_Card(files, add), Simulated_Kill) << call;
      } else {
        EXPECT_THAT(Failure_Of([&] { Run_Card(files, add); }),
                    testing::AnyOf(testing::Eq("cannot access flash card at 'card.img'"),
                                   testing::Eq("failed to sync flash card at 'card.img'"),
                                   testing::StartsWith("failed to write to flash card @ ")))
            << call;
      }
      EXPECT_THAT(output.Text(), testing::Not(testing::HasSubstr("Finished !"))) << call;
      const Bytes card = *files.Get_Bytes("card.img");
      const Bytes header(card.begin(), card.begin() + old_header.size());
      EXPECT_TRUE(header == old_header || header == marker || header == new_header) << call;
      // Once a header has been replaced, the one before it never comes back.
      if (header == marker) {
        EXPECT_FALSE(renewed) << call;
      }
      if (header == old_header) {
        EXPECT_FALSE(marked || renewed) << call;
      }
      marked = marked || header == marker;
      renewed = renewed || header == new_header;
    }
    EXPECT_TRUE(marked && renewed);
  }
}

// A card holding the two objects of kAdd_Lines.
Bytes Card_With_Two_Objects() {
  Memory_File_System files;
  Add_Card_And_Files(files);
  Captured_Output output;
  Run_Options add = Options(kAdd_Lines);
  Run_Card(files, add);
  return *files.Get_Bytes("card.img");
}

void Back_Up_To_Saved(File_System& files) {
  Captured_Output output;
  Run_Options options = Options({"BACKUP saved"});
  Run_Card(files, options);
}

std::string Text_Of(const std::optional<Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

const std::string kBackup_Script =
    "ADD TOOL MONITOR 00000000\n"
    "ADD FILE NOTES 1900 8023 00000001\n";

// BACKUP makes its directory and its script's temporary file, writes each
// data file under a temporary name (open, write, close), then the script
// (write, close), syncs the directory, removes an old script and renames the
// data files and the script into place; the run syncs the directory again
// at its end. A failure at any of these calls names its file; before the
// renames it leaves nothing, during them the data files renamed so far and
// no script, at the last sync the whole backup.
TEST(RunCard, AFailedBackupNamesTheFileAndLeavesNoScript) {
  const Bytes card = Card_With_Two_Objects();
  Memory_File_System whole;
  whole.Add_File("card.img", card);
  Back_Up_To_Saved(whole);
  EXPECT_EQ(Text_Of(whole.Get_Bytes("saved/script")), kBackup_Script);
  EXPECT_EQ(whole.Get_Bytes("saved/00000000"), Pattern(1000, 1));
  EXPECT_EQ(whole.Get_Bytes("saved/00000001"), Pattern(700, 2));
  EXPECT_EQ(whole.Get_Paths(), (std::vector<std::string>{"card.img", "saved", "saved/00000000",
                                                         "saved/00000001", "saved/script"}));
  ASSERT_EQ(whole.Get_Calls(Call_Side::kWrite), 16u);

  const std::string directory = "cannot create directory 'saved'";
  const std::string script = "cannot write file 'saved/script'";
  const std::string data_0 = "cannot write file 'saved/00000000'";
  const std::string data_1 = "cannot write file 'saved/00000001'";
  struct Case {
    uint64_t call;
    std::string message;
    std::vector<std::string> left;  // beside card.img
  };
  const std::vector<std::string> nothing = {"saved"};
  const Case cases[] = {
      {1, directory, {}},
      {2, "cannot open file 'saved/script'", nothing},
      {3, "cannot open file 'saved/00000000'", nothing},
      {4, data_0, nothing},
      {5, data_0, nothing},
      {6, "cannot open file 'saved/00000001'", nothing},
      {7, data_1, nothing},
      {8, data_1, nothing},
      {9, script, nothing},
      {10, script, nothing},
      {11, script, nothing},
      {12, script, nothing},
      {13, data_0, nothing},
      {14, data_1, {"saved", "saved/00000000"}},
      {15, script, {"saved", "saved/00000000", "saved/00000001"}},
      {16, data_0, {"saved", "saved/00000000", "saved/00000001", "saved/script"}},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    files.Add_File("card.img", card);
    files.Plan_Fault({Call_Side::kWrite, c.call, Fault_Kind::kFail, ENOSPC});
    EXPECT_EQ(Failure_Of([&] { Back_Up_To_Saved(files); }), c.message) << c.call;
    std::vector<std::string> left = {"card.img"};
    left.insert(left.end(), c.left.begin(), c.left.end());
    EXPECT_EQ(files.Get_Paths(), left) << c.call;
    EXPECT_EQ(files.Get_Bytes("card.img"), card) << c.call;
    if (files.Exists("saved/00000000")) {
      EXPECT_EQ(files.Get_Bytes("saved/00000000"), Pattern(1000, 1)) << c.call;
    }
  }
}

// Over an older backup, a BACKUP that fails, falls short or dies at any
// write-side call never leaves a script that names data it did not write:
// either the older backup is there whole, or there is no script at all. Data
// files are never partial.
TEST(RunCard, AFailedBackupLeavesAnOlderOneWholeOrNoScript) {
  const Bytes card = Card_With_Two_Objects();
  const Bytes old_script = {'#', ' ', 'o', 'l', 'd', '\n'};
  const auto add_older_backup = [&](Memory_File_System& files) {
    files.Add_File("card.img", card);
    files.Add_File("saved/script", old_script);
    files.Add_File("saved/00000000", Pattern(10, 7));
    files.Add_File("saved/00000001", Pattern(20, 8));
  };
  Memory_File_System counting;
  add_older_backup(counting);
  Back_Up_To_Saved(counting);
  EXPECT_EQ(Text_Of(counting.Get_Bytes("saved/script")), kBackup_Script);
  const uint64_t calls = counting.Get_Calls(Call_Side::kWrite);

  for (Fault_Kind kind : {Fault_Kind::kFail, Fault_Kind::kShort, Fault_Kind::kKill}) {
    for (uint64_t call = 1; call <= calls; ++call) {
      Memory_File_System files;
      add_older_backup(files);
      files.Plan_Fault({Call_Side::kWrite, call, kind, EFBIG});
      if (kind == Fault_Kind::kKill) {
        EXPECT_THROW(Back_Up_To_Saved(files), Simulated_Kill) << call;
      } else {
        EXPECT_THAT(Failure_Of([&] { Back_Up_To_Saved(files); }), testing::StartsWith("cannot "))
            << call;
        // No temporary file is left.
        EXPECT_THAT(files.Get_Paths(), testing::IsSubsetOf(counting.Get_Paths())) << call;
      }
      const std::optional<Bytes> script = files.Get_Bytes("saved/script");
      const std::optional<Bytes> data_0 = files.Get_Bytes("saved/00000000");
      const std::optional<Bytes> data_1 = files.Get_Bytes("saved/00000001");
      // Only the last call, the sync of the finished backup, can fail with
      // the new script in place: then its data is all there.
      if (script && Text_Of(script) == kBackup_Script) {
        EXPECT_EQ(call, calls);
        EXPECT_EQ(data_0, Pattern(1000, 1)) << call;
        EXPECT_EQ(data_1, Pattern(700, 2)) << call;
      } else if (script) {
        EXPECT_EQ(script, old_script) << call;
        EXPECT_EQ(data_0, Pattern(10, 7)) << call;
        EXPECT_EQ(data_1, Pattern(20, 8)) << call;
      }
      EXPECT_THAT(data_0, testing::AnyOf(Pattern(10, 7), Pattern(1000, 1))) << call;
      EXPECT_THAT(data_1, testing::AnyOf(Pattern(20, 8), Pattern(700, 2))) << call;
    }
  }
}

// EXTRACT replaces each host file whole or not at all, on both of its paths
// (a tool as stored, a DFS disc interleaved). Whatever call of the run fails,
// falls short or dies, read side (the card) or write side (the host files),
// each file is either its old self or the whole new copy, and no temporary
// file is left unless the process died.
TEST(RunCard, AnExtractThatFailsLeavesEveryFileOldOrWhole) {
  const Bytes disc = quelbrin::testing::Make_DFS_Image(800, {{2, 5000, 3}});
  Memory_File_System added;
  Add_Card_And_Files(added);
  added.Add_File("games.ssd", disc);
  {
    Captured_Output output;
    Run_Options add =
        Options({"ADD TOOL MONITOR roms/monitor.rom", "ADD DFS DISC N GAMES games.ssd"});
    Run_Card(added, add);
  }
  const Bytes card = *added.Get_Bytes("card.img");
  const Bytes old_tool = Pattern(10, 4);
  const Bytes old_disc = Pattern(20, 5);
  const auto set_up = [&](Memory_File_System& files) {
    files.Add_File("card.img", card);
    files.Add_File("out/monitor.out", old_tool);
    files.Add_File("out/g.dsd", old_disc);
  };
  const auto extract = [](File_System& files) {
    Captured_Output output;
    Run_Options options =
        Options({"EXTRACT TOOL MONITOR out/monitor.out", "EXTRACT DFS DISC I GAMES out/g.dsd"});
    Run_Card(files, options);
  };
  Memory_File_System whole;
  set_up(whole);
  extract(whole);
  const Bytes new_tool = Pattern(1000, 1);
  const Bytes new_disc = *whole.Get_Bytes("out/g.dsd");
  EXPECT_EQ(whole.Get_Bytes("out/monitor.out"), new_tool);
  ASSERT_EQ(new_disc.size(), disc.size());
  EXPECT_EQ(Bytes(new_disc.begin(), new_disc.begin() + 2560),
            Bytes(disc.begin(), disc.begin() + 2560));  // track 0 of side 0 leads both
  const std::vector<std::string> paths = whole.Get_Paths();

  for (Call_Side side : {Call_Side::kRead, Call_Side::kWrite}) {
    for (Fault_Kind kind : {Fault_Kind::kFail, Fault_Kind::kShort, Fault_Kind::kKill}) {
      for (uint64_t call = 1; call <= whole.Get_Calls(side); ++call) {
        Memory_File_System files;
        set_up(files);
        files.Plan_Fault({side, call, kind, EFBIG});
        try {
          extract(files);
        } catch (const Failure&) {
        } catch (const Simulated_Kill&) {
        }
        EXPECT_THAT(*files.Get_Bytes("out/monitor.out"), testing::AnyOf(old_tool, new_tool))
            << call;
        EXPECT_THAT(*files.Get_Bytes("out/g.dsd"), testing::AnyOf(old_disc, new_disc)) << call;
        if (kind != Fault_Kind::kKill) {
          EXPECT_EQ(files.Get_Paths(), paths) << call;
        }
      }
    }
  }
}

// A card that cannot be written: a run that writes is refused as soon as it
// knows it writes -- with -f before the old contents are discarded, else
// once its lines are read -- and the card is as it was; a run that only
// reads (a listing, --check, -n, EXTRACT) never asks to write and goes on.
TEST(RunCard, ACardThatCannotBeWrittenIsRefusedBeforeAnythingIsDone) {
  const std::string refused = "the flash card at 'card.img' cannot be written";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    void (*set)(Run_Options&);
    std::string failure;
    std::string printed;  // all a refused run printed; the end of any other's
  };
  const std::string read = "\n- Reading commands\n- Reading done\n";
  const std::vector<std::string> add = {"ADD FILE OTHER 1900 8023 notes"};
  const Case cases[] = {
      {"ADD", add, [](Run_Options&) {}, refused, read},
      {"DELETE", {"DELETE FILE NOTES"}, [](Run_Options&) {}, refused, read},
      {"RENAME", {"RENAME FILE NOTES N2"}, [](Run_Options&) {}, refused, read},
      {"-f", add, [](Run_Options& o) { o.discard = true; }, refused, ""},
      {"--rescue", {}, [](Run_Options& o) { o.rescue = true; }, refused, ""},
      {"-n", add, [](Run_Options& o) { o.dry_run = true; }, "(no failure)",
       "Dry run: nothing was written.\n"},
      {"-f -n", add,
       [](Run_Options& o) {
         o.discard = true;
         o.dry_run = true;
       },
       "(no failure)", "Dry run: nothing was written.\n"},
      {"--check", {}, [](Run_Options& o) { o.check = true; }, "(no failure)", ""},
      {"--rescue -n", {}, [](Run_Options& o) { o.rescue = o.dry_run = true; }, "(no failure)", ""},
      {"--list", {}, [](Run_Options& o) { o.list_table = true; }, "(no failure)", ""},
      {"EXTRACT",
       {"EXTRACT FILE NOTES notes.out"},
       [](Run_Options&) {},
       "(no failure)",
       "Finished !\n"},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    Add_Card_And_Files(files);
    {
      Captured_Output output;
      Run_Options add = Options(kAdd_Lines);
      Run_Card(files, add);
    }
    const Bytes card = *files.Get_Bytes("card.img");
    files.Add_File("card.img", card, {.readable = true, .writable = false});
    Captured_Output output;
    Run_Options options = Options(c.lines);
    c.set(options);
    EXPECT_EQ(Failure_Of([&] { Run_Card(files, options); }), c.failure) << c.name;
    if (c.failure == refused) {
      EXPECT_EQ(output.Text(), c.printed) << c.name;
    } else {
      EXPECT_THAT(output.Text(), testing::EndsWith(c.printed)) << c.name;
    }
    EXPECT_EQ(files.Get_Bytes("card.img"), card) << c.name;
  }
}

// --verify reads back what the run wrote: on an honest card it says how
// much; on a card of 2 MiB that holds 1 MiB, a file that reaches below the
// first mebibyte wraps around onto itself, and its object header, which the
// data written after it overwrote, reads back otherwise.
TEST(RunCard, VerifyReadsBackWhatTheRunWrote) {
  struct Case {
    uint64_t real_size;  // 0: an honest card
    std::string failure;
  };
  const Case cases[] = {
      {0, "(no failure)"},
      {0x100000, "flash card reads back other bytes than written @    bfe00 +      200"},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    files.Add_File("card.img", Formatted_Card_Image(0x200000));
    files.Add_File("big", Pattern(0x140000, 3));
    if (c.real_size != 0) files.Make_Counterfeit("card.img", c.real_size);
    Captured_Output output;
    Run_Options options = Options({"ADD FILE BIG 0 0 big"});
    options.verify = true;
    EXPECT_EQ(Failure_Of([&] { Run_Card(files, options); }), c.failure);
    if (c.real_size == 0) {
      EXPECT_THAT(output.Text(),
                  testing::HasSubstr("\n- Verifying what was written\nRead back 2565 sectors of "
                                     "the card as written\n- Verifying done\n"));
      EXPECT_THAT(output.Text(), testing::EndsWith("\nFinished !\n"));
    }
  }
}

}  // namespace
