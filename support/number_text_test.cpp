/*
 * Runs tables of texts through the number and size parsers and compares each result with the
 * expected value, or with nothing where the text must be refused. Each row is parsed twice, once
 * per base or once per sign rule, so a row also shows where the two readings differ.
 */
#include "support/number_text.h"

#include <gtest/gtest.h>

namespace quelbrin {
namespace {

constexpr uint64_t kLargest = UINT64_MAX;

TEST(NumberText, NumberSyntax) {
  struct Case {
    const char* text;
    std::optional<uint64_t> decimal;
    std::optional<uint64_t> hexadecimal;
  };
  // "12a" is refused as decimal because the scan stops at the a and the whole text must be used
  // up; in hexadecimal the a is a digit. "0x" is refused in both: the prefix counts only when a
  // hexadecimal digit follows, so the scan takes the 0 and stops at the x.
  const Case cases[] = {
      {"255", 255, 0x255},
      {"+12", 12, 0x12},
      {"-0", 0, 0},
      {"-1", kLargest, kLargest},
      {"12a", std::nullopt, 0x12a},
      {"0x0C", std::nullopt, 0x0c},
      {"0XfF", std::nullopt, 0xff},
      {"-0x0", std::nullopt, 0},
      {"0x", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"18446744073709551615", kLargest, kLargest},
      {"18446744073709551616", kLargest, kLargest},
      {"99999999999999999999999999999", kLargest, kLargest},
      // Negating a saturated value modulo 2^64 would give small numbers.
      {"-18446744073709551615", kLargest, kLargest},
      {"-99999999999999999999999999999", kLargest, kLargest},
      {"-ffffffffffffffff", std::nullopt, kLargest},
  };
  for (const Case& c : cases) {
    // The text is printed on a failure because the line number alone does not tell which row
    // failed.
    EXPECT_EQ(Parse_Decimal(c.text), c.decimal) << c.text;
    EXPECT_EQ(Parse_Hexadecimal(c.text), c.hexadecimal) << c.text;
  }
}

// Scripts and the card formatter read the same sizes, except for the sign;
// neither applies a limit here, so every product saturates instead of
// wrapping around to a size that would pass a limit.
TEST(NumberText, SizeSyntax) {
  struct Case {
    const char* text;
    std::optional<uint64_t> with_sign;
    std::optional<uint64_t> digits_only;
  };
  // 17592186044415 is 2^44 - 1, so that many M come to 2^64 - 2^20 bytes and still fit. One M more
  // is exactly 2^64, which saturates.
  const Case cases[] = {
      {"100K", 102400, 102400},
      {"20M", 20971520, 20971520},
      {"0K", 0, 0},
      {"007K", 7 * 1024, 7 * 1024},
      {"4095M", 4095ull << 20, 4095ull << 20},
      {"4194303K", 0xFFFFFC00, 0xFFFFFC00},
      {"4096M", 4096ull << 20, 4096ull << 20},
      {"4194304K", 4194304ull << 10, 4194304ull << 10},
      {"17592186044415M", 17592186044415ull << 20, 17592186044415ull << 20},
      {"17592186044416M", kLargest, kLargest},
      {"99999999999999999999999M", kLargest, kLargest},
      {"+1K", 1024, std::nullopt},
      {"-0M", 0, std::nullopt},
      {"-1K", kLargest, std::nullopt},
      {"-4194304K", kLargest, std::nullopt},
      {"+K", std::nullopt, std::nullopt},
      {"100", std::nullopt, std::nullopt},
      {"100k", std::nullopt, std::nullopt},
      {"64m", std::nullopt, std::nullopt},
      {"100KB", std::nullopt, std::nullopt},
      {"64KM", std::nullopt, std::nullopt},
      {"1.5M", std::nullopt, std::nullopt},
      {"K", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"0x10K", std::nullopt, std::nullopt},
      {" 64M", std::nullopt, std::nullopt},
      {"6 4M", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse_Size(c.text, Sign_Rule::kSign_Allowed), c.with_sign) << c.text;
    EXPECT_EQ(Parse_Size(c.text, Sign_Rule::kDigits_Only), c.digits_only) << c.text;
  }
}

}  // namespace
}  // namespace quelbrin
