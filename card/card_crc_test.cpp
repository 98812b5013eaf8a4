#include "card/card_crc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// zlib's crc32: the check value of the nine digits, and a sum continued over
// two pieces equals the sum of the whole.
TEST(CardCrc, IsZlibsCrc32AndContinues) {
  const std::string digits = "123456789";
  const auto* bytes = reinterpret_cast<const uint8_t*>(digits.data());
  EXPECT_EQ(Card_Crc32(bytes, digits.size()), 0xCBF43926u);
  EXPECT_EQ(Card_Crc32(bytes + 4, 5, Card_Crc32(bytes, 4)), 0xCBF43926u);
  EXPECT_EQ(Card_Crc32(bytes, 0), 0u);
}

}  // namespace
