/*
 * Checks the area number conversion with a table of texts, and the scanner through Scan, which
 * runs a whole command line and the final card checks and returns one string. That string is
 * either the failure text or the card's values followed by what the other rules and take_other
 * received, so one comparison covers both values and order.
 */
#include "driver/option_scanner.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/helpers/test_lines.h"

namespace {

TEST(ConvertAreaNumber, BehavesLikeDecimalConversionWithoutOverflow) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // 4294967297 is 2^32 + 1, which would wrap to 1, a valid area, in 32-bit arithmetic; the longest
  // row exceeds 64 bits as well.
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

// A program with the card options, a flag -f and a value -s<size> that takes
// only digits; what it was given is written down in one line.
std::string Scan(std::vector<const char*> arguments) {
  // Scan_Options starts at index 1, so without this placeholder the first real argument would be
  // skipped.
  arguments.insert(arguments.begin(), "program");
  Card_Options card;
  std::string taken;
  std::vector<Option_Rule> rules = Card_Option_Rules(card);
  rules.push_back({'f', nullptr, [&](const std::string&) {
                     taken += " f";
                     return true;
                   }});
  rules.push_back({'s', "<size>", [&](const std::string& value) {
                     taken += " s=" + value;
                     // Returning false for a value such as "1K" makes the scanner report the
                     // syntax error.
                     return value.find_first_not_of("0123456789") == std::string::npos;
                   }});
  const std::string failure = Failure_Of([&] {
    Scan_Options(int(arguments.size()), arguments.data(), rules,
                 [&](const std::string& other) { taken += " [" + other + "]"; });
    // Runs inside the same Failure_Of call, after the scan, so a faulty argument is reported ahead
    // of a missing device.
    Check_Card_Options(card);
  });
  if (failure != "(no failure)") return failure;
  return "d=" + card.device + " a=" + std::to_string(card.area) + taken;
}

TEST(OptionScanner, TakesOptionsAndOtherArgumentsInTheirOrder) {
  EXPECT_EQ(Scan({"-dcard.img"}), "d=card.img a=1");
  // The second -d replaces "x" with "y". The empty argument goes to take_other and shows as "[]",
  // and "-a 7" is one argument whose leading blank the conversion skips.
  EXPECT_EQ(Scan({"one", "-f", "-dx", "", "-s12", "-a 7", "two", "-dy"}),
            "d=y a=7 [one] f [] s=12 [two]");
}

TEST(OptionScanner, ReportsTheFirstFaultyArgument) {
  struct Case {
    std::vector<const char*> arguments;
    const char* failure;
  };
  // Several rows hold a second fault, such as "-d" after "-x", to show that scanning ends at the
  // first.
  const Case cases[] = {
      {{"-x", "-d"}, "unknown option: -x"},
      {{"-"}, "unknown option: -"},
      {{"-dcard", "-F"}, "unknown option: -F"},
      {{"-fx", "-x"}, "syntax: -f, used: -fx"},
      {{"-d", "-x"}, "syntax: -d<device>, used: -d"},
      {{"-a"}, "syntax: -a<number>, used: -a"},
      {{"-s"}, "syntax: -s<size>, used: -s"},
      {{"-dcard", "-s1K"}, "syntax: -s<size>, used: -s1K"},
      // The final checks: the device first, then the area.
      {{"-a0"}, "please specify the -d option"},
      {{"-dcard", "-a0"}, "area number must be between 1 and 99 (inclusive)"},
      {{"-dcard", "-a100"}, "area number must be between 1 and 99 (inclusive)"},
      {{"-dcard", "-a99"}, nullptr},
  };
  for (const Case& c : cases) {
    const std::string result = Scan(c.arguments);
    if (c.failure == nullptr) {
      // Area 99 is the upper bound and must pass, so this row only requires that no usage error
      // appears.
      EXPECT_EQ(result.find("usage error"), std::string::npos) << result;
    } else {
      EXPECT_EQ(result, std::string("usage error: ") + c.failure);
    }
  }
}

}  // namespace
