#include "card/catalogue_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Kind = Catalogue_Problem_Kind;
using Entries = std::vector<Catalogue_Entry>;

Catalogue_Entry Tool(uint32_t address, uint32_t size) {
  Catalogue_Entry entry = New_Entry(Object_Kind::kTool, 0, "T", size);
  entry.Set_Card_Address(address);
  return entry;
}

std::vector<Kind> Kinds(const std::vector<Catalogue_Problem>& problems) {
  std::vector<Kind> kinds;
  for (const Catalogue_Problem& problem : problems) kinds.push_back(problem.kind);
  return kinds;
}

TEST(CatalogueRules, ASoundCatalogueHasNoProblems) {
  Entries entries;
  entries.push_back(Tool(0x1000, 1000));  // header 0xE00, room to 0x1400
  entries.push_back(Tool(0x1600, 0));     // header 0x1400, no room
  const Catalogue_Validation validation = Validate_Catalogue({2, 0xE00, 0x1600}, entries);
  EXPECT_TRUE(validation.problems.empty());
  EXPECT_EQ(validation.objects_start, 0xE00u);
  EXPECT_EQ(validation.objects_size, 0x800u);
}

// The header's values are judged before a record is read; a header of no
// entries keeps its free pointer above the catalogue's address.
TEST(CatalogueRules, TheHeaderValuesBoundTheCatalogue) {
  struct Case {
    Header_Values header;
    std::vector<Kind> expected;
  };
  const Case cases[] = {
      {{10, 0x1000, 0x2000}, {}},
      {{0, 0x2000, 0x2000}, {}},
      {{0, 0, 0x2000}, {Kind::kPast_Free_Pointer}},
      {{100, 0x1000, 0x2000}, {Kind::kPast_Free_Pointer}},
      {{8, 0xFFFFFC00, std::nullopt}, {Kind::kNo_Room_For_Headers}},
      {{8, 0x1000, 0x1100}, {Kind::kFree_Pointer_Off_Card}},
      {{0x01000000, 0x00800000, 0x10000},
       {Kind::kPast_Free_Pointer, Kind::kNo_Room_For_Headers, Kind::kFree_Pointer_Off_Card}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kinds(Header_Value_Problems(c.header)), c.expected)
        << c.header.entry_count << " " << c.header.free_pointer;
  }
}

// Only the records that can lie below the free pointer and on the device are
// read, whatever the count claims.
TEST(CatalogueRules, TheReadableRecordsAreBoundedByTheFreePointerAndTheDevice) {
  struct Case {
    Header_Values header;
    uint64_t readable;
  };
  const Case cases[] = {
      {{10, 0x1000, 0x2000}, 10},
      {{100, 0x1000, 0x2000}, (0x1000 - 512) / 64},
      {{100, 0x100000, 0x300}, 4},
      {{100, 0x100, 0x2000}, 0},
      {{100, 0x1000, 0x100}, 0},
      {{0xFFFFFFFF, 0xFFFFFE00, std::nullopt}, (0xFFFFFE00 - 512) / 64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Readable_Records(c.header), c.readable)
        << c.header.entry_count << " " << c.header.free_pointer;
  }
  EXPECT_EQ(Records_Below(512 + 64 * 3 + 63), 3u);
}

// A header of no entries lost its count when a record of the first sector
// names an object at or above the free pointer whose header is on the card;
// one below it (the old objects a -f leaves behind) says nothing.
TEST(CatalogueRules, AnEmptyHeaderLostItsCountWhereItsObjectsStillLie) {
  Entries first_sector;
  first_sector.push_back(Tool(0xF000, 512));   // below the free pointer
  first_sector.push_back(Tool(0x10200, 512));  // above, but without its header
  first_sector.push_back(Tool(0x10400, 512));  // header at 0x10200, above
  first_sector.push_back(Tool(0x10800, 512));
  std::vector<uint32_t> asked;
  const auto has_header = [&](const Catalogue_Entry& record) {
    asked.push_back(record.Get_Card_Address());
    return record.Get_Card_Address() != 0x10200;
  };
  const std::optional<Catalogue_Problem> lost =
      Lost_Count_Problem({0, 0x10000, 0x20000}, first_sector, has_header);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->kind, Kind::kCount_Lost);
  EXPECT_EQ(lost->entry, 2u);
  EXPECT_EQ(asked, std::vector<uint32_t>({0x10200, 0x10400}));  // no more than it must
  EXPECT_FALSE(Lost_Count_Problem({0, 0x20000, 0x20000}, first_sector, has_header));
}

