// Reclaiming deleted room in place: the live objects move up over the
// deleted ones, in the order they lie, so that the room deleted objects held
// becomes free space below the lowest object.
//
// The plan walks the objects from the highest down. The top of the objects
// stays where it is; each live object goes directly below the one above it
// (its header sector in front), so a live object moves up by the deleted
// room above it, and keeps its name, bytes and order. Deleted entries leave
// the catalogue: the room they describe is what the move takes.
//
// A move may land over the object's own old bytes (an object larger than
// the hole above it), so such a move is no plain copy. Each goes through a
// card transaction (card/card_transaction.h) of its own: the object's
// header sector and room at their new place as one extent, the catalogue's
// records as another, and the header with the new free pointer as the
// commit record. A move whose new place lies wholly above its old one writes
// its bytes there first (room no live object holds) and journals only the
// catalogue.
// The first also drops every deleted entry. After each commit the card is a
// sound card; a cut inside one leaves the old card or the marker, whose
// journal --rescue replays. A later reclaim starts from the card as it is,
// so a cut run resumes.
//
// The journal lies in the free space from the catalogue's end up to the free
// pointer before the move (never over the moved object's old bytes, which
// the old catalogue still lists until the commit), so the free space must
// hold the journal of the largest move that lands over its own old bytes
// (and of the catalogue): Journal_Shortfall says by how much
// it does not, and the caller refuses before anything is written.
#ifndef CARD_RECLAIM_H_
#define CARD_RECLAIM_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_entry.h"
#include "card/flash_card.h"

struct Reclaim_Move {
  Catalogue_Entry entry;  // as listed, at its old card address
  uint32_t to = 0;        // its new card address, above `entry`'s
  uint32_t bytes = 0;     // header sector and room: the bytes moved
};

struct Reclaim_Plan {
  std::vector<Reclaim_Move> moves;       // highest object first
  std::vector<Catalogue_Entry> dropped;  // the deleted entries, as listed
  std::vector<Catalogue_Entry> kept;     // the live ones, at their new addresses
  uint32_t free_pointer = 0;             // after the last move
  uint64_t gained = 0;                   // the free space it adds
  uint64_t bytes_moved = 0;

  bool Is_Empty() const { return moves.empty() && dropped.empty(); }
};

Reclaim_Plan Plan_Reclaim(const Flash_Card_Catalogue& catalogue);

// The bytes the free space lacks for the largest move's journal; none when
// every move's journal fits.
std::optional<uint64_t> Journal_Shortfall(const Flash_Card_Catalogue& catalogue,
                                          const Reclaim_Plan& plan);

// Carries the plan out, one transaction per move (and one that only drops
// the deleted entries where nothing moves), reporting each move's bytes to
// the progress line; nothing for an empty plan. `header` ends holding the
// final values.
void Reclaim(Flash_Card& card, Flash_Card_Header& header, const Flash_Card_Catalogue& catalogue,
             const Reclaim_Plan& plan);

#endif  // CARD_RECLAIM_H_
