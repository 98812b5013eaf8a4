/*
 * Reports a broken property through C stdio, then ends the process.
 */
#include "fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>

void Fuzz_Fail(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}
