/*
 * Turns what a rescue finds into lines of text and carries the rescue through to its writes.
 * Run_Rescue gives Show_Finding to a Rescue_Findings collection and passes that to Plan_Rescue, so
 * the planning reports through a callback and the wording stays here. The plan it gets back then
 * steers the rest: whether anything is written at all, what is shown first, and which write steps
 * follow. Object headers are rewritten before the catalogue step, and a dry run leaves before
 * both.
 */
#include "driver/rescue_report.h"

#include <iostream>

#include "base/stage.h"
#include "card/card_header.h"
#include "card/catalogue_report.h"
#include "card/describe.h"
#include "card/rescue.h"
#include "card/rescue_apply.h"
#include "support/hex_text.h"

namespace {

using quelbrin::Hex8;

// The object a finding is about, and where it lies.
std::string Where(const Rescue_Finding& finding) {
  // Reads finding.object unchecked, so only kinds that are recorded with an object may be worded
  // through here. A tool ZED at 0x1fc00 gives "a tool named 'ZED' at 0001fc00".
  return Describe_Kind(*finding.object, Kind_Text::kPhrase) + " at " +
         Hex8(finding.object->Get_Card_Address());
}

void Show_Finding(const Rescue_Finding& finding) {
  std::cout << Rescue_Finding_Line(finding) << "\n";
  // A scan of the card may take long: the line says why before it begins.
  if (finding.kind == Rescue_Finding_Kind::kScanning ||
      finding.kind == Rescue_Finding_Kind::kScanning_Card) {
    std::cout.flush();
  }
}

}  // namespace

// Chooses the wording by kind alone, and the kind also settles which fields are read: from, to and
// number are plain values, while object, kept and problem are dereferenced without a check and
// must be filled for the kinds that use them. It prints nothing itself, so the text can be
// compared without a card.
std::string Rescue_Finding_Line(const Rescue_Finding& f) {
  using Kind = Rescue_Finding_Kind;
  const std::string count = std::to_string(f.number);
  // These openings and the ending below are shared by several kinds, so a change to one alters the
  // line of each kind that uses it.
  const std::string discard = "A run with -f did not finish: ";
  const std::string unfinished = "A write-back did not finish: ";
  const std::string refused = "The catalogue does not load: ";
  const std::string from_headers = ": the catalogue is rebuilt from the object headers";
  switch (f.kind) {
    case Kind::kDiscard_Durable:
      return discard + "its new objects are all on the card";
    case Kind::kDiscard_Writing_Data:
      return discard + "it was writing its new objects over the old ones from " + Hex8(f.from) +
             " to " + Hex8(f.to);
    case Kind::kDiscard_Writing_Headers:
      return discard + "it was writing its new objects' headers";
    case Kind::kJournal_Marked:
      return unfinished + "its journal lies at " + Hex8(f.from);
    case Kind::kObject_Header_Marked:
      return unfinished + "the header marks the object header at " + Hex8(f.from);
    case Kind::kNo_Entries:
      return "The card lists no objects: looking for objects below " + Hex8(f.from);
    case Kind::kImplausible_Empty_Header:
      return "The header lists no objects, with a free pointer of " + Hex8(f.from) +
             " that no card has: looking for objects everywhere";
    case Kind::kCatalogue_Refused:
      return refused + Refusal_Message(*f.problem);
    case Kind::kRecords_Unreadable:
      return refused + "the catalogue records from entry " + count + " on cannot be read";
    case Kind::kLoads_Soundly:
      return "The catalogue loads soundly: nothing to rescue";
    case Kind::kHeader_Unsigned:
      return "The global header has a wrong signature: the card is rebuilt from what it holds";
    case Kind::kHeader_Unreadable:
      return "The global header cannot be read: the card is rebuilt from what it holds";
    case Kind::kNot_Whole_At_Top:
      return "The objects its old records name do not end at " + Hex8(f.from) +
             " without others between, as on a card emptied by -f: the header may come from a "
             "format over the card";
    case Kind::kJournal_Unwhole:
      return "Its records are not whole" + from_headers;
    case Kind::kJournal_Unsound:
      return "Its catalogue is not sound (" + Refusal_Message(*f.problem) + ")" + from_headers;
    case Kind::kJournal_Completes:
      return "Its catalogue completes the write-back";
    case Kind::kRecord_Overwritten:
      return "note: catalogue record " + count +
             " was overwritten by the run: its object is left out";
    case Kind::kObject_Overwritten:
      return "note: " + Where(f) + " was overwritten by the run: it is left out";
    case Kind::kNo_New_Object_Landed:
      return "None of its new objects reached the card: the old catalogue is listed again";
    case Kind::kScanning:
      return "Scanning the card from " + Hex8(f.from) + " to " + Hex8(f.to) + " for object headers";
    case Kind::kObjects_Below_Marker:
      return "The header lists no objects, but its old records name objects below its free "
             "pointer " +
             Hex8(f.from) +
             ", as no write-back leaves: the header may come from a format over "
             "the card";
    // Here from is the upper address and to the lower, the reverse of kScanning: 0x20000 and 0x200
    // read "from its top at 00020000 down to 00000200".
    case Kind::kScanning_Card:
      return "Scanning the whole card from its top at " + Hex8(f.from) + " down to " + Hex8(f.to) +
             " for object headers and catalogue records";
    case Kind::kUnaccounted:
      return "note: nothing found describes the card from " + Hex8(f.from) + " to " + Hex8(f.to) +
             ": an object there may be lost";
    // The two addresses appear in swapped order: to is where the objects end, from is the top the
    // header gives. With from 0x100000 and to 0x200000 the line says they end at 00200000, not at
    // 00100000.
    case Kind::kSize_May_Be_Wrong:
      return "note: the objects end at " + Hex8(f.to) + ", not at " + Hex8(f.from) +
             " where the header puts the top of the area: the card may have been formatted "
             "with a wrong size (-s)";
    case Kind::kObjects_Found:
      return "Object headers found: " + count + " objects from " + Hex8(f.from) + " to " +
             Hex8(f.to);
    case Kind::kNothing_Whole:
      return "No objects found that its old records name, whole up to there: nothing to rescue";
    case Kind::kRecord_Not_Found:
      return "note: catalogue record " + count + " names " + Where(f) +
             ", which is not found on the card: it is left out";
    case Kind::kHeader_Missing:
      return "note: " + Where(f) +
             " has no object header: it is rewritten from its catalogue record";
    case Kind::kNamed_By_Change_Note:
      return "The object headers and the changes noted in the header name the catalogue";
    case Kind::kName_Not_Restored:
      return "note: no catalogue record survives for " + Where(f) +
             ": its name and deleted flag are restored as they were when it was added, and may "
             "not be the card's";
    case Kind::kNamed_From_Header:
      return "note: no catalogue record names " + Where(f) + ": it is named from its object header";
    // Two entries meet in this line: object supplies the address the records disagree about, kept
    // the entry that was chosen, whose deleted flag adds the suffix.
    case Kind::kRecords_Differ:
      return "note: " + count + " catalogue records name " + Where(f) + " differently: kept " +
             Describe_Kind(*f.kept, Kind_Text::kPhrase) +
             (f.kept->Is_Deleted() ? " (deleted)" : "");
  }
  // Reached only by a value that no case names. Without a default label, a compiler's switch
  // warnings can point out a kind added to the enumeration but not worded here.
  return "";
}

