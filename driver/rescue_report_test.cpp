/*
 * Compares the text of Rescue_Finding_Line with the full expected line for each kind of finding,
 * without a card or a rescue. Small helpers build the findings: Finding fills the plain numbers,
 * About adds an object, and Refused and Differing start from those two and set the one further
 * field their kinds need. The findings come out of a real Rescue_Findings collection, so its Add
 * and Add_About are exercised on the way.
 */
#include "driver/rescue_report.h"

#include <gtest/gtest.h>

namespace {

using Kind = Rescue_Finding_Kind;

// The address is set after the entry is made, as New_Entry is not given one. The size of 1000
// appears in no expected line; name, address and deleted flag are what the wording shows.
Catalogue_Entry Tool(const std::string& name, uint32_t address, bool deleted = false) {
  Catalogue_Entry tool = New_Entry(Object_Kind::kTool, 0, name, 1000);
  tool.Set_Card_Address(address);
  if (deleted) tool.Mark_Deleted();
  return tool;
}

// Adds one finding to a fresh collection, made without Show_Finding, and returns it by value
// because the collection ends with the call. Kinds that show only a number must pass both
// addresses first: (kind, 0, 0, 7) gives "from entry 7 on".
Rescue_Finding Finding(Kind kind, uint64_t from = 0, uint64_t to = 0, uint64_t number = 0) {
  Rescue_Findings findings;
  findings.Add(kind, from, to, number);
  return findings.All().back();
}

// For the kinds whose line names an object: it is a tool ZED at 0x1fc00 throughout, so their
// expected lines share "a tool named 'ZED' at 0001fc00".
Rescue_Finding About(Kind kind, uint64_t number = 0) {
  Rescue_Findings findings;
  findings.Add_About(kind, Tool("ZED", 0x1fc00), number);
  return findings.All().back();
}

Rescue_Finding Refused(Kind kind) {
  Rescue_Finding finding = Finding(kind);
  // Set by hand because Finding takes no problem, and the wording of these kinds dereferences it.
  // Entries 1 and 2 come back in the text as "entries 1 and 2 overlap on the card".
  finding.problem = Catalogue_Problem{Catalogue_Problem_Kind::kOverlap, 1, 2};
  return finding;
}

Rescue_Finding Differing(bool deleted) {
  Rescue_Finding finding = About(Kind::kRecords_Differ, 2);
  // The kept entry has another name than the object, BEE against ZED, so the line proves which
  // entry each part is taken from; with equal names a mix-up would pass unnoticed.
  finding.kept = Tool("BEE", 0x1fc00, deleted);
  return finding;
}

// Every kind of finding, as the user reads it.
TEST(RescueReport, WordsEachFindingAsOneLine) {
  // One row for each kind, and two for kRecords_Differ, whose line depends on the deleted flag.
  // Where a line shows several values they differ from one another, so that swapped fields change
  // the text: kSize_May_Be_Wrong has from 0x100000 and to 0x200000 and expects 00200000 first. A
  // new kind needs a row of its own here, since nothing checks that the table is complete.
  const struct {
    Rescue_Finding finding;
    const char* line;
  } cases[] = {
      {Finding(Kind::kDiscard_Durable),
       "A run with -f did not finish: its new objects are all on the card"},
      {Finding(Kind::kDiscard_Writing_Data, 0x1e000, 0x20000),
       "A run with -f did not finish: it was writing its new objects over the old ones from "
       "0001e000 to 00020000"},
      {Finding(Kind::kDiscard_Writing_Headers),
       "A run with -f did not finish: it was writing its new objects' headers"},
      {Finding(Kind::kJournal_Marked, 0x800),
       "A write-back did not finish: its journal lies at 00000800"},
      {Finding(Kind::kObject_Header_Marked, 0x1ea00),
       "A write-back did not finish: the header marks the object header at 0001ea00"},
      {Finding(Kind::kNo_Entries, 0x100000),
       "The card lists no objects: looking for objects below 00100000"},
      {Finding(Kind::kImplausible_Empty_Header, 0x100),
       "The header lists no objects, with a free pointer of 00000100 that no card has: looking "
       "for objects everywhere"},
      {Refused(Kind::kCatalogue_Refused),
       "The catalogue does not load: Flash card catalogue entries 1 and 2 overlap on the card"},
      {Finding(Kind::kRecords_Unreadable, 0, 0, 7),
       "The catalogue does not load: the catalogue records from entry 7 on cannot be read"},
      {Finding(Kind::kLoads_Soundly), "The catalogue loads soundly: nothing to rescue"},
      {Finding(Kind::kHeader_Unsigned),
       "The global header has a wrong signature: the card is rebuilt from what it holds"},
      {Finding(Kind::kHeader_Unreadable),
       "The global header cannot be read: the card is rebuilt from what it holds"},
      {Finding(Kind::kNot_Whole_At_Top, 0x100000),
       "The objects its old records name do not end at 00100000 without others between, as on a "
       "card emptied by -f: the header may come from a format over the card"},
      {Finding(Kind::kJournal_Unwhole),
       "Its records are not whole: the catalogue is rebuilt from the object headers"},
      {Refused(Kind::kJournal_Unsound),
       "Its catalogue is not sound (Flash card catalogue entries 1 and 2 overlap on the card): "
       "the catalogue is rebuilt from the object headers"},
      {Finding(Kind::kJournal_Completes), "Its catalogue completes the write-back"},
      {Finding(Kind::kRecord_Overwritten, 0, 0, 4),
       "note: catalogue record 4 was overwritten by the run: its object is left out"},
      {About(Kind::kObject_Overwritten),
       "note: a tool named 'ZED' at 0001fc00 was overwritten by the run: it is left out"},
      {Finding(Kind::kNo_New_Object_Landed),
       "None of its new objects reached the card: the old catalogue is listed again"},
      {Finding(Kind::kScanning, 0x200, 0x20000),
       "Scanning the card from 00000200 to 00020000 for object headers"},
      {Finding(Kind::kObjects_Below_Marker, 0x1000),
       "The header lists no objects, but its old records name objects below its free pointer "
       "00001000, as no write-back leaves: the header may come from a format over the card"},
      {Finding(Kind::kScanning_Card, 0x20000, 0x200),
       "Scanning the whole card from its top at 00020000 down to 00000200 for object headers and "
       "catalogue records"},
      {Finding(Kind::kUnaccounted, 0x1ea00, 0x1f000),
       "note: nothing found describes the card from 0001ea00 to 0001f000: an object there may "
       "be lost"},
      {Finding(Kind::kSize_May_Be_Wrong, 0x100000, 0x200000),
       "note: the objects end at 00200000, not at 00100000 where the header puts the top of the "
       "area: the card may have been formatted with a wrong size (-s)"},
      {Finding(Kind::kObjects_Found, 0x1ea00, 0x20000, 3),
       "Object headers found: 3 objects from 0001ea00 to 00020000"},
      {Finding(Kind::kNothing_Whole),
       "No objects found that its old records name, whole up to there: nothing to rescue"},
      {About(Kind::kRecord_Not_Found, 12),
       "note: catalogue record 12 names a tool named 'ZED' at 0001fc00, which is not found on "
       "the card: it is left out"},
      {About(Kind::kHeader_Missing),
       "note: a tool named 'ZED' at 0001fc00 has no object header: it is rewritten from its "
       "catalogue record"},
      {Finding(Kind::kNamed_By_Change_Note),
       "The object headers and the changes noted in the header name the catalogue"},
      {About(Kind::kName_Not_Restored),
       "note: no catalogue record survives for a tool named 'ZED' at 0001fc00: its name and "
       "deleted flag are restored as they were when it was added, and may not be the card's"},
      {About(Kind::kNamed_From_Header),
       "note: no catalogue record names a tool named 'ZED' at 0001fc00: it is named from its "
       "object header"},
      {Differing(false),
       "note: 2 catalogue records name a tool named 'ZED' at 0001fc00 differently: kept a tool "
       "named 'BEE'"},
      {Differing(true),
       "note: 2 catalogue records name a tool named 'ZED' at 0001fc00 differently: kept a tool "
       "named 'BEE' (deleted)"},
  };
  // EXPECT_EQ carries on after a mismatch, so one run shows every wrong line. Its message prints
  // both texts but not the kind, which has to be recognised from the wording. The std::string on
  // the left makes this a comparison of characters, not of pointers.
  for (const auto& c : cases) EXPECT_EQ(Rescue_Finding_Line(c.finding), c.line);
}

}  // namespace
