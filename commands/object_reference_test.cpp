/*
 * Checks how an object reference in a script line becomes a template entry, and how such a
 * template is then looked up in a catalogue. The first two tests feed one argument to
 * Read_Object_Reference and compare the fields of the result or the exact failure text. The last
 * changes catalogues on scratch card images at random and after each change compares Find_Entry
 * and Check_Name_Free with plain Find_First walks, for which Refers_To and Takes_Name are the
 * rule.
 */
#include "commands/object_reference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "card/card_header.h"
#include "card/flash_card.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

TEST(ObjectReference, BuildsSearchTemplates) {
  struct Case {
    Object_Kind kind;
    const char* text;
    uint8_t object_type;
    uint8_t subtype;
    const char* name;
  };
  // FS and UE numbers land in the subtype and leave the name empty, so "+3" gives subtype 3; the
  // other kinds keep their name in the case typed. kMedium gives kMedium_Any, where a named disc
  // or tape kind gives its own subtype.
  const Case cases[] = {
      {Object_Kind::kFS, "12", kType_FS, 12, ""},
      {Object_Kind::kUE, "+3", kType_UE, 3, ""},
      {Object_Kind::kTool, "Mon", kType_Tool, 0, "Mon"},
      {Object_Kind::kMedium, "games", kType_Medium, kMedium_Any, "games"},
      {Object_Kind::kDFS_Disc, "GAMES", kType_Medium, kMedium_DFS_Disc, "GAMES"},
      {Object_Kind::kADFS_Disc, "X", kType_Medium, kMedium_ADFS_Disc, "X"},
      {Object_Kind::kTape, "X", kType_Medium, kMedium_Tape, "X"},
      {Object_Kind::kTELFS_Disc, "X", kType_Medium, kMedium_TELFS_Disc, "X"},
      {Object_Kind::kFile, "NOTES", kType_File, 0, "NOTES"},
  };
  for (const Case& c : cases) {
    Script_Line line = Test_Line(c.text);
    Catalogue_Entry entry = Read_Object_Reference(line, c.kind);
    EXPECT_EQ(entry.Get_Object_Type(), c.object_type) << c.text;
    EXPECT_EQ(entry.Get_Subtype(), c.subtype) << c.text;
    EXPECT_EQ(entry.Get_Name(), c.name) << c.text;
    EXPECT_EQ(entry.Get_Size(), 0u);
    EXPECT_EQ(entry.Get_Card_Address(), 0u);
    EXPECT_EQ(entry.Get_Flags(), 0u);
  }
}

TEST(ObjectReferenceTest, ReadsNumbersAndNamesOfTheKind) {
  struct Case {
    Object_Kind kind;
    std::string text;
    const char* message;
  };
  // The lengths are one past each limit: 38 characters against 37 for a file, 49 against 48 for a
  // medium. 256 is likewise the first number too large for a UE.
  const Case cases[] = {
      {Object_Kind::kFS, "X", "FS number should be between 0 and 255"},
      {Object_Kind::kUE, "256", "UE number should be between 0 and 255"},
      {Object_Kind::kFile, std::string(38, 'F'), "object name is longer than 37 characters"},
      {Object_Kind::kMedium, std::string(49, 'M'), "object name is longer than 48 characters"},
      {Object_Kind::kTape, "", "expected object name, got ''"},
  };
  for (const Case& c : cases) {
    Script_Line line = Test_Line(c.text);
    EXPECT_THAT(Failure_Of([&] { Read_Object_Reference(line, c.kind); }),
                testing::Eq(Line_Failure(c.message)))
        << c.text;
  }
}

// The index behind Find_Entry and Check_Name_Free must give exactly what a
// walk over the catalogue in vector order gives, ties included: random runs of
// adds, deletes, renames and flushes over a few names that differ only in case,
// media of every kind sharing one name space, and FS and UE numbers.
TEST(ObjectReference, IndexedLookupsAnswerAsTheWalk) {
  const Object_Kind kinds[] = {
      Object_Kind::kFS,   Object_Kind::kTool,       Object_Kind::kDFS_Disc, Object_Kind::kADFS_Disc,
      Object_Kind::kTape, Object_Kind::kTELFS_Disc, Object_Kind::kUE,       Object_Kind::kFile};
  // '[' is 0x5B and '{' is 0x7B, the same 0x20 apart as 'A' and 'a', so case folding that only
  // masks that bit would wrongly take them for one name.
  const char* names[] = {"a", "A", "ab", "aB", "Ab", "b", "[", "{"};
  std::mt19937 random(20261215);
  auto pick = [&](uint32_t n) { return uint32_t(random() % n); };
  auto any_entry = [&](bool with_medium) {
    const Object_Kind kind =
        with_medium && pick(6) == 0 ? Object_Kind::kMedium : kinds[pick(std::size(kinds))];
    return New_Entry(kind, uint8_t(pick(3)), names[pick(std::size(names))], 0);
  };
  for (int round = 0; round < 40; ++round) {
    Scratch_Image image(0x1000000);
    image.Put_Header(0, 0, 0x1000000);
    Flash_Card card(Host_File_System(), image.Path(), 0, 0);
    Flash_Card_Header header(card);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, 0);
    std::vector<Catalogue_Entry*> added;
    for (int step = 0; step < 60; ++step) {
      const uint32_t action = pick(10);
      if (action < 5 || added.empty()) {
        // Nothing here checks the name first, so duplicates get in and make the ties. The pointer
        // is used again after later adds and sorts, so the catalogue must not move its entries.
        added.push_back(&catalogue.Add_Entry(any_entry(false)).entry);
      } else if (action < 7) {
        catalogue.Delete_Entry(*added[pick(uint32_t(added.size()))]);
      } else if (action < 9) {
        catalogue.Rename_Entry(*added[pick(uint32_t(added.size()))], names[pick(std::size(names))]);
      } else {
        catalogue.Sort();
      }
      const Script_Line line = Test_Line("X");
      for (int probe_count = 0; probe_count < 8; ++probe_count) {
        const Catalogue_Entry probe = any_entry(true);
        const Catalogue_Entry* walked = catalogue.Find_First(
            [&](const Catalogue_Entry& entry) { return Refers_To(probe, entry); });
        // Find_Entry fails instead of returning when nothing matches; `found` then stays null and
        // must equal a walk that found nothing.
        const Catalogue_Entry* found = nullptr;
        const std::string failure =
            Failure_Of([&] { found = &Find_Entry(catalogue, probe, line); });
        // Addresses are compared, not contents, so among equal entries the lookup must pick the
        // very one the walk meets first.
        EXPECT_EQ(found, walked) << failure;
        if (probe.Get_Object_Type() == kType_Medium && probe.Get_Subtype() == kMedium_Any) {
          continue;  // a new object is always of one kind
        }
        const bool taken = catalogue.Find_First([&](const Catalogue_Entry& entry) {
          return Takes_Name(entry, probe);
        }) != nullptr;
        // Failure_Of yields "(no failure)" when the call returns, so any other text counts as the
        // name being taken.
        EXPECT_EQ(Failure_Of([&] { Check_Name_Free(catalogue, probe, line); }) != "(no failure)",
                  taken);
      }
    }
  }
}

}  // namespace
