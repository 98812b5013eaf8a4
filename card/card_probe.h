// Probing a new card for the room that really holds data, before it is
// formatted (varnok-format --probe).
//
// A counterfeit card reports more room than it has: its controller wraps the
// addresses past its real size around onto the start (most often at a power
// of two, by ignoring the high address bits), or drops what is written
// there. Either way every byte written past the real size is lost, and a
// card formatted to the size it reports loses the objects written first
// (at its top) once the card fills. The probe writes a marked sector at
// sectors spread over the whole area -- the area's first sector, every power
// of two from 64K, 64 sectors evenly spaced and the last one -- from the
// top down, syncs, and reads each back past the host's cache
// (Flash_Card::Read_Uncached). A sector that reads back another of the
// probe's marks was reached by a write to the higher of the two addresses;
// one that reads back anything else held nothing. The area holds data below
// the lowest such address, and the probe reports the end of the highest
// sector below it that held its mark.
//
// Each mark carries this probe's own random number, so that a mark left by
// an earlier probe is never taken for one of this one. The probe writes over
// whatever the sectors held: only a card that holds nothing yet is probed.
// A wrap at a size that is no power of two, onto sectors the probe did not
// mark, goes unseen; so does a card that keeps the last few writes in a
// cache of its own and loses them later.
#ifndef CARD_CARD_PROBE_H_
#define CARD_CARD_PROBE_H_

#include <cstdint>
#include <vector>

#include "card/flash_card.h"

// The card addresses probed in an area of `size` bytes, in ascending order.
std::vector<uint32_t> Probe_Addresses(uint64_t size);

// The bytes from the area's start that hold data as far as the probe can
// tell: `size` itself when every probed sector held its mark. Failures to
// write or sync end the run as the card's transfers do.
uint64_t Probe_Area(Flash_Card& card, uint64_t size);

#endif  // CARD_CARD_PROBE_H_
