// Where a catalogue's objects lie, and every way in which they cannot lie
// there on a sound card.
//
// Every entry, deleted and vacant ones included, owns an object: its header
// sector just below its card address and its room (the size rounded up to a
// whole sector) above. On a sound card the objects lie above the catalogue,
// inside the 32-bit area and on the device, no two share a byte, and the
// lowest object header lies exactly at the header's free pointer.
//
// Survey_Objects finds every problem in one pass, in a fixed order: entry by
// entry in catalogue order (below the catalogue, beyond the area, off the
// device, cut off by the device's end), then the overlaps in address order,
// then the free pointer. Loading a catalogue refuses the first problem that
// is not a cut-off (an image cut short still loads, and fails where its
// missing sectors are read); the check reports them all. Everything is
// counted in 64 bits: no card address or size near 4 GiB wraps into
// something that looks sound.
#ifndef CARD_OBJECT_EXTENTS_H_
#define CARD_OBJECT_EXTENTS_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "card/catalogue_entry.h"

enum class Extent_Problem_Kind {
  kBelow_Catalogue,      // the object header lies below the catalogue's end
  kBeyond_Area,          // the room reaches past the 4 GiB of the area
  kOff_Card,             // the object header lies beyond the end of the device
  kCut_Off,              // the room reaches beyond the end of the device
  kOverlap,              // shares bytes with the object of entry `other`
  kNot_At_Free_Pointer,  // the lowest object header is not at the free pointer
};

struct Extent_Problem {
  Extent_Problem_Kind kind;
  uint32_t entry = 0;  // the entry's position in the catalogue
  uint32_t other = 0;  // for an overlap: the entry whose object it meets
};

struct Object_Survey {
  // The lowest object header and the bytes from there to the end of the
  // highest room; both 0 for no entries.
  uint64_t start = 0;
  uint64_t size = 0;
  std::vector<Extent_Problem> problems;
};

// `catalogue_end` is where the records end; `card_length` the device's bytes
// from the area's start, when known.
Object_Survey Survey_Objects(const std::vector<std::unique_ptr<Catalogue_Entry>>& entries,
                             uint64_t catalogue_end, uint32_t free_pointer,
                             std::optional<uint64_t> card_length);

#endif  // CARD_OBJECT_EXTENTS_H_
