// The rescue for damage the tool did not cause (a catalogue that does not
// load, a header whose values no card has). It is met with everything at
// once, so that one damaged sector costs at most the objects it describes:
// every object that a plausible record names and its own header confirms (a
// damaged record does not end the search), the chains above them and above
// the anchor (the header's free pointer, where a sound header lies), the
// object headers in the gaps between them, and last the objects whose header
// is missing where a surviving record names them and nothing else lies,
// inside the objects found or right beside them: their headers are to be
// written again from the records. Objects never share a byte: what is found
// first wins. An object whose header is damaged breaks its chain, so the
// card is scanned for headers in the gaps between the objects found, below
// the lowest (down to the records) and above the highest (up to the end of
// the area): an object whose header is intact is never lost for want of a
// record. Records whose objects are not found are named, and so are the
// stretches between the objects found, and above them, that nothing
// describes (an object whose header and record are both lost).
//
// A card whose header is lost has been scanned whole already
// (card/rescue_whole_card.h): the headers it found are walked instead of
// those scans, upward, after the objects the records confirm, so that a
// header inside an object's data never displaces the object.
#ifndef CARD_RESCUE_GATHER_H_
#define CARD_RESCUE_GATHER_H_

#include <optional>
#include <vector>

#include "card/rescue_chain.h"

struct Gathered {
  Chain chain;  // every object gathered, upward; they need not touch
  // The objects of `chain` whose headers are missing, to be written again.
  Rescue_Entries header_rewrites;
};

// None when no object is found at all. `whole_scan`: the object headers a
// scan of the whole card found, upward.
std::optional<Gathered> Gather_Objects(Object_Walker& walker, Flash_Card& card,
                                       std::optional<uint32_t> anchor,
                                       const Surviving_Records& records, Rescue_Findings& findings,
                                       const std::vector<uint32_t>* whole_scan = nullptr);

#endif  // CARD_RESCUE_GATHER_H_
