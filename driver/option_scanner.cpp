/*
 * Matches each option against a rule list and lets the rule's take function store the value,
 * leaving the area's range check until the scan is over. Card_Option_Rules supplies rules that
 * write into a Card_Options, which Check_Card_Options must then examine, since the scan itself
 * accepts a missing device or an area out of range. Problems found on either path end in
 * Usage_Error.
 */
#include "driver/option_scanner.h"

#include <climits>

#include "base/messages.h"

namespace {

constexpr int32_t kFirst_Area = 1;
constexpr int32_t kLast_Area = 99;

[[noreturn]] void Syntax_Error(const Option_Rule& rule, const std::string& argument) {
  std::string syntax = std::string("-") + rule.letter;
  if (rule.value_syntax != nullptr) syntax += rule.value_syntax;
  Usage_Error("syntax: " + syntax + ", used: " + argument);
}

}  // namespace

void Scan_Options(int argc, const char* const* argv, const std::vector<Option_Rule>& rules,
                  const std::function<void(const std::string& argument)>& take_other) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty() || argument[0] != '-') {
      take_other(argument);
      continue;
    }
    const char letter = argument.size() > 1 ? argument[1] : '\0';
    const std::string value = argument.size() > 2 ? argument.substr(2) : std::string();
    const Option_Rule* rule = nullptr;
    for (const Option_Rule& candidate : rules) {
      // The search does not stop at a match, so of two rules with the same letter the later one
      // wins. The '\0' test keeps a lone "-" from matching a rule.
      if (letter != '\0' && candidate.letter == letter) rule = &candidate;
    }
    if (rule == nullptr) Usage_Error("unknown option: " + argument);
    const bool is_flag = rule->value_syntax == nullptr;
    // For "-fx" is_flag is true and value.empty() is false; for "-d" it is the reverse. Either
    // mismatch fails before take runs.
    if (is_flag != value.empty() || !rule->take(value)) Syntax_Error(*rule, argument);
  }
}

std::vector<Option_Rule> Card_Option_Rules(Card_Options& card) {
  // The lambdas hold a reference to card, so it must outlive the returned rules. A repeated option
  // overwrites the earlier value.
  return {
      {'d', "<device>",
       [&card](const std::string& value) {
         card.device = value;
         return true;
       }},
      {'a', "<number>",
       [&card](const std::string& value) {
         card.area = Convert_Area_Number(value);
         return true;
       }},
  };
}

void Check_Card_Options(const Card_Options& card) {
  if (card.device.empty()) Usage_Error("please specify the -d option");
  if (card.area < kFirst_Area || card.area > kLast_Area) {
    Usage_Error("area number must be between 1 and 99 (inclusive)");
  }
}

int32_t Convert_Area_Number(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;  // saturate: out of any range
  }
  if (negative) value = -value;
  // A saturated 2147483648 becomes INT32_MAX here, while its negative is exactly INT32_MIN.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}
