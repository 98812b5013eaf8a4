#include "driver/run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "base/memory_file_system.h"
#include "tests/helpers/captured_output.h"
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
  for (const std::string& line : lines) Store_Line(options.script, line, true);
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

TEST(RunCard, AddsAndExtractsThroughTheFileSystemInUse) {
  Memory_File_System files;
  Scoped_File_System use(files);
  Add_Card_And_Files(files);
  {
    Captured_Output output;
    Run_Options add = Options(kAdd_Lines);
    Run_Card(add);
    EXPECT_THAT(output.Text(), testing::EndsWith("\nFinished !\n"));
  }
  {
    Captured_Output output;
    Run_Options extract =
        Options({"EXTRACT TOOL MONITOR monitor.out", "EXTRACT FILE NOTES notes.out"});
    Run_Card(extract);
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
    Scoped_File_System use(counting);
    Captured_Output output;
    Run_Options add = Options(kAdd_Lines);
    Run_Card(add);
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
      Scoped_File_System use(files);
      Captured_Output output;
      Run_Options add = Options(kAdd_Lines);
      if (kind == Fault_Kind::kKill) {
        EXPECT_THROW(Run_Card(add), Simulated_Kill) << call;
      } else {
        EXPECT_THAT(Failure_Of([&] { Run_Card(add); }),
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

// BACKUP makes its directory, opens its script, and for each object writes
// the object's script line, then its data file (open, write, close); it
// closes the script last. A failure at any of these calls ends the run with
// the message for that file, and the script keeps the lines written before.
TEST(RunCard, ABackupThatCannotWriteNamesTheFileAndKeepsItsScriptSoFar) {
  Memory_File_System added;
  Add_Card_And_Files(added);
  {
    Scoped_File_System use(added);
    Captured_Output output;
    Run_Options add = Options(kAdd_Lines);
    Run_Card(add);
  }
  const Bytes card = *added.Get_Bytes("card.img");
  const auto backup_card = [&](Memory_File_System& files) { files.Add_File("card.img", card); };
  const auto backup = [] {
    Captured_Output output;
    Run_Options options = Options({"BACKUP saved"});
    Run_Card(options);
  };
  Memory_File_System whole;
  backup_card(whole);
  {
    Scoped_File_System use(whole);
    backup();
  }
  const std::string line_1 = "ADD TOOL MONITOR 00000000\n";
  const std::string line_2 = "ADD FILE NOTES 1900 8023 00000001\n";
  const Bytes script = *whole.Get_Bytes("saved/script");
  EXPECT_EQ(std::string(script.begin(), script.end()), line_1 + line_2);
  EXPECT_EQ(whole.Get_Bytes("saved/00000000"), Pattern(1000, 1));
  EXPECT_EQ(whole.Get_Bytes("saved/00000001"), Pattern(700, 2));
  ASSERT_EQ(whole.Get_Calls(Call_Side::kWrite), 11u);

  struct Case {
    uint64_t call;
    std::string message;
    std::string script;
  };
  const Case cases[] = {
      {1, "cannot create directory 'saved'", ""},
      {2, "cannot open file 'saved/script'", ""},
      {3, "cannot write file 'saved/script'", ""},
      {4, "cannot open file 'saved/00000000'", line_1},
      {5, "cannot write file 'saved/00000000'", line_1},
      {6, "cannot write file 'saved/00000000'", line_1},
      {7, "cannot write file 'saved/script'", line_1},
      {8, "cannot open file 'saved/00000001'", line_1 + line_2},
      {11, "cannot write file 'saved/script'", line_1 + line_2},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    backup_card(files);
    files.Plan_Fault({Call_Side::kWrite, c.call, Fault_Kind::kFail, ENOSPC});
    Scoped_File_System use(files);
    EXPECT_EQ(Failure_Of(backup), c.message) << c.call;
    const std::optional<Bytes> left = files.Get_Bytes("saved/script");
    EXPECT_EQ(left ? std::string(left->begin(), left->end()) : "", c.script) << c.call;
    EXPECT_EQ(files.Get_Bytes("card.img"), card) << c.call;
  }
}

}  // namespace
