/*
 * Works the CRC out bit by bit, highest bit first, without a table.
 */
#include "support/tape_crc.h"

namespace quelbrin {

uint16_t Tape_Crc(std::span<const uint8_t> bytes, uint16_t crc) {
  constexpr uint16_t kPolynomial = 0x1021;
  for (const uint8_t byte : bytes) {
    crc = static_cast<uint16_t>(crc ^ (byte << 8));
    for (int bit = 0; bit < 8; ++bit) {
      // Read before the shift drops it: byte 0x01 from crc 0 reaches 0x8000 after seven shifts,
      // and the eighth leaves 0x1021.
      const bool carry = (crc & 0x8000) != 0;
      crc = static_cast<uint16_t>(crc << 1);
      if (carry) crc = static_cast<uint16_t>(crc ^ kPolynomial);
    }
  }
  return crc;
}

}  // namespace quelbrin
