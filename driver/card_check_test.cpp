#include "driver/card_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/object_area.h"
#include "driver/check_report.h"
#include "driver/rescue_report.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/card_change.h"
#include "tests/helpers/disc_images.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"
#include "tests/tools/rom_forge.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Checked {
  std::string output;
  std::string failure;
  std::string hint;
};

// A card with the objects, added as ADD writes them, then checked.
Checked Check_Objects(const std::vector<std::tuple<Object_Kind, uint8_t, Bytes>>& objects,
                      const std::function<void(Memory_File_System&)>& damage = nullptr) {
  Memory_File_System files;
  files.Add_File("card.img", Formatted_Card_Image(0x200000));
  uint64_t room = 0;
  for (const auto& object : objects) room += Object_Room(uint32_t(std::get<2>(object).size()));
  Change_Test_Card(files, room, [&](Flash_Card_Catalogue& catalogue, Object_Area& area) {
    int number = 0;
    for (const auto& [kind, subtype, data] : objects) {
      Add_Test_Object(catalogue, area, kind, subtype, "O" + std::to_string(number++), data);
    }
  });
  if (damage) damage(files);
  Flash_Card card(files, "card.img", 0, 0);
  Checked checked;
  Captured_Output output;
  try {
    Check_Card(card);
  } catch (const Failure& failure) {
    checked.failure = failure.Get_Message();
    checked.hint = failure.Get_Hint();
  }
  checked.output = output.Text();
  return checked;
}

// A ROM must be the one its FS number names, by the rule of ADD FS; a disc
// must open sound. Faults of what objects hold end the run without the
// rescue's hint, which cannot mend them.
TEST(CardCheck, TheObjectsMustHoldWhatTheirEntriesSay) {
  const Bytes dfs = quelbrin::testing::Make_DFS_Image(40, {{2, 700, 1}});
  const Checked sound = Check_Objects({{Object_Kind::kFS, 2, rom_forge::Make_Rom(2)},
                                       {Object_Kind::kFS, 50, rom_forge::Make_Rom(0)},
                                       {Object_Kind::kDFS_Disc, 0, dfs}});
  EXPECT_EQ(sound.failure, "");
  // The header's line, then no finding.
  EXPECT_THAT(sound.output,
              testing::HasSubstr("\n- Checking flash card\nGlobal header     : 3 "
                                 "entries, free pointer 001f5200\n- Checking done\n"));
  EXPECT_THAT(sound.output,
              testing::EndsWith("\nCheck             : 3 entries, 0 faults, 0 notes\n"));

  const Checked wrong = Check_Objects({{Object_Kind::kFS, 3, rom_forge::Make_Rom(2)},
                                       {Object_Kind::kFS, 5, rom_forge::Make_Rom(0)},
                                       {Object_Kind::kDFS_Disc, 0, Bytes(40 * 256, 0xFF)}});
  EXPECT_THAT(wrong.output,
              testing::HasSubstr("fault: entry 0 (an FS #3 at 001fc000) holds the ROM "
                                 "of FS #2 (DFS 2.26 (Vekto)), not ADFS 1.30 (Vekto)\n"));
  EXPECT_THAT(wrong.output, testing::HasSubstr("fault: entry 1 (an FS #5 at 001f7e00) holds no "
                                               "known ROM, not ADFS 1.50 (Vekto)\n"));
  EXPECT_THAT(wrong.output, testing::HasSubstr("(a DFS disc named 'O2' at 001f5400) does not open "
                                               "sound: drive 0: "));
  EXPECT_THAT(wrong.output, testing::HasSubstr("note: entry 2 (a DFS disc named 'O2' at 001f5400) "
                                               "does not open sound: drive 0: "));
  EXPECT_THAT(wrong.output, testing::EndsWith("Check             : 3 entries, 2 faults, 1 note\n"));
  EXPECT_EQ(wrong.failure, "the flash card at 'card.img' has 2 faults");
  EXPECT_EQ(wrong.hint, "");
}

// A fault of the catalogue names --rescue; a note alone leaves the status 0.
TEST(CardCheck, ACatalogueFaultNamesTheRescue) {
  const Checked faulty =
      Check_Objects({{Object_Kind::kTool, 0, Pattern(100)}}, [](Memory_File_System& files) {
        Bytes image = *files.Get_Bytes("card.img");
        image[512 + 8] = 99;  // the record's size
        files.Add_File("card.img", image);
      });
  EXPECT_THAT(faulty.output, testing::HasSubstr("its object header records size 00000064 (the "
                                                "catalogue 00000063)"));
  EXPECT_EQ(faulty.failure, "the flash card at 'card.img' has 1 fault");
  EXPECT_EQ(faulty.hint, "run varnok with --rescue to rebuild the catalogue");
}

