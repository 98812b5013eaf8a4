/*
 * Converts a disc image between the two track orders, one track at a time. One loop serves both
 * directions: it works out both positions of a track, and the direction only picks which is read
 * and which is written.
 */
#include "discs/interleave.h"

#include <algorithm>
#include <cstring>

#include "discs/disc_geometry.h"

namespace quelbrin {
namespace {

constexpr uint32_t kTracks = 2 * kTracks_Per_Side;

// Bytes from `offset` to the end of a buffer of `length` bytes, 0 when none.
uint32_t Room(uint32_t length, uint32_t offset) {
  return offset < length ? length - offset : 0;
}

}  // namespace

void Convert_Interleave(Disc_Kind kind, Interleave_Direction direction, const uint8_t* source,
                        uint32_t source_length, uint8_t* destination, uint32_t destination_length) {
  const Disc_Geometry& geometry = Geometry_Of(kind);
  const uint32_t track_bytes = geometry.track_bytes;
  const uint32_t side_bytes = geometry.side_bytes;
  // The fill runs before any copy, so the buffers must not overlap. The length test keeps a null
  // destination of length 0 away from memset.
  if (destination_length != 0) std::memset(destination, kFree_Disc_Byte, destination_length);
  for (uint32_t k = 0; k < kTracks; ++k) {
    const uint32_t interleaved = k * track_bytes;
    const uint32_t side_after_side = (k % 2) * side_bytes + (k / 2) * track_bytes;
    const bool to_sides = direction == kTo_Side_After_Side;
    const uint32_t from = to_sides ? interleaved : side_after_side;
    const uint32_t to = to_sides ? side_after_side : interleaved;
    // A source ending 10 bytes into a track gives 10 here; one ending before the track gives 0.
    const uint32_t count =
        std::min({track_bytes, Room(source_length, from), Room(destination_length, to)});
    if (count != 0) std::memcpy(destination + to, source + from, count);
  }
}

}  // namespace quelbrin
