// The rescue that needs no header: for a card whose header sector is lost
// (it cannot be read, or lacks the signature), whose header values no card
// has, or whose header of no entries does not front the objects that the old
// records name (a format over the card, perhaps with a wrong size). Nothing
// the header says narrows it:
//
//   1. The whole area, from its top (the end of the image file or device, or
//      the area's 4 GiB where the device is larger) down to the catalogue, is
//      scanned for object headers, in large blocks.
//   2. In the same pass, the catalogue records from the catalogue's address
//      up to the lowest object header found (the catalogue lies below every
//      object): every plausible one, past those that are damaged or cannot
//      be read.
//   3. Everything is gathered (card/rescue_gather.h) and named from the
//      records (card/rescue_naming.h), so that one damaged sector costs at
//      most the objects it alone describes, and those are found.
//
// Objects that a -f discarded and that no later object overwrote come back
// too, where their headers or records survive: without a header, the card
// no longer tells them from the rest.
#ifndef CARD_RESCUE_WHOLE_CARD_H_
#define CARD_RESCUE_WHOLE_CARD_H_

#include <memory>
#include <optional>

#include "card/catalogue.h"
#include "card/rescue_chain.h"

struct Whole_Card_Rescue {
  // None when the card holds no object at all.
  std::unique_ptr<Flash_Card_Catalogue> catalogue;
  // Objects whose header is lost, to be written again from their records.
  Rescue_Entries header_rewrites;
};

// `length`: the bytes of the area that can hold objects. `formatted_top`:
// the free pointer of a header of no entries, the top of the area as it was
// formatted; objects that end elsewhere are found as a size that may be
// wrong. The scan has a walker of its own: what another rescue walked before
// is looked at again.
Whole_Card_Rescue Rescue_Whole_Card(Flash_Card& card, uint64_t length,
                                    std::optional<uint64_t> formatted_top,
                                    Rescue_Findings& findings);

#endif  // CARD_RESCUE_WHOLE_CARD_H_
