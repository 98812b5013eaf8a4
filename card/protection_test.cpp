/*
 * Checks both functions of the protection choice on hand-written facts, with no card involved. One
 * test runs a table through Choose_Protection and compares both fields of the result; the other
 * calls Needs_Marker_Note directly. The facts are filled by position, so reordering the members of
 * Protection_Facts would change what the rows mean.
 */
#include "card/protection.h"

#include <gtest/gtest.h>

namespace {

// Every case of the choice, as the table in the header reads.
TEST(Protection, IsChosenAsTheTableSays) {
  struct Case {
    const char* what;
    Protection_Facts facts;
    Protection protection;
    bool mark_first;
  };
  // card marked, journal fits, sector fits, object header, note fits, marker at journal
  const Case cases[] = {
      {"marked by a discard", {true, true, true, true, true, true}, Protection::kMarked, false},
      {"room for the journal",
       {false, true, true, false, false, false},
       Protection::kJournal,
       false},
      {"journal where the marker points",
       {false, true, true, true, false, true},
       Protection::kJournal,
       true},
      {"journal where the marker points, no object header",
       {false, true, true, false, false, true},
       Protection::kJournal,
       false},
      {"one spare sector",
       {false, false, true, true, true, false},
       Protection::kJournal_Sector,
       false},
      {"one spare sector where the marker points",
       {false, false, true, true, true, true},
       Protection::kJournal_Sector,
       true},
      {"no room", {false, false, false, true, true, true}, Protection::kObject_Header, false},
      {"the note does not fit",
       {false, false, true, true, false, false},
       Protection::kUnprotected,
       false},
      {"another tool's objects",
       {false, false, true, false, true, false},
       Protection::kUnprotected,
       false},
  };
  for (const Case& c : cases) {
    const Protection_Choice choice = Choose_Protection(c.facts);
    // EXPECT carries on after a failure, so one run reports every wrong row, named by `what`.
    EXPECT_EQ(choice.protection, c.protection) << c.what;
    EXPECT_EQ(choice.mark_object_header_first, c.mark_first) << c.what;
  }
}

// The changes note is asked for only where the choice turns on it.
TEST(Protection, AsksForTheNoteOnlyWithoutRoomForTheJournal) {
  // Each of the three false cases breaks just one condition: the card is marked, the journal fits,
  // or no object header marks. Dropping a term from the function would therefore fail one of them.
  EXPECT_FALSE(Needs_Marker_Note({true, false, false, true, false, false}));
  EXPECT_FALSE(Needs_Marker_Note({false, true, true, true, false, false}));
  EXPECT_FALSE(Needs_Marker_Note({false, false, true, false, false, false}));
  // The two true cases differ only in journal_sector_fits, which must not sway the answer.
  EXPECT_TRUE(Needs_Marker_Note({false, false, true, true, false, false}));
  EXPECT_TRUE(Needs_Marker_Note({false, false, false, true, false, false}));
}

}  // namespace
