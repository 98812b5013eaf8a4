// Arbitrary bytes opened as an ADFS disc and put through the round trip of
// tests/helpers/disc_round_trip.h (byte 0 chooses the variant).
#include "fuzz/harness.h"
#include "tests/helpers/disc_round_trip.h"

void Fuzz_ADFS_Drive(const uint8_t* data, size_t size) {
  quelbrin::testing::Exercise_Disc_Input(quelbrin::Disc_Kind::kADFS, data, size);
}
