/*
 * Copies a two-sided disc image track by track between interleaved and side-after-side order. Each
 * copy is cut to what both buffers hold, and whatever it does not reach keeps the 0xE5 fill.
 */
#include "support/interleave.h"

#include <algorithm>
#include <cstring>

namespace quelbrin {
namespace {

constexpr uint8_t kFree_Byte = 0xE5;
constexpr uint32_t kTracks = 160;
constexpr uint32_t kTracks_Per_Side = 80;

// Bytes from `offset` to the end of a buffer of `length` bytes, 0 when none.
uint32_t Room(uint32_t length, uint32_t offset) {
  return offset < length ? length - offset : 0;
}

}  // namespace

void Convert_Interleave(bool adfs, Interleave_Direction direction, const uint8_t* source,
                        uint32_t source_length, uint8_t* destination, uint32_t destination_length) {
  const uint32_t track_bytes = adfs ? 4096 : 2560;
  const uint32_t side_bytes = track_bytes * kTracks_Per_Side;
  if (destination_length != 0) std::memset(destination, kFree_Byte, destination_length);
  for (uint32_t k = 0; k < kTracks; ++k) {
    const uint32_t interleaved = k * track_bytes;
    // Even k lies on the first side, odd on the second: with 2560-byte tracks, k = 3 pairs 7680
    // with 204800 + 2560 = 207360.
    const uint32_t side_after_side = (k % 2) * side_bytes + (k / 2) * track_bytes;
    const bool to_sides = direction == kTo_Side_After_Side;
    const uint32_t from = to_sides ? interleaved : side_after_side;
    const uint32_t to = to_sides ? side_after_side : interleaved;
    const uint32_t count =
        std::min({track_bytes, Room(source_length, from), Room(destination_length, to)});
    // Skipped at zero, where a pointer may be null or the offset past its buffer.
    if (count != 0) std::memcpy(destination + to, source + from, count);
  }
}

}  // namespace quelbrin
