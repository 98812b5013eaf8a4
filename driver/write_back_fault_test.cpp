// Whole runs with a fault at each write-side call in turn, followed on to what
// the next run finds (card/write_back.h):
//
//   - the next run lists exactly the old catalogue or exactly the new one,
//     after a rescue where it says the write-back did not finish;
//   - every object it lists has that object's bytes;
//   - no byte of an old object changes, except under -f, which may overwrite
//     old objects once its discard is on the card. There the card may also
//     list nothing (the discard took effect); a rescue then lists the old
//     catalogue again exactly when no new object reached the card, and
//     otherwise only objects whose bytes are whole (old ones or new ones).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/hints.h"
#include "card/rescue.h"
#include "card/write_back.h"
#include "driver/run.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Entries = std::vector<std::unique_ptr<Catalogue_Entry>>;

constexpr uint32_t kCard_Size = 0x100000;
constexpr uint32_t kMost_Old_Entries = 42;
constexpr uint32_t kNew_Files = 7;

struct Scenario {
  const char* name;
  uint32_t old_entries;
  std::vector<std::string> lines;
  bool discard;
};

std::string Tool_Name(uint32_t i) {
  return "T" + std::to_string(i);
}

void Add_Host_Files(Memory_File_System& files) {
  for (uint32_t i = 0; i < kMost_Old_Entries; ++i) {
    files.Add_File("tools/t" + std::to_string(i), Pattern(300 + 97 * i, uint8_t(i)));
  }
  for (uint32_t i = 0; i < kNew_Files; ++i) {
    files.Add_File("new/n" + std::to_string(i), Pattern(200 + 611 * i, uint8_t(100 + i)));
  }
}

void Run_Lines(const std::vector<std::string>& lines, bool discard) {
  Captured_Output output;
  Run_Options options;
  options.card.device = "card.img";
  options.discard = discard;
  for (const std::string& line : lines) Store_Line(options.script, line, true);
  Run_Card(options);
}

// A card of tools and files (every fifth), as earlier runs left it.
Bytes Old_Card(uint32_t entries) {
  Memory_File_System files;
  files.Add_File("card.img", Formatted_Card_Image(kCard_Size));
  Add_Host_Files(files);
  Scoped_File_System use(files);
  std::vector<std::string> lines;
  for (uint32_t i = 0; i < entries; ++i) {
    const std::string file = "tools/t" + std::to_string(i);
    lines.push_back(i % 5 == 4 ? "ADD FILE F" + std::to_string(i) + " 1900 8023 " + file
                               : "ADD TOOL " + Tool_Name(i) + " " + file);
  }
  Run_Lines(lines, false);
  return *files.Get_Bytes("card.img");
}

uint32_t Field(const Bytes& image, size_t offset) {
  uint32_t value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;  // little-endian, as on the card
}

// What a card lists: its header's entry count and free pointer, then its
// catalogue records.
Bytes Listed(const Bytes& image) {
  const size_t records = size_t{Field(image, 16)} * kEntry_Record_Size;
  Bytes listed(8 + records);
  std::memcpy(listed.data(), image.data() + 16, 8);
  std::memcpy(listed.data() + 8, image.data() + kCatalogue_Address, records);
  return listed;
}

Entries Entries_Of(const Bytes& image) {
  Entries entries;
  for (uint32_t i = 0; i < Field(image, 16); ++i) {
    entries.push_back(Make_Entry(image.data() + kCatalogue_Address + i * kEntry_Record_Size));
  }
  return entries;
}

// The object header and data of an entry.
Bytes Object_Bytes(const Bytes& image, const Catalogue_Entry& entry) {
  const size_t start = entry.Get_Card_Address() - kObject_Header_Size;
  return Bytes(image.begin() + start,
               image.begin() + entry.Get_Card_Address() + entry.Get_Data_Length());
}

Bytes Record_Of(const Catalogue_Entry& entry) {
  Bytes record(kEntry_Record_Size);
  entry.Encode(record.data());
  return record;
}

// Every entry the card lists is one of the reference cards' entries, and its
// object has the bytes it has there.
void Expect_Whole_Objects(const Bytes& card, const std::vector<const Bytes*>& references,
                          const std::string& trace) {
  for (const auto& entry : Entries_Of(card)) {
    bool known = false;
    for (const Bytes* reference : references) {
      for (const auto& original : Entries_Of(*reference)) {
        if (Record_Of(*original) != Record_Of(*entry)) continue;
        known = true;
        EXPECT_EQ(Object_Bytes(card, *entry), Object_Bytes(*reference, *original))
            << trace << " " << entry->Get_Name();
      }
    }
    EXPECT_TRUE(known) << trace << " lists an unknown " << entry->Get_Name();
  }
}

// The card as the next run finds it: loaded, and rescued first where that run
// refuses it for an unfinished write-back (the only refusal allowed).
Bytes Next_Run_Finds(const Bytes& image, const std::string& trace, bool* rescued = nullptr) {
  Memory_File_System files;
  files.Add_File("card.img", image);
  Scoped_File_System use(files);
  Flash_Card card("card.img", 0, 0);
  const auto load = [&] {
    Flash_Card_Header header(card);
    Refuse_Unfinished_Write_Back(card, header);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  };
  try {
    load();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Get_Hint(), kHint_Interrupted) << trace << " " << failure.Get_Message();
    {
      Captured_Output output;
      Rescue_Card(card, false);
    }
    EXPECT_EQ(Failure_Of(load), "(no failure)") << trace << " after the rescue";
    if (rescued != nullptr) *rescued = true;
  }
  return *files.Get_Bytes("card.img");
}

