// Builds 16K ROM images that the FS table recognises, for the unit tests and
// for the make-rom tool, so that no copyrighted ROM is needed to test ADD FS.
//
// The ROM checksum is a CRC without initial value or final inversion, so it is
// linear: appending four bytes B to data whose CRC is R gives the CRC of the
// four-byte message R xor B. That CRC is a bijection on 32-bit values, and its
// inverse is 32 steps of the register run backwards. So any target checksum is
// reached by choosing the last four bytes of the covered range, without search.
#ifndef TESTS_TOOLS_ROM_FORGE_H_
#define TESTS_TOOLS_ROM_FORGE_H_

#include <cstdint>
#include <span>
#include <vector>

#include "commands/fs_rom.h"

namespace rom_forge {

// Rewrites the last four bytes of `bytes` so that Rom_Crc32(bytes) == target.
inline void Patch_Crc32(std::span<uint8_t> bytes, uint32_t target) {
  constexpr uint32_t kPolynomial = 0x04C11DB7;
  const size_t head = bytes.size() - 4;
  const uint32_t crc_of_head = Rom_Crc32(bytes.first(head));
  // Undo 32 register steps fed with zero bits. A forward step shifts left and,
  // when the top bit fell out, xors the polynomial, whose bit 0 is set; so bit 0
  // of a register tells whether the step before it xored.
  uint32_t crc = target;
  for (int step = 0; step < 32; ++step) {
    crc = (crc & 1) != 0 ? ((crc ^ kPolynomial) >> 1) | 0x80000000u : crc >> 1;
  }
  const uint32_t tail = crc ^ crc_of_head;
  for (int i = 0; i < 4; ++i) bytes[head + i] = static_cast<uint8_t>(tail >> (24 - 8 * i));
}

// Deterministic filler, different for each seed.
inline void Fill_Pattern(std::span<uint8_t> bytes, uint32_t seed) {
  uint32_t state = seed * 2654435761u + 12345u;
  for (uint8_t& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<uint8_t>(state >> 24);
  }
}

// A ROM recognised as `fs_number` (1 to 12 adapted, 81 to 91 plain), or, for
// 0, a ROM that matches no row. Other numbers give an empty vector.
inline std::vector<uint8_t> Make_Rom(uint32_t fs_number, uint32_t seed = 1) {
  std::vector<uint8_t> rom(kFS_Rom_Size);
  if (fs_number == 0) {
    for (;; ++seed) {
      Fill_Pattern(rom, seed);
      if (Recognise_FS(rom) == 0) return rom;
    }
  }
  const bool plain = fs_number > kFS_Plain_Offset;
  const uint32_t row_number = plain ? fs_number - kFS_Plain_Offset : fs_number;
  if (row_number < 1 || row_number > kFS_Table_Rows) return {};
  const FS_Row& row = FS_Table[row_number - 1];
  const uint32_t target = plain ? row.plain_checksum : row.adapted_checksum;
  if (target == 0) return {};
  Fill_Pattern(rom, seed);
  std::span<uint8_t> covered(rom);
  if (row.checked_start != 0) covered = covered.subspan(row.checked_start, row.checked_count);
  Patch_Crc32(covered, target);
  return rom;
}

}  // namespace rom_forge

#endif  // TESTS_TOOLS_ROM_FORGE_H_
