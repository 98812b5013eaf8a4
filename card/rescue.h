// The rescue (--rescue): a consistent catalogue and header rebuilt from what
// the card itself still holds, for a card whose write-back was interrupted,
// whose catalogue does not load, or which was emptied by a mistaken -f.
//
// Planning reads the card only. It picks one rescue by the card's state and
// what each trusts, newest first:
//
//   1. A discard note on the card's marker: a run with -f cut short
//      (card/rescue_discard.h).
//   2. The journal that the marker points at (card/rescue_journal.h).
//   3. The object headers, one chain of them (card/rescue_chain.h): from the
//      journal's free pointer, the marker's object header, or, on a card with
//      no entries (a fresh one, or one after -f), only a chain of objects that
//      the old records name, ending exactly at the header's free pointer (the
//      end of the objects that -f forgot): once a new object has been written
//      over the old ones, -f cannot be undone, and the new objects of a run
//      cut short are not trusted either, since they were never synced (a sound
//      header may front missing data). Where the old records name objects
//      but no such chain ends there, the header is not one of -f but of a
//      format over the card, and the whole card is looked at (as in 4).
//   4. For damage the tool did not cause, a catalogue that does not load:
//      every object header and record at once (card/rescue_gather.h). Where
//      the header is lost (it cannot be read, or lacks the signature), or its
//      values are such as no card has, the whole card is scanned instead
//      (card/rescue_whole_card.h): no format comes first, and nothing the
//      header says narrows the search. The header is written afresh.
//   5. A card that loads soundly is left alone, but for object headers that
//      are lost, which are written again from their records.
//
// The objects found by their headers are named from the surviving records
// (card/rescue_naming.h). Everything the planning finds goes to `findings`
// as it is found (card/rescue_findings.h); the plan is what is to be written.
// A card that holds nothing to rebuild from is a fatal error.
//
// Applying the plan (card/rescue_apply.h) writes through the write-back, so
// that a rescue cut short can be rescued again; a dry run only plans.
#ifndef CARD_RESCUE_H_
#define CARD_RESCUE_H_

#include <memory>
#include <optional>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/flash_card.h"
#include "card/journal.h"
#include "card/rescue_findings.h"
#include "card/rescue_records.h"

struct Rescue_Plan {
  // The catalogue to write, in catalogue order; none when the card needs none.
  std::unique_ptr<Flash_Card_Catalogue> catalogue;
  // The journal that the card's marker points at, when it holds exactly that
  // catalogue: the write then replays it rather than writing a journal of
  // its own.
  std::optional<Journal> replay;
  // Objects whose header is missing, rewritten from their records before the
  // catalogue is written.
  Rescue_Entries header_rewrites;
};

// Whether the plan writes anything at all.
bool Plan_Writes(const Rescue_Plan& plan);

Rescue_Plan Plan_Rescue(Flash_Card& card, const Flash_Card_Header& header,
                        Rescue_Findings& findings);

#endif  // CARD_RESCUE_H_
