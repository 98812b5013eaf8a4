/*
 * Mutes std::cerr by swapping its buffer; failure reports bypass that through stdio.
 */
#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

Quiet_Errors::Quiet_Errors() : saved_(std::cerr.rdbuf(&discard_)) {}

Quiet_Errors::~Quiet_Errors() {
  // Runs before discard_ is destroyed, or std::cerr would keep a dangling buffer.
  std::cerr.rdbuf(saved_);
}

void Fuzz_Fail(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}
