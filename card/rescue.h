// The rescue (--rescue): a consistent catalogue and header rebuilt from what
// the card itself still holds, for a card whose write-back was interrupted,
// whose catalogue does not load, or which was emptied by a mistaken -f.
//
// What it trusts, newest first:
//
//   1. The journal that the card's marker points at (card/journal.h): the
//      catalogue that the interrupted run was writing. Completing it gives
//      the run's new contents exactly.
//   2. The object headers: every object Varnok writes has one, with its
//      catalogue record as it was added. Objects lie one behind the other, so
//      from one sound header the chain of objects is walked upward, header
//      by header, without reading their data. The chain starts at the
//      journal's free pointer, at the marker's object header, at the header's
//      free pointer, at the lowest object that a surviving catalogue record
//      names, or, when nothing else helps, at the first object header found
//      by scanning the card upward from the catalogue (which may take time).
//      On a card with no entries (a fresh one, or one after -f) only a chain
//      of objects that the old records name, ending exactly at the header's
//      free pointer (the end of the objects that -f forgot), is taken: once
//      a new object has been written over the old ones, -f cannot be undone,
//      and the new objects of a run cut short are not trusted either, since
//      they were never synced (a sound header may front missing data).
//   3. The catalogue records that survive on the card (the records that -f
//      zeroed the count of, or a catalogue half rewritten): RENAME and DELETE
//      change only the catalogue, so an object's name and deleted flag come
//      from a record that matches it by card address, type, subtype and size
//      (and a file's addresses and length) where there is one, and from its
//      object header otherwise. Where two matching records differ, the one
//      that differs from the object header (the newer change) is kept, and
//      the choice is reported.
//
// Damage the tool did not cause (a catalogue that does not load, a header
// whose values no card has: a free pointer below the catalogue with no
// entries) is met with everything at once, so that one damaged sector costs
// at most the objects it describes: every object that a plausible record
// names and its own header confirms (a damaged record does not end the
// search), the chains above them and above the header's free pointer, the
// object headers in the gaps between them, and last the objects whose header
// is missing where a surviving record names them and nothing else lies,
// inside the objects found or right beside them; their headers are written
// again from the records before the catalogue. Objects never share a byte:
// what is found first wins. Records whose objects are not found are named.
// The area above the highest object found is not scanned: it may hold an
// older card's bytes.
//
// A card that loads soundly is left alone, but for object headers that are
// lost (rewritten from their records), and except one with no entries: that
// is how a -f is undone, as long as no new object was written over the old
// ones. The rescue prints what it found and what it will write before it
// writes, writes through the write-back (card/write_back.h), so that a rescue
// cut short can be rescued again, and with `dry_run` writes nothing at all.
// A card that holds nothing to rebuild from is a fatal error.
#ifndef CARD_RESCUE_H_
#define CARD_RESCUE_H_

#include "card/flash_card.h"

void Rescue_Card(Flash_Card& card, bool dry_run);

#endif  // CARD_RESCUE_H_
