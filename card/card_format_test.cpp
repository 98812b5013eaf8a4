#include "card/card_format.h"

#include <gtest/gtest.h>

namespace {

TEST(CardFormat, SizeSyntax) {
  struct Case {
    const char* text;
    bool valid;
    uint64_t bytes;
  };
  const Case cases[] = {
      {"64M", true, 64ull << 20},
      {"512K", true, 512ull << 10},
      {"0K", true, 0},
      {"007K", true, 7 * 1024},
      {"4194303K", true, 0xFFFFFC00},
      {"4096M", true, 4096ull << 20},
      {"99999999999999999999999M", true, UINT64_MAX},
      {"64m", false, 0},
      {"64", false, 0},
      {"M", false, 0},
      {"", false, 0},
      {"64MB", false, 0},
      {"64KM", false, 0},
      {" 64M", false, 0},
      {"+64M", false, 0},
      {"-1K", false, 0},
      {"6 4M", false, 0},
      {"0x40M", false, 0},
  };
  for (const Case& c : cases) {
    uint64_t bytes = 12345;
    EXPECT_EQ(Parse_Card_Size(c.text, &bytes), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
  EXPECT_LE(kMaximum_Area_Size, 0xFFFFFFFFull);
  EXPECT_GT(kMaximum_Area_Size + 1024, 0xFFFFFFFFull);
}

}  // namespace
