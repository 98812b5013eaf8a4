// Naming the objects a rescue found by their headers. RENAME and DELETE
// change only the catalogue, so an object's header keeps its name and flags
// as it was added, and the catalogue records that survive on the card (those
// that -f zeroed the count of, or a catalogue half rewritten) know better:
// an object is named from a record that matches it by card address, type,
// subtype and size (and a file's addresses and length) where there is one,
// and from its object header otherwise. Where two matching records differ,
// the one that differs from the object header (the newer change) is kept,
// and the choice is found.
//
// With the marker's changes note (card/change_note.h) the object headers name
// the objects as the interrupted run's new catalogue does: a complete note
// holds every record that differs from its object's header; a note of the
// run's own changes leaves the others to the surviving records.
#ifndef CARD_RESCUE_NAMING_H_
#define CARD_RESCUE_NAMING_H_

#include <memory>
#include <optional>

#include "card/catalogue.h"
#include "card/change_note.h"
#include "card/rescue_chain.h"

// The catalogue of the chain's objects, named, in the order of the records
// they come from (so that a catalogue rebuilt whole is written back exactly
// as it was), with its free pointer at the chain's start. A catalogue that
// would reach the chain's objects is a fatal error.
std::unique_ptr<Flash_Card_Catalogue> Name_Catalogue(Flash_Card& card, Chain& chain,
                                                     const Surviving_Records& records,
                                                     const std::optional<Change_Note>& changes,
                                                     Rescue_Findings& findings);

#endif  // CARD_RESCUE_NAMING_H_
