#include "support/tape_crc.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quelbrin {
namespace {

std::span<const uint8_t> Bytes_Of(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The published check value of CRC-16/XMODEM is that of "123456789"; a CRC
// continued piece by piece is the CRC of the whole.
TEST(TapeCrc, GivesTheCheckValueAndContinues) {
  EXPECT_EQ(Tape_Crc(Bytes_Of("123456789")), 0x31C3);
  EXPECT_EQ(Tape_Crc(Bytes_Of("")), 0x0000);
  EXPECT_EQ(Tape_Crc(Bytes_Of("6789"), Tape_Crc(Bytes_Of("12345"))), 0x31C3);
}

}  // namespace
}  // namespace quelbrin