// The rescue asked for by hand, as after a mistaken -f.
Bytes Rescued(const Bytes& image) {
  Memory_File_System files;
  files.Add_File("card.img", image);
  Scoped_File_System use(files);
  Flash_Card card("card.img", 0, 0);
  Captured_Output output;
  Rescue_Card(card, false);
  return *files.Get_Bytes("card.img");
}

const Scenario kScenarios[] = {
    {"ADD of one object", 10, {"ADD TOOL NEW0 new/n0"}, false},
    {"ADD of seven objects",
     10,
     {"ADD TOOL NEW0 new/n0", "ADD FILE NEWF 1900 8023 new/n1", "ADD TOOL AAA new/n2",
      "ADD TOOL T3X new/n3", "NEW FILE ROOM 2K", "ADD TOOL ZZZ new/n5", "ADD TOOL MID new/n6"},
     false},
    {"ADD on 42 entries", 42, {"ADD TOOL AAA new/n1", "ADD TOOL T20A new/n2"}, false},
    {"DELETE on 10 entries", 10, {"DELETE TOOL T0", "DELETE FILE F4", "DELETE TOOL T8"}, false},
    {"DELETE on 42 entries", 42, {"DELETE TOOL T1", "DELETE TOOL T33", "DELETE FILE F39"}, false},
    {"RENAME on 10 entries", 10, {"RENAME TOOL T1 ZZZ"}, false},
    {"RENAME on 42 entries", 42, {"RENAME TOOL T10 ZZZ", "RENAME TOOL T40 AAA"}, false},
    {"-f with an ADD", 10, {"ADD TOOL NEW0 new/n6"}, true},
};

TEST(WriteBackFaults, EveryCallOfEveryScenarioLeavesTheOldOrTheNewCard) {
  struct Kind {
    Fault_Kind kind;
    int error;
    const char* name;
  };
  const Kind kinds[] = {{Fault_Kind::kFail_From_Here, ENOSPC, "failing from"},
                        {Fault_Kind::kFail, EIO, "failing"},
                        {Fault_Kind::kShort, EIO, "cutting short"},
                        {Fault_Kind::kKill, EIO, "killing"}};
  for (const Scenario& scenario : kScenarios) {
    const Bytes old_card = Old_Card(scenario.old_entries);
    Memory_File_System clean;
    clean.Add_File("card.img", old_card);
    Add_Host_Files(clean);
    {
      Scoped_File_System use(clean);
      Run_Lines(scenario.lines, scenario.discard);
    }
    const Bytes new_card = *clean.Get_Bytes("card.img");
    const uint64_t calls = clean.Get_Calls(Call_Side::kWrite);
    ASSERT_NE(Listed(new_card), Listed(old_card)) << scenario.name;
    // The discarded card: no entries, the free pointer at the old objects' end.
    Bytes discarded = Global_Header_Sector(0, kCard_Size);
    discarded = Bytes(discarded.begin() + 16, discarded.begin() + 24);
    bool rescued_any = false;
    bool undone_any = false;

    for (const Kind& kind : kinds) {
      for (uint64_t call = 1; call <= calls; ++call) {
        const std::string trace =
            std::string(scenario.name) + ", " + kind.name + " call " + std::to_string(call);
        Memory_File_System files;
        files.Add_File("card.img", old_card);
        Add_Host_Files(files);
        files.Plan_Fault({Call_Side::kWrite, call, kind.kind, kind.error});
        {
          Scoped_File_System use(files);
          try {
            Run_Lines(scenario.lines, scenario.discard);
            ADD_FAILURE() << trace << ": the run finished";
          } catch (const Failure&) {
          } catch (const Simulated_Kill&) {
          }
        }
        bool rescued = false;
        const Bytes found = Next_Run_Finds(*files.Get_Bytes("card.img"), trace, &rescued);
        rescued_any = rescued_any || rescued;
        const Bytes listed = Listed(found);
        if (listed == Listed(new_card)) {
          Expect_Whole_Objects(found, {&new_card}, trace);
        } else if (listed == Listed(old_card)) {
          Expect_Whole_Objects(found, {&old_card}, trace);
        } else if (scenario.discard && listed == discarded) {
          const Bytes undone = Rescued(found);
          const uint32_t old_start = Field(old_card, 20);
          const bool untouched = Bytes(found.begin() + old_start, found.end()) ==
                                 Bytes(old_card.begin() + old_start, old_card.end());
          if (untouched) {
            EXPECT_EQ(Listed(undone), Listed(old_card)) << trace << ": the rescue undoes -f";
            undone_any = true;
          }
          Expect_Whole_Objects(undone, {&old_card, &new_card}, trace);
        } else {
          ADD_FAILURE() << trace << ": the card lists neither the old nor the new catalogue";
        }
        if (!scenario.discard) {
          for (const auto& entry : Entries_Of(old_card)) {
            EXPECT_EQ(Object_Bytes(found, *entry), Object_Bytes(old_card, *entry))
                << trace << " changed " << entry->Get_Name();
          }
        }
      }
    }
    // Some fault in every scenario strikes between the marker and the final
    // header, and the rescue completes the write-back.
    EXPECT_TRUE(rescued_any) << scenario.name;
    // Under -f, some fault strikes after the discard and before any object.
    EXPECT_EQ(undone_any, scenario.discard) << scenario.name;
  }
}

}  // namespace
