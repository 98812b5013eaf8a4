// The entry point of one fuzz target, as libFuzzer calls it: compiled once per
// target, with VARNOK_FUZZ_FUNCTION naming the target's harness (see
// fuzz/CMakeLists.txt). The fuzzers link it with libFuzzer's main, the seed
// replay with replay_main.cpp.
#include <cstddef>
#include <cstdint>

#ifndef VARNOK_FUZZ_FUNCTION
#error "define VARNOK_FUZZ_FUNCTION as the harness function of the target"
#endif

void VARNOK_FUZZ_FUNCTION(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VARNOK_FUZZ_FUNCTION(data, size);
  return 0;
}
