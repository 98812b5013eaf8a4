#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ConvertAreaNumber, BehavesLikeDecimalConversionWithoutOverflow) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"1", 1},
      {"99", 99},
      {" 7", 7},
      {"+5", 5},
      {"-3", -3},
      {"9x", 9},
      {"x", 0},
      {"", 0},
      {"--1", 0},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"4294967297", INT32_MAX},
      {"-99999999999", INT32_MIN},
      {"99999999999999999999999999", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert_Area_Number(c.text), c.value) << c.text;
}

}  // namespace