// An object that does not begin at a sector boundary is a fault of the
// catalogue, and what it holds is not read: the check still ends with its
// summary rather than with the card's refusal of an unaligned read.
TEST(CardCheck, AnUnalignedObjectIsReportedNotRead) {
  const Bytes dfs = quelbrin::testing::Make_DFS_Image(40, {{2, 700, 1}});
  const Checked checked = Check_Objects(
      {{Object_Kind::kFS, 2, rom_forge::Make_Rom(2)}, {Object_Kind::kDFS_Disc, 0, dfs}},
      [](Memory_File_System& files) {
        Bytes image = *files.Get_Bytes("card.img");
        for (uint32_t record = 512; record < 512 + 2 * 64; record += 64) {
          image[record + 4] = 0x10;  // the low byte of the record's card address
        }
        files.Add_File("card.img", image);
      });
  EXPECT_THAT(checked.output, testing::HasSubstr("does not begin at a sector boundary"));
  EXPECT_THAT(checked.output, testing::HasSubstr("\nCheck             : 2 entries, "));
  EXPECT_THAT(checked.failure, testing::StartsWith("the flash card at 'card.img' has "));
  EXPECT_EQ(checked.hint, "run varnok with --rescue to rebuild the catalogue");
}

// Damage the tool did not cause, one sector at a time (a bad sector, another
// program's write), on a card of ten tools T0 to T9 of which T3 was renamed
// R3 and T5 and T7 were deleted. --check finds every damaged state at fault;
// --rescue then lists every object with its last name and deleted flag, but
// for those whose records the damaged sector held, which are named from
// their object headers and said so; and --check is clean again.
class DamageTest : public testing::Test {
 protected:
  static constexpr uint32_t kDamage_Card_Size = 0x40000;

  void SetUp() override {
    files_.Add_File("card.img", Formatted_Card_Image(kDamage_Card_Size));
    uint64_t room = 0;
    for (uint32_t i = 0; i < 10; ++i) room += Object_Room(Size(i));
    Change_Test_Card(files_, room, [&](Flash_Card_Catalogue& catalogue, Object_Area& objects) {
      for (uint32_t i = 0; i < 10; ++i) {
        Add_Test_Object(catalogue, objects, Object_Kind::kTool, 0, "T" + std::to_string(i),
                        Pattern(Size(i), uint8_t(i)));
      }
    });
    Change_Test_Card(files_, 0, [](Flash_Card_Catalogue& catalogue, Object_Area&) {
      catalogue.Rename_Entry(*Find(catalogue, "T3"), "R3");
      catalogue.Delete_Entry(*Find(catalogue, "T5"));
      catalogue.Delete_Entry(*Find(catalogue, "T7"));
    });
    sound_ = *files_.Get_Bytes("card.img");
    Flash_Card card(files_, "card.img", 0, 0);
    Flash_Card_Header header(card);
    free_pointer_ = header.Get_Free_Pointer();
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
    uint32_t position = 0;
    catalogue.For_Each([&](const Catalogue_Entry& entry) {
      headers_[entry.Get_Name()] = entry.Get_Card_Address() - kObject_Header_Size;
      positions_[entry.Get_Name()] = position++;
    });
  }

  static uint32_t Size(uint32_t i) { return 700 + 300 * i; }
  static Catalogue_Entry* Find(const Flash_Card_Catalogue& catalogue, const std::string& name) {
    return catalogue.Find_First([&](const Catalogue_Entry& e) { return e.Get_Name() == name; });
  }

  // The names the card lists, deleted ones marked "-", sorted.
  std::vector<std::string> Listed() {
    return Listed_Test_Card(files_);
  }

  // Runs the job on the card; its output, and its failure message and hint.
  std::string Run(const std::function<void(Flash_Card&)>& job, std::string* failure) {
    Flash_Card card(files_, "card.img", 0, 0);
    Captured_Output output;
    try {
      job(card);
    } catch (const Failure& caught) {
      *failure = caught.Get_Message() + "\n" + caught.Get_Hint();
    }
    return output.Text();
  }

  Memory_File_System files_;
  Bytes sound_;
  uint32_t free_pointer_ = 0;
  std::map<std::string, uint32_t> headers_;
  std::map<std::string, uint32_t> positions_;
};