void Run_Rescue(Flash_Card& card, Rescue_Mode mode) {
  // The rescue needs no header: a lost one is rebuilt too.
  Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size,
                           Lost_Header::kAccepted);
  Rescue_Findings findings(Show_Finding);
  Rescue_Plan plan;
  Show_Stage("Rescuing flash card catalogue", "Rescuing done",
             [&] { plan = Plan_Rescue(card, header, findings); });
  // With nothing to write the rescue ends here in either mode, so a dry run then shows its
  // findings without the "Nothing written" line.
  if (!Plan_Writes(plan)) return;
  if (plan.catalogue) {
    List_Catalogue(*plan.catalogue);
    std::cout << "\nRescued catalogue : " << plan.catalogue->Get_Entry_Count()
              << " entries, free pointer " << Hex8(plan.catalogue->Get_Objects_Start()) << "\n";
  } else {
    // The count is shown only when the plan has no catalogue; header rewrites that accompany a
    // catalogue are not counted on screen.
    std::cout << "\nObject headers to rewrite : " << plan.header_rewrites.size() << "\n";
  }
  // This return must stay ahead of both write steps: Run_Card opens the card for writing only when
  // the run is not dry.
  if (mode == Rescue_Mode::kDry_Run) {
    std::cout << "Nothing written (dry run)\n";
    return;
  }
  // A failure thrown while the headers are rewritten also skips the catalogue step below.
  if (!plan.header_rewrites.empty()) {
    Show_Stage("Rewriting object headers", "Rewriting done",
               [&] { Rewrite_Lost_Headers(card, plan); });
  }
  // Called for a plan without a catalogue too. Show_Stage goes along as an argument, so the step
  // in card/ can report stages without depending on the driver.
  Write_Rescued_Catalogue(card, header, plan, Show_Stage);
}
