// What the rescue (card/rescue.h) finds on a card, one finding for each thing
// it has to tell, in the order it comes upon them: which rescue the card's
// state calls for, and what that rescue keeps, restores, names from object
// headers and leaves out, and why. The rescue only finds; the driver words
// every finding (driver/rescue_report.h), and tests look at the findings.
//
// Rescue_Findings hands each finding, as it is added, to the watcher it was
// made with: a report shows it at once, before the rescue goes on, since a
// scan of the card can take long and a failure can end the rescue midway. It
// keeps them all too, in order.
#ifndef CARD_RESCUE_FINDINGS_H_
#define CARD_RESCUE_FINDINGS_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/catalogue_rules.h"

// Each kind says which of the finding's fields it fills.
enum class Rescue_Finding_Kind {
  // Which rescue the card's state calls for:
  kDiscard_Durable,           // a run with -f cut short with its new objects all on the card
  kDiscard_Writing_Data,      // ... while it wrote its new objects over the old ones, [from, to)
  kDiscard_Writing_Headers,   // ... while it wrote its new objects' tagged headers
  kJournal_Marked,            // a write-back cut short, its journal at `from`
  kObject_Header_Marked,      // a write-back cut short, the marker at the object header `from`
  kNo_Entries,                // a header of no entries: objects looked for below `from`
  kImplausible_Empty_Header,  // no entries and a free pointer `from` that no card has
  kCatalogue_Refused,         // the catalogue does not load, for `problem`
  kRecords_Unreadable,        // ... for its records from entry `number` on cannot be read
  kLoads_Soundly,             // nothing to rescue
  kHeader_Unsigned,           // the header sector lacks the signature: it is lost
  kHeader_Unreadable,         // the header sector cannot be read
  kNot_Whole_At_Top,          // no entries, but no chain of recorded objects ends at `from`
  kObjects_Below_Marker,      // a marker's free pointer `from`, with recorded objects below it
  // Completing a write-back from its journal:
  kJournal_Unwhole,    // the journal's records are not whole
  kJournal_Unsound,    // the journal's catalogue is refused, for `problem`
  kJournal_Completes,  // the journal's catalogue is written
  // Undoing a run with -f cut short:
  kRecord_Overwritten,    // the run wrote over catalogue record `number`: its object is left out
  kObject_Overwritten,    // the run wrote over `object`, which is left out
  kNo_New_Object_Landed,  // the old catalogue is listed again whole
  // Objects found by their headers:
  kScanning,           // the card is scanned for object headers in [from, to)
  kScanning_Card,      // the whole card is scanned, from its top `from` down to `to`
  kUnaccounted,        // nothing found describes [from, to), between objects found
  kSize_May_Be_Wrong,  // the objects end at `to`, not at the formatted top `from`
  kObjects_Found,      // `number` objects found from `from` to `to`
  kNothing_Whole,      // no chain the old records name reaches the old end: nothing to rescue
  kRecord_Not_Found,   // record `number` names `object`, not found on the card: left out
  kHeader_Missing,     // `object` has no header: it is written again from its record
  // Naming the objects found:
  kNamed_By_Change_Note,  // the headers and the marker's changes note name the catalogue
  kName_Not_Restored,     // no record survives for `object`: named as it was added
  kNamed_From_Header,     // no record names `object`: named from its header
  kRecords_Differ,        // `number` records name `object` differently; `kept` is kept
};

struct Rescue_Finding {
  Rescue_Finding_Kind kind = Rescue_Finding_Kind::kLoads_Soundly;
  uint64_t from = 0;    // a card address
  uint64_t to = 0;      // the end of a stretch of the card
  uint64_t number = 0;  // a count, or a record's position in the catalogue's place
  // The object or record the finding is about, as its header or record has it.
  std::optional<Catalogue_Entry> object;
  std::optional<Catalogue_Entry> kept;
  std::optional<Catalogue_Problem> problem;
};

class Rescue_Findings {
 public:
  using Watcher = std::function<void(const Rescue_Finding&)>;

  Rescue_Findings() = default;
  explicit Rescue_Findings(Watcher watcher) : watcher_(std::move(watcher)) {}

  void Add(Rescue_Finding finding);
  void Add(Rescue_Finding_Kind kind, uint64_t from = 0, uint64_t to = 0, uint64_t number = 0);
  // A finding about `object` (copied), with `number` where its kind has one.
  void Add_About(Rescue_Finding_Kind kind, const Catalogue_Entry& object, uint64_t number = 0);

  const std::vector<Rescue_Finding>& All() const { return findings_; }

 private:
  Watcher watcher_;
  std::vector<Rescue_Finding> findings_;
};

#endif  // CARD_RESCUE_FINDINGS_H_
