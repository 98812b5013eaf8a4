/*
 * Draws random names under the host's temporary directory until one can be newly created, and
 * makes FIFOs through mkfifo except on Windows.
 */
#include "tests/helpers/scratch_directory.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

std::string Make_Scratch_Directory(const std::string& stem) {
  static std::mt19937_64 random{std::random_device{}()};
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const fs::path path = fs::temp_directory_path() / (stem + "-" + std::to_string(random()));
    // Made only when nothing is there: never a directory another test uses.
    std::error_code error;
    // False with an error set also moves on to another name, so a lasting failure throws only
    // after all 100 attempts.
    if (fs::create_directory(path, error)) return path.string();
  }
  throw std::runtime_error("cannot make a scratch directory for " + stem);
}

#if defined(_WIN32)
bool Make_Fifo(const std::string&) {
  return false;
}
#else
bool Make_Fifo(const std::string& path) {
  // 0600 lets only the owner read and write.
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO at " + path);
  return true;
}
#endif

const char* Why_No_Fifo() {
  return "this host has no FIFOs";
}
