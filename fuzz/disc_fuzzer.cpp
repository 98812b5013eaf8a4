// libFuzzer target: the input opened as a DFS (FUZZ_ADFS 0) or ADFS
// (FUZZ_ADFS 1) drive and put through the round trip of tests/helpers/disc_round_trip.h.
#include "tests/helpers/disc_round_trip.h"

#ifndef FUZZ_ADFS
#error "define FUZZ_ADFS as 0 (DFS) or 1 (ADFS)"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quelbrin::testing::Exercise_Disc_Input(FUZZ_ADFS != 0, data, size);
  return 0;
}
