// Track interleaving of double-sided DFS and ADFS disc images.
//
// A double-sided disc can be kept in a host file in two layouts: interleaved
// (track 0 side 0, track 0 side 1, track 1 side 0, ...) or side after side (all
// 80 tracks of side 0, then all 80 tracks of side 1). The card holds discs side
// after side; ADD converts interleaved files on the way in and EXTRACT converts
// back on request. Both use the one routine here, with the track and side
// sizes of the disc's geometry (discs/disc_geometry.h).
//
// Track k (0 to 159) in interleaved order lies at k x track bytes when
// interleaved, and at (k mod 2) x side bytes + (k div 2) x track bytes side
// after side.
//
// The whole destination is first filled with the free-space byte 0xE5; then
// each track is copied as far as both buffers reach. A short source leaves the
// tracks it does not reach free, a short destination receives only what fits,
// and neither buffer is touched beyond its length. The caller owns both
// buffers.
#ifndef DISCS_INTERLEAVE_H_
#define DISCS_INTERLEAVE_H_

#include <cstdint>

#include "discs/disc_geometry.h"

namespace quelbrin {

enum Interleave_Direction : int32_t {
  kTo_Side_After_Side = 0,
  kTo_Interleaved = 1,
};

void Convert_Interleave(Disc_Kind kind, Interleave_Direction direction, const uint8_t* source,
                        uint32_t source_length, uint8_t* destination, uint32_t destination_length);

// Interleaved source to side-after-side destination.
inline void Deinterleave_Disc(Disc_Kind kind, const uint8_t* source, uint32_t source_length,
                              uint8_t* destination, uint32_t destination_length) {
  Convert_Interleave(kind, kTo_Side_After_Side, source, source_length, destination,
                     destination_length);
}

// Side-after-side source to interleaved destination.
inline void Interleave_Disc(Disc_Kind kind, const uint8_t* source, uint32_t source_length,
                            uint8_t* destination, uint32_t destination_length) {
  Convert_Interleave(kind, kTo_Interleaved, source, source_length, destination, destination_length);
}

}  // namespace quelbrin

#endif  // DISCS_INTERLEAVE_H_
