// The CRC of the Acorn tape filing system: CRC-16 with the polynomial 0x1021,
// starting from 0, no bits reflected and nothing added at the end (the
// checksum known elsewhere as CRC-16/XMODEM). The tape stores it high byte
// first behind each block's header and data; the .inf sidecars of the Acorn
// tools carry it of a file's data as their CRC= word.
#ifndef SUPPORT_TAPE_CRC_H_
#define SUPPORT_TAPE_CRC_H_

#include <cstdint>
#include <span>

namespace quelbrin {

// The CRC of `bytes`, continuing from `crc` (0 for the first piece).
uint16_t Tape_Crc(std::span<const uint8_t> bytes, uint16_t crc = 0);

}  // namespace quelbrin

#endif  // SUPPORT_TAPE_CRC_H_
