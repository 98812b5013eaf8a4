// The libFuzzer entry point of one fuzzer: compiled once per target, with
// VARNOK_FUZZ_FUNCTION naming the target's harness (see fuzz/CMakeLists.txt).
#include "fuzz/fuzz_targets.h"

#ifndef VARNOK_FUZZ_FUNCTION
#error "define VARNOK_FUZZ_FUNCTION as the harness function of the target"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VARNOK_FUZZ_FUNCTION(data, size);
  return 0;
}
