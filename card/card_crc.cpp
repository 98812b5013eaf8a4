#include "card/card_crc.h"

#include <zlib.h>

#include <algorithm>

uint32_t Card_Crc32(const uint8_t* bytes, uint64_t length, uint32_t crc) {
  // zlib takes at most 4 GiB - 1 bytes at a time.
  uLong sum = crc;
  while (length > 0) {
    const uInt step = uInt(std::min<uint64_t>(length, 0x40000000));
    sum = crc32(sum, bytes, step);
    bytes += step;
    length -= step;
  }
  return uint32_t(sum);
}