TEST_F(DamageTest, EachDamagedSectorCostsAtMostWhatItDescribes) {
  const std::vector<std::string> last = {"R3",  "T0", "T1",  "T2", "T4",
                                         "T5-", "T6", "T7-", "T8", "T9"};
  EXPECT_EQ(Listed(), last);
  std::vector<uint32_t> lowest;
  for (const auto& [name, header] : headers_) lowest.push_back(header);
  std::sort(lowest.begin(), lowest.end());
  const auto put = [](Bytes& image, size_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
  };
  const auto put_u32 = [&](Bytes& image, size_t offset, uint32_t value) {
    put(image, offset,
        {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
  };
  struct Case {
    const char* damage;
    std::function<void(Bytes&)> apply;
    std::vector<std::string> listed;
    // What the rescue must say of the objects whose records were lost.
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"entry count and free pointer zeroed",
       [&](Bytes& image) { put(image, 16, Bytes(8, 0)); },
       last,
       {}},
      {"free pointer moved onto the third object's header",
       [&](Bytes& image) { put_u32(image, 20, lowest[2]); },
       last,
       {}},
      {"R3's record overwritten",
       [&](Bytes& image) {
         put(image, kCatalogue_Address + 64 * positions_["R3"], Pattern(64, 61));
       },
       {"T0", "T1", "T2", "T3", "T4", "T5-", "T6", "T7-", "T8", "T9"},
       {"no catalogue record names a tool named 'T3'"}},
      {"first catalogue sector zeroed",
       [&](Bytes& image) { put(image, kCatalogue_Address, Bytes(512, 0)); },
       {"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"},
       {"no catalogue record names a tool named 'T5'",
        "no catalogue record names a tool named 'T3'"}},
      {"T5's object header zeroed, the free pointer a sector off",
       [&](Bytes& image) {
         put(image, headers_["T5"], Bytes(512, 0));
         put_u32(image, 20, free_pointer_ + 512);
       },
       last,
       {"has no object header: it is rewritten from its catalogue record"}},
      {"R3's object header zeroed",
       [&](Bytes& image) { put(image, headers_["R3"], Bytes(512, 0)); },
       last,
       {"has no object header: it is rewritten from its catalogue record"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Bytes image = sound_;
    c.apply(image);
    files_.Add_File("card.img", image);
    std::string failure;
    Run([](Flash_Card& card) { Check_Card(card); }, &failure);
    EXPECT_THAT(failure, testing::HasSubstr("--rescue"));
    failure.clear();
    const std::string rescued =
        Run([](Flash_Card& card) { Run_Rescue(card, Rescue_Mode::kWrite); }, &failure);
    EXPECT_EQ(failure, "");
    for (const std::string& text : c.said) EXPECT_THAT(rescued, testing::HasSubstr(text));
    EXPECT_EQ(Listed(), c.listed) << rescued;
    failure.clear();
    Run([](Flash_Card& card) { Check_Card(card); }, &failure);
    EXPECT_EQ(failure, "");
  }

  // The whole header sector lost: the card looks unformatted, and the check's
  // hint says the way back for a card that is not new, the rescue, which
  // needs no header: it scans the card and rebuilds the header too.
  Bytes image = sound_;
  put(image, 0, Bytes(512, 0));
  files_.Add_File("card.img", image);
  std::string failure;
  Run([](Flash_Card& card) { Check_Card(card); }, &failure);
  EXPECT_THAT(failure,
              testing::EndsWith("if it is not new, run varnok with --rescue to rebuild it"));
  failure.clear();
  Run([](Flash_Card& card) { Run_Rescue(card, Rescue_Mode::kWrite); }, &failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(Listed(), last);
  Run([](Flash_Card& card) { Check_Card(card); }, &failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(*files_.Get_Bytes("card.img"), sound_);
}

// Thousands of findings: a screenful is shown, the rest counted in one line.
TEST(CheckReport, SummarisesAfterAScreenful) {
  Check_Report report;
  Captured_Output output;
  for (int i = 0; i < 30; ++i) {
    report.Add(i % 2 ? Finding_Severity::kFault : Finding_Severity::kCatalogue_Fault,
               "record " + std::to_string(i));
  }
  report.Add(Finding_Severity::kNote, "late");
  report.Finish();
  const std::string text = output.Text();
  EXPECT_THAT(text, testing::HasSubstr("fault: record 19\n"));
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("record 20")));
  EXPECT_THAT(text, testing::EndsWith("... and 11 more findings of the same kinds, not shown\n"));
  EXPECT_EQ(report.Get_Faults(), 30u);
  EXPECT_EQ(report.Get_Catalogue_Faults(), 15u);
  EXPECT_EQ(report.Get_Notes(), 1u);
}

}  // namespace
