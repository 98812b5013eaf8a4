// The fuzz targets: every parser that reads bytes from outside the program,
// each behind one harness function that takes arbitrary bytes.
//
// A harness never throws and never returns an error. It feeds the input to the
// code under test, treats a Failure (base/failure.h) as the expected refusal of
// a bad input, and checks the properties that must hold for any input; a
// violated property is printed and aborts, so libFuzzer and the replay test
// both see it as a crash. Sanitizer reports, other exceptions, hangs and
// unbounded allocations are findings as well.
//
// VARNOK_FUZZ_TARGETS is the one list of targets. Each row names the target
// (its file fuzz/<name>_target.cpp, its seed directory fuzz/seeds/<name>/ and,
// in a VARNOK_FUZZ build, its fuzzer fuzz_<name>) and its harness function.
// fuzz/CMakeLists.txt reads the rows from this file to build the library and
// the fuzzers, and the replay test (fuzz/fuzz_replay_test.cpp) runs every seed
// of every row, so a new target is a harness file plus one row here.
#ifndef FUZZ_FUZZ_TARGETS_H_
#define FUZZ_FUZZ_TARGETS_H_

#include <cstddef>
#include <cstdint>
#include <streambuf>

// One row per target, in this exact form: CMake matches "X(name, Fuzz_...)".
#define VARNOK_FUZZ_TARGETS(X)               \
  X(dfs_drive, Fuzz_DFS_Drive)               \
  X(adfs_drive, Fuzz_ADFS_Drive)             \
  X(uef_tape, Fuzz_UEF_Tape)                 \
  X(file_info, Fuzz_File_Info)               \
  X(script, Fuzz_Script)                     \
  X(fs_rom, Fuzz_FS_Rom)                     \
  X(disc_preparation, Fuzz_Disc_Preparation) \
  X(card_image, Fuzz_Card_Image)

#define VARNOK_DECLARE_FUZZ_TARGET(name, function) void function(const uint8_t* data, size_t size);
VARNOK_FUZZ_TARGETS(VARNOK_DECLARE_FUZZ_TARGET)
#undef VARNOK_DECLARE_FUZZ_TARGET

struct Fuzz_Target {
  const char* name;
  void (*run)(const uint8_t* data, size_t size);
};

#define VARNOK_FUZZ_TARGET_ROW(name, function) Fuzz_Target{#name, function},
inline constexpr Fuzz_Target kFuzz_Targets[] = {VARNOK_FUZZ_TARGETS(VARNOK_FUZZ_TARGET_ROW)};
#undef VARNOK_FUZZ_TARGET_ROW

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

#endif  // FUZZ_FUZZ_TARGETS_H_
