// Writes a 16K ROM image that ADD FS recognises, for the whole-program tests
// and demonstrations, so that no real (copyrighted) ROM is needed.
//
//   make-rom FS-NUMBER OUT [SEED]
//
// FS-NUMBER is 1 to 12 for a ROM adapted to the card interface, 81 to 91 for
// the plain ROM, or 0 for a ROM that matches no known FS. Different SEEDs
// (default 1) give different ROMs with the same recognition.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/tools/rom_forge.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: make-rom FS-NUMBER OUT [SEED]\n";
    return 2;
  }
  const uint32_t fs_number = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const uint32_t seed = argc == 4 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
  const std::vector<uint8_t> rom = rom_forge::Make_Rom(fs_number, seed);
  if (rom.empty()) {
    std::cerr << "make-rom: no ROM is recognised as FS " << argv[1] << "\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(rom.data()), static_cast<std::streamsize>(rom.size()));
  out.close();
  if (!out) {
    std::cerr << "make-rom: cannot write " << argv[2] << "\n";
    return 2;
  }
  return 0;
}
