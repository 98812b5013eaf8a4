#include "driver/option_scanner.h"

#include <climits>

#include "base/messages.h"

namespace {

constexpr int32_t kFirst_Area = 1;
constexpr int32_t kLast_Area = 99;

[[noreturn]] void Syntax_Error(const Option_Rule& rule, const std::string& argument,
                               bool long_form) {
  std::string syntax =
      long_form ? std::string("--") + rule.long_name : std::string("-") + rule.letter;
  if (rule.value_syntax != nullptr)
    syntax += long_form ? std::string("=") + rule.value_syntax : rule.value_syntax;
  Usage_Error("syntax: " + syntax + ", used: " + Shortened(argument));
}

// The rule an option names, and the value written with it; null when no rule
// knows the option.
const Option_Rule* Find_Rule(const std::vector<Option_Rule>& rules, const std::string& argument,
                             bool long_form, std::string* value, bool* has_value) {
  const Option_Rule* found = nullptr;
  if (long_form) {
    const size_t equals = argument.find('=');
    const std::string name =
        argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    *has_value = equals != std::string::npos;
    *value = *has_value ? argument.substr(equals + 1) : std::string();
    for (const Option_Rule& candidate : rules) {
      if (candidate.long_name != nullptr && name == candidate.long_name) found = &candidate;
    }
    return found;
  }
  const char letter = argument.size() > 1 ? argument[1] : '\0';
  *value = argument.size() > 2 ? argument.substr(2) : std::string();
  *has_value = !value->empty();
  for (const Option_Rule& candidate : rules) {
    if (letter != '\0' && candidate.letter == letter) found = &candidate;
  }
  return found;
}

}  // namespace

void Scan_Options(int argc, const char* const* argv, const std::vector<Option_Rule>& rules,
                  const std::function<void(const std::string& argument)>& take_other) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty() || argument[0] != '-' || argument == "-") {
      take_other(argument);
      continue;
    }
    const bool long_form = argument.size() > 2 && argument[1] == '-';
    std::string value;
    bool has_value = false;
    const Option_Rule* rule = Find_Rule(rules, argument, long_form, &value, &has_value);
    if (rule == nullptr) Usage_Error("unknown option: " + Shortened(argument));
    const bool is_flag = rule->value_syntax == nullptr;
    // A value is required, and never empty, for an option that takes one.
    if (is_flag == has_value || (!is_flag && value.empty()) || !rule->take(value)) {
      Syntax_Error(*rule, argument, long_form);
    }
  }
}

std::vector<Option_Rule> Card_Option_Rules(Card_Options& card) {
  return {
      {'d', nullptr, "<device>",
       [&card](const std::string& value) {
         card.device = value;
         return true;
       }},
      {'a', nullptr, "<number>",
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
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}
