// The checksum of every record Varnok keeps on the card for itself (the
// write-back journal, the notes in the global header's spare bytes, the tags
// of a -f run's object headers): the CRC-32 of zlib's crc32, so that the
// bytes can be checked with any tool that has it.
#ifndef CARD_CARD_CRC_H_
#define CARD_CARD_CRC_H_

#include <cstdint>

// The CRC-32 of `length` bytes, continuing from `crc` (0 to start).
uint32_t Card_Crc32(const uint8_t* bytes, uint64_t length, uint32_t crc = 0);

#endif  // CARD_CARD_CRC_H_
