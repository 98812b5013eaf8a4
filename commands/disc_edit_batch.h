// The edits of files inside the discs on the card, over one run: each edit
// sees the disc as the run's earlier edits leave it, and all are written
// together, so that a cut at any moment leaves every disc as before the run
// or as after it.
//
// An edit (discs/disc_edit.h) returns a Disc_Change: file data, placed in
// sectors its disc does not use, and the structure sectors that change. The
// batch keeps each disc's changes and shows them to the next edit through an
// overlay over the disc's bytes on the card, so edits build on each other
// while nothing is written. Commit then writes, each step ending with a sync:
//
//   1. The file data of every disc, in place. Each run lies in sectors that
//      the disc as it was on the card does not use, so the old discs stay
//      whole. (A run that an earlier edit of the same run freed -- a PUT
//      after an ERASE -- lies in sectors the old disc uses: it goes with
//      the structures instead.)
//   2. Every structure run of every disc as one card transaction
//      (card/card_transaction.h), whose journal lies in the card's free
//      space between the catalogue and the free pointer, and whose commit
//      record is the global header, its values unchanged. A cut before the
//      header leaves the marker: the next run names --rescue, which replays
//      the journal.
//      A journal holds at most kJournal_Extent_Capacity runs: where there
//      are more (many discs in one run), the nearest are joined, the bytes
//      between them taken into the journal unchanged.
//
// A card whose free space cannot hold that journal is refused before anything
// is written: its discs are never edited unprotected.
#ifndef COMMANDS_DISC_EDIT_BATCH_H_
#define COMMANDS_DISC_EDIT_BATCH_H_

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "card/card_header.h"
#include "card/catalogue_entry.h"
#include "card/flash_card.h"
#include "card/journal.h"
#include "discs/disc_change.h"
#include "discs/disc_view.h"

class Disc_Edit_Batch {
 public:
  Disc_Edit_Batch();
  ~Disc_Edit_Batch();
  Disc_Edit_Batch(const Disc_Edit_Batch&) = delete;
  Disc_Edit_Batch& operator=(const Disc_Edit_Batch&) = delete;

  // The disc as the batch's changes leave it.
  const quelbrin::Disc_View& View(const Flash_Card& card, const Catalogue_Entry& disc,
                                  quelbrin::Disc_Kind kind);
  // Adds an edit's change (not refused) to the disc that View opened.
  void Add(const Catalogue_Entry& disc, const quelbrin::Disc_Change& change);

  bool Empty() const;
  // The bytes the structure runs of every disc hold: the journal's payload.
  uint64_t Structure_Bytes() const;

  // Steps 1 and 2, framed by `frame` as a stage of the run; the journal
  // starts at the first sector boundary from `journal_start` (the
  // catalogue's end). Refuses a card whose free space up to the header's
  // free pointer cannot hold the journal, before writing.
  void Commit(Flash_Card& card, Flash_Card_Header& header, uint64_t journal_start,
              const Stage_Frame& frame);

 private:
  struct Disc;
  static std::vector<Card_Extent> Sector_Runs(const Disc& disc);
  std::map<uint32_t, std::unique_ptr<Disc>> discs_;  // by card address
};

#endif  // COMMANDS_DISC_EDIT_BATCH_H_