// Loading refuses every problem but a cut-off, with the message and hint of
// the kind.
TEST(CatalogueRules, LoadingRefusesWithOneMessageAKind) {
  const Catalogue_Problem cut_off{Kind::kCut_Off, 1};
  const Catalogue_Problem overlap{Kind::kOverlap, 1, 4};
  const Catalogue_Problem off_card{Kind::kOff_Card, 3};
  const Catalogue_Problem past{Kind::kPast_Free_Pointer};
  EXPECT_FALSE(Refuses_Loading(cut_off));
  const std::vector<Catalogue_Problem> harmless = {cut_off};
  EXPECT_EQ(First_Refused(harmless), nullptr);
  const std::vector<Catalogue_Problem> problems = {cut_off, overlap, past};
  EXPECT_EQ(First_Refused(problems), &problems[1]);
  EXPECT_EQ(Refusal_Message(overlap), "Flash card catalogue entries 1 and 4 overlap on the card");
  EXPECT_EQ(Refusal_Message(off_card),
            "Flash card catalogue entry 3 lies beyond the end of the card area");
  EXPECT_EQ(Refusal_Message(past), "Flash card catalogue is inconsistent with free pointer");
  EXPECT_THAT(Refusal_Hint(overlap), testing::HasSubstr("every overlap"));
  EXPECT_THAT(Refusal_Hint(past), testing::HasSubstr("--rescue"));
}

// Where loading stops at the first problem, the validation finds them all,
// each entry's own first, in catalogue order, then the overlaps, then the
// free pointer; an object inside a large one is found, not only its
// neighbour.
TEST(CatalogueRules, FindsEveryProblemOfTheObjectsInItsOrder) {
  Entries entries;
  entries.push_back(Tool(0x10000, 0x8000));     // 0: header 0xFE00 to 0x18000, cut off at 0x14000
  entries.push_back(Tool(0x11000, 512));        // 1: inside entry 0
  entries.push_back(Tool(0x12000, 512));        // 2: inside entry 0 too
  entries.push_back(Tool(0x400, 512));          // 3: below a catalogue ending at 0x380
  entries.push_back(Tool(0x20000, 512));        // 4: off the card
  entries.push_back(Tool(0xFFFFFE00, 0x1000));  // 5: beyond the area, off the card
  const Catalogue_Validation validation = Validate_Catalogue({6, 0xFE00, 0x14000}, entries);
  const std::vector<Catalogue_Problem>& problems = validation.problems;
  EXPECT_EQ(Kinds(problems),
            std::vector<Kind>({Kind::kCut_Off, Kind::kBelow_Catalogue, Kind::kOff_Card,
                               Kind::kBeyond_Area, Kind::kOff_Card, Kind::kOverlap, Kind::kOverlap,
                               Kind::kNot_At_Free_Pointer}));
  EXPECT_EQ(problems[0].entry, 0u);
  EXPECT_EQ(problems[2].entry, 4u);
  EXPECT_EQ(problems[5].entry, 0u);
  EXPECT_EQ(problems[5].other, 1u);
  EXPECT_EQ(problems[6].other, 2u);
  EXPECT_EQ(validation.objects_start, 0x200u);  // the header of entry 3
  // Without a known device length nothing is off the card; a free pointer at
  // the lowest object, below the catalogue's end, is a problem of the header.
  EXPECT_EQ(Kinds(Validate_Catalogue({6, 0x200, std::nullopt}, entries).problems),
            std::vector<Kind>({Kind::kPast_Free_Pointer, Kind::kBelow_Catalogue, Kind::kBeyond_Area,
                               Kind::kOverlap, Kind::kOverlap}));
}

}  // namespace
