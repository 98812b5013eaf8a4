// The round trip that the fuzz targets and the fuzz regression test put disc
// images through: arbitrary bytes opened as a DFS or ADFS drive must never
// crash, read or write outside a buffer, loop, or allocate without bound; a
// drive's layout must stand for the bytes it renders; and a drive that checks
// sound must stay sound and keep every file's bytes through compaction,
// shrinking, blowing up and rendering, also when its files were not loaded and
// its layout takes them from the image. A violation is printed and aborts the
// process.
//
// Input: byte 0 chooses the variant (bit 0: open one side further, behind a
// side of 0xE5 bytes; bit 1: also open from a host file when the low four bits
// of byte 1 are 0; bits 2-7: how far to blow up), the rest is the image.
#ifndef TESTS_HELPERS_DISC_ROUND_TRIP_H_
#define TESTS_HELPERS_DISC_ROUND_TRIP_H_

#include <cstddef>
#include <cstdint>

#include "discs/disc_geometry.h"

namespace quelbrin::testing {

void Exercise_Disc_Input(Disc_Kind kind, const uint8_t* data, size_t size);

}  // namespace quelbrin::testing

#endif  // TESTS_HELPERS_DISC_ROUND_TRIP_H_
