// Which protection a card transaction (card/card_transaction.h) gets: a pure
// choice from what the card offers, so that every case can be read off one
// table.
//
//   card already marked           -> kMarked (the marker on the card covers
//                                    the change: a -f run's discard note)
//   journal and payload fit       -> kJournal
//   else, an object header marks
//     and the marker's note fits:
//       the journal sector fits   -> kJournal_Sector (with the note)
//       else                      -> kObject_Header (with the note)
//   else                          -> kUnprotected (the caller warns)
//
// A journal sector is written where the card's own marker may point (a
// rescue of a write-back of as many entries): while it is rewritten the card
// is marked by the object header first, where there is one.
#ifndef CARD_PROTECTION_H_
#define CARD_PROTECTION_H_

enum class Protection {
  kMarked,          // the card's marker already covers the change
  kJournal,         // the journal with its payload, then a marker at it
  kJournal_Sector,  // the journal sector alone, a marker at it with a note
  kObject_Header,   // a marker at the lowest object header, with a note
  kUnprotected,     // written in place without a marker
};

struct Protection_Facts {
  bool card_marked = false;
  bool journal_fits = false;         // the free space holds sector and payload
  bool journal_sector_fits = false;  // it holds the sector
  bool object_header_marks = false;  // an object header lies at the free pointer
  bool note_fits = false;            // the marker's note, where it was needed
  bool marker_at_journal = false;    // the card's marker points where the journal goes
};

struct Protection_Choice {
  Protection protection = Protection::kUnprotected;
  // Mark the card at the object header before the journal is written.
  bool mark_object_header_first = false;
};

Protection_Choice Choose_Protection(const Protection_Facts& facts);
// Whether the choice turns on the marker's note (the write-back's changes
// note costs a read of every object header): only then is `note_fits`
// looked at.
bool Needs_Marker_Note(const Protection_Facts& facts);

#endif  // CARD_PROTECTION_H_
