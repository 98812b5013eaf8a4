#include "card/reclaim.h"

#include <gtest/gtest.h>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_rules.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/whole_runs.h"

namespace {

// Each case deletes some of a card of ten objects (tools T<i> of 300 + 97 i
// bytes, the fifth and tenth files F4 and F9; T0 at the top), then plans.
TEST(ReclaimPlan, MovesTheLiveObjectsBelowTheHighestHoleAndGainsTheDeletedRoom) {
  const struct {
    std::vector<std::string> deletes;
    size_t moves;
  } cases[] = {
      {{}, 0},
      {{"DELETE TOOL T0"}, 9},
      {{"DELETE TOOL T5"}, 4},
      {{"DELETE FILE F9"}, 0},  // the lowest: only the free pointer rises
      {{"DELETE TOOL T1", "DELETE FILE F4", "DELETE TOOL T6"}, 6},
  };
  for (const auto& c : cases) {
    Memory_File_System files;
    files.Add_File("card.img", Card_After(Old_Card(10), c.deletes));
    Flash_Card card(files, "card.img", 0, 0);
    Flash_Card_Header header(card);
    const Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address,
                                         header.Get_Entry_Count());
    const Reclaim_Plan plan = Plan_Reclaim(catalogue);
    const std::string name = c.deletes.empty() ? "nothing deleted" : c.deletes[0];
    EXPECT_EQ(plan.moves.size(), c.moves) << name;
    EXPECT_EQ(plan.dropped.size(), c.deletes.size()) << name;
    EXPECT_EQ(plan.kept.size(), 10 - c.deletes.size()) << name;
    uint64_t deleted_room = 0;
    for (const Catalogue_Entry& entry : plan.dropped) {
      deleted_room += kObject_Header_Size + entry.Get_Allocated_Size() + kEntry_Record_Size;
    }
    EXPECT_EQ(plan.gained, deleted_room) << name;
    EXPECT_EQ(plan.Is_Empty(), c.deletes.empty()) << name;
    EXPECT_FALSE(Journal_Shortfall(catalogue, plan).has_value()) << name;

    // Carried out, the card loads with the live objects where the plan put them.
    card.Open_For_Writing();
    Reclaim(card, header, catalogue, plan);
    Flash_Card_Header after_header(card);
    const Flash_Card_Catalogue after(card, after_header, kCatalogue_Address,
                                     after_header.Get_Entry_Count());
    EXPECT_EQ(after.Get_Entry_Count(), plan.kept.size()) << name;
    EXPECT_EQ(after.Get_Free_Pointer(), plan.free_pointer) << name;
    for (const Catalogue_Entry& kept : plan.kept) {
      EXPECT_NE(after.Find_First([&](const Catalogue_Entry& e) { return e == kept; }), nullptr)
          << name << ": " << kept.Get_Name();
    }
  }
}

}  // namespace
