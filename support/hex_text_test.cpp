/*
 * Runs Hex_Text over a table of widths and fills, from zero up to the largest 64-bit value.
 */
#include "support/hex_text.h"

#include <gtest/gtest.h>

namespace quelbrin {
namespace {

TEST(HexText, PadsToTheDigitsAndShowsWiderValuesInFull) {
  struct Case {
    uint64_t value;
    size_t digits;
    char fill;
    const char* text;
  };
  // With no digits asked for, zero still gives one digit.
  const Case cases[] = {
      {0, 8, '0', "00000000"},
      {0x4a400, 8, '0', "0004a400"},
      {0xABCDEF, 2, '0', "abcdef"},
      {0x100000400, 8, '0', "100000400"},
      {UINT64_MAX, 8, '0', "ffffffffffffffff"},
      {0x400, 8, ' ', "     400"},
      {0xffffffff, 8, ' ', "ffffffff"},
      {7, 0, '0', "7"},
      {0, 0, ' ', "0"},
  };
  for (const Case& c : cases) {
    // Streaming the expected text names the failing row.
    EXPECT_EQ(Hex_Text(c.value, c.digits, c.fill), c.text) << c.text;
  }
}

}  // namespace
}  // namespace quelbrin
