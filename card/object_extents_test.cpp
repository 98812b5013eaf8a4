#include "card/object_extents.h"

#include <gtest/gtest.h>

namespace {

using Kind = Extent_Problem_Kind;

std::unique_ptr<Catalogue_Entry> Tool(uint32_t address, uint32_t size) {
  std::unique_ptr<Catalogue_Entry> entry = New_Entry(Object_Kind::kTool, 0, "T", size);
  entry->Set_Card_Address(address);
  return entry;
}

std::vector<Kind> Kinds(const Object_Survey& survey) {
  std::vector<Kind> kinds;
  for (const Extent_Problem& problem : survey.problems) kinds.push_back(problem.kind);
  return kinds;
}

TEST(ObjectSurvey, ASoundCatalogueHasNoProblems) {
  std::vector<std::unique_ptr<Catalogue_Entry>> entries;
  entries.push_back(Tool(0x1000, 1000));  // header 0xE00, room to 0x1400
  entries.push_back(Tool(0x1600, 0));     // header 0x1400, no room
  const Object_Survey survey = Survey_Objects(entries, 640, 0xE00, 0x1600);
  EXPECT_TRUE(survey.problems.empty());
  EXPECT_EQ(survey.start, 0xE00u);
  EXPECT_EQ(survey.size, 0x800u);
}

// Where loading stops at the first problem, the survey finds them all, each
// entry's own first, in catalogue order, then the overlaps, then the free
// pointer; an object inside a large one is found, not only its neighbour.
TEST(ObjectSurvey, FindsEveryProblemInItsOrder) {
  std::vector<std::unique_ptr<Catalogue_Entry>> entries;
  entries.push_back(Tool(0x10000, 0x8000));     // 0: header 0xFE00 to 0x18000, cut off at 0x14000
  entries.push_back(Tool(0x11000, 512));        // 1: inside entry 0
  entries.push_back(Tool(0x12000, 512));        // 2: inside entry 0 too
  entries.push_back(Tool(0x400, 512));          // 3: below a catalogue ending at 0x300
  entries.push_back(Tool(0x20000, 512));        // 4: off the card
  entries.push_back(Tool(0xFFFFFE00, 0x1000));  // 5: beyond the area, off the card
  const Object_Survey survey = Survey_Objects(entries, 0x300, 0xFE00, 0x14000);
  EXPECT_EQ(Kinds(survey),
            std::vector<Kind>({Kind::kCut_Off, Kind::kBelow_Catalogue, Kind::kOff_Card,
                               Kind::kBeyond_Area, Kind::kOff_Card, Kind::kOverlap, Kind::kOverlap,
                               Kind::kNot_At_Free_Pointer}));
  EXPECT_EQ(survey.problems[0].entry, 0u);
  EXPECT_EQ(survey.problems[2].entry, 4u);
  EXPECT_EQ(survey.problems[5].entry, 0u);
  EXPECT_EQ(survey.problems[5].other, 1u);
  EXPECT_EQ(survey.problems[6].other, 2u);
  EXPECT_EQ(survey.start, 0x200u);  // the header of entry 3
  // Without a known device length nothing is off the card.
  EXPECT_EQ(Survey_Objects(entries, 0x300, 0x200, std::nullopt).problems.size(), 4u);
}

}  // namespace
