// What every fuzz target's harness shares.
//
// A target is a harness function, void Fuzz_<Name>(const uint8_t* data,
// size_t size), in fuzz/<name>_target.cpp; fuzz/CMakeLists.txt holds the one
// list of targets, builds a libFuzzer binary for each and replays each one's
// seeds as a test.
//
// A harness never throws and never returns an error. It feeds the input to the
// code under test, treats a Failure (base/failure.h) as the expected refusal of
// a bad input, and checks the properties that must hold for any input; a
// violated property is printed and aborts, so libFuzzer and the seed replay
// both see it as a crash. Sanitizer reports, other exceptions, hangs and
// unbounded allocations are findings as well.
#ifndef FUZZ_HARNESS_H_
#define FUZZ_HARNESS_H_

#include <cstddef>
#include <cstdint>
#include <streambuf>

// Standard error discards what is written to it while one lives: the
// warnings of a harness's many inputs are no findings.
class Quiet_Errors {
 public:
  Quiet_Errors();
  ~Quiet_Errors();
  Quiet_Errors(const Quiet_Errors&) = delete;
  Quiet_Errors& operator=(const Quiet_Errors&) = delete;

 private:
  class Discard : public std::streambuf {
   protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  };
  Discard discard_;
  std::streambuf* saved_;
};

// Prints "<target>: <what>" and aborts: a harness's verdict on a broken property.
[[noreturn]] void Fuzz_Fail(const char* target, const char* what);

// Fuzz_Fail unless the property holds.
inline void Fuzz_Check(const char* target, bool holds, const char* what) {
  if (!holds) Fuzz_Fail(target, what);
}

#endif  // FUZZ_HARNESS_H_
