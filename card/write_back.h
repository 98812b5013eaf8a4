// The write-back: how a run's changes reach the card, in an order that lets a
// failure or a kill at any moment leave a card that the next run either uses
// as it is or knows to mend.
//
// A run writes in this order, each step ending with a sync:
//
//   1. The new objects, below the free pointer, where no listed object lies.
//   2. When the catalogue changed: the catalogue's records, as the one extent
//      of a card transaction (card/card_transaction.h) at card address 512,
//      whose journal goes in the free space the run leaves between the new
//      catalogue and the new free pointer; its commit is the final global
//      header. The journal's sectors get their former bytes back after it,
//      so that a finished run leaves no trace of the journal on the card.
//   3. When only the header changed: the final global header.
//
// So the card always holds one of three headers: the old one (the card lists
// its old contents), the marker (the next run refuses the card and names
// --rescue, which completes the write-back from the journal), or the new one
// (the new contents).
//
// When the free space cannot hold the journal's records, the journal sector
// alone marks the write-back, or where it cannot hold even that, the marker
// points at the lowest object header (card/protection.h); the marker then
// carries a changes note (card/change_note.h), with which the rescue names
// the objects from their headers exactly as the new catalogue does. A card
// without either room or object headers (written by another tool), or whose
// changes do not fit the note, has its catalogue written unprotected, with a
// warning. A run that changes only the header writes it once; a run that
// changes nothing writes nothing.
//
// A run with -f that writes new objects places them over the old ones, so it
// goes in stages that its discarded header records in a discard note
// (card/discard_note.h):
//
//   a. The discarded header (no entries, the free pointer at the end of the
//      old objects) with the note at stage 1: the old records stay on the
//      card behind it.
//   b. The new objects' headers alone, each tagged as this run's: until they
//      land, no old byte has changed, and where one lands, the rescue sees
//      which old object it hit.
//   c. The note at stage 2, then the new objects (data and untagged headers).
//   d. The note at stage 3: every new object is on the card.
//   e. The catalogue in place, through a transaction that the discard note
//      marks already, then the final header, which drops the note.
//
// The next run refuses a card with a note; the rescue (card/rescue.h) lists
// the old catalogue again at stage 1, without the objects a tagged header hit
// (all of it when none landed), and the old objects the new ones do not reach
// at stage 2; at stage 3 it lists the new catalogue.
//
// A failure on the way carries a hint that tells in which of those states it
// leaves the card and what mends it.
#ifndef CARD_WRITE_BACK_H_
#define CARD_WRITE_BACK_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "card/card_header.h"
#include "card/card_transaction.h"
#include "card/catalogue.h"
#include "card/change_note.h"
#include "card/discard_note.h"
#include "card/flash_card.h"
#include "card/journal.h"
#include "card/object_area.h"

// Whether the run keeps the old catalogue or was given -f, which discards it.
enum class Old_Catalogue { kKept, kDiscarded };

class Write_Back {
 public:
  // kDiscarded: the run was given -f, and the header already holds the
  // discard in memory. `frame` shows the flushes of the catalogue and the
  // header as stages of the run.
  Write_Back(Flash_Card& card, Flash_Card_Header& header, Old_Catalogue old_catalogue,
             Stage_Frame frame);

  Write_Back(const Write_Back&) = delete;
  Write_Back& operator=(const Write_Back&) = delete;

  // Stages a and b, once the new objects are placed in `catalogue` and known
  // to fit: nothing unless the run discards and will write objects.
  void Before_Objects(const Object_Area& after, const Flash_Card_Catalogue& catalogue);
  // Runs the executing phase; once the discard is on the card, a failure in
  // it says so.
  void Execute(const std::function<void()>& work);
  // Steps 1 to 3, with the progress lines of the catalogue and header
  // flushes where the catalogue and the header changed.
  void Commit(Flash_Card_Catalogue& catalogue, Object_Area& objects);
  // For the rescue that completes an interrupted write-back: replays
  // `journal`, at which the card's marker points and whose catalogue
  // Read_Journal_Catalogue gave, with the progress lines of a commit.
  void Complete(const Journal& journal);

 private:
  // Where a failure leaves the card, for its hint; in the catalogue's
  // phase, the transaction tells how far it came.
  enum class Phase {
    kDiscard,    // the discarded header, or a header changed alone
    kObjects,    // executing, or flushing the new objects
    kCatalogue,  // the transaction of the catalogue and the header
  };

  // The discard note at `stage`, on the card.
  void Note_Discard(Discard_Stage stage);
  void Write_Tagged_Headers(const Flash_Card_Catalogue& catalogue);
  // The catalogue's records in catalogue order, framed as a stage of the
  // run, protected as the card allows, then the header that commits them.
  void Write_Catalogue(Flash_Card_Catalogue& catalogue);
  void Guard(Phase phase, const std::function<void()>& work);
  std::string Hint() const;

  Flash_Card& card_;
  Flash_Card_Header& header_;
  Old_Catalogue old_catalogue_;
  Stage_Frame frame_;
  bool discard_written_ = false;
  // The card's header when the run began.
  Header_Fields old_;
  Phase phase_ = Phase::kObjects;
  std::optional<Card_Transaction> transaction_;
  // The note of a -f run that writes new objects.
  Discard_Note discard_note_;
  // The end of the old objects, where the new ones start from.
  uint32_t discard_end_ = 0;
};

// The marker of an unfinished write-back, when the card carries one: the
// marker of its transaction (card/card_transaction.h) with the changes note
// it may carry, or a header with a discard note.
struct Write_Back_Marker {
  std::optional<Journal> journal;  // none when the marker is an object header
  std::optional<Change_Note> changes;
  std::optional<Discard_Note> discard;
};
std::optional<Write_Back_Marker> Find_Write_Back_Marker(Flash_Card& card,
                                                        const Flash_Card_Header& header);

// The catalogue records (entry count * 64 bytes at the catalogue's address)
// that replaying a write-back's journal leaves, when its payload is whole and
// may be replayed: the journal's own where it is that one extent (the
// catalogue's write-back), else the card's with the journal's extents written
// over them (a journal of other extents, such as the edits of files inside
// discs, leaves the catalogue as it is).
std::optional<std::vector<uint8_t>> Read_Journal_Catalogue(Flash_Card& card,
                                                           const Journal& journal);

// Loading: a card with a marker is refused with a fatal error whose hint
// names --rescue.
void Refuse_Unfinished_Write_Back(Flash_Card& card, const Flash_Card_Header& header);

#endif  // CARD_WRITE_BACK_H_
