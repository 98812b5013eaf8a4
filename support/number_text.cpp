#include "support/number_text.h"

#include <limits>

namespace quelbrin {
namespace {

constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();

// The value of c as a digit of the given base, or -1.
int Digit_Value(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Reads a number at the start of text; returns how many characters it takes
// (0 when there is none) and its value through `value`.
size_t Scan_Number(std::string_view text, int base, Sign_Rule sign, uint64_t* value) {
  size_t position = 0;
  bool negative = false;
  if (sign == Sign_Rule::kSign_Allowed && position < text.size() &&
      (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  if (base == 16 && position + 2 < text.size() && text[position] == '0' &&
      (text[position + 1] == 'x' || text[position + 1] == 'X') &&
      Digit_Value(text[position + 2], 16) >= 0) {
    position += 2;
  }
  const size_t first_digit = position;
  uint64_t result = 0;
  bool saturated = false;
  for (; position < text.size(); ++position) {
    const int digit = Digit_Value(text[position], base);
    if (digit < 0) break;
    if (result > (kLargest - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
      saturated = true;
    } else {
      result = result * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
  }
  if (position == first_digit) return 0;
  // A negative number other than zero is out of every range, however large.
  if (saturated || (negative && result != 0)) result = kLargest;
  *value = result;
  return position;
}

std::optional<uint64_t> Parse_Whole(std::string_view text, int base) {
  uint64_t value = 0;
  const size_t used = Scan_Number(text, base, Sign_Rule::kSign_Allowed, &value);
  if (used == 0 || used != text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint64_t> Parse_Decimal(std::string_view text) {
  return Parse_Whole(text, 10);
}

std::optional<uint64_t> Parse_Hexadecimal(std::string_view text) {
  return Parse_Whole(text, 16);
}

std::optional<uint64_t> Parse_Size(std::string_view text, Sign_Rule sign) {
  uint64_t number = 0;
  const size_t used = Scan_Number(text, 10, sign, &number);
  if (used == 0 || used + 1 != text.size()) return std::nullopt;
  uint64_t unit = 0;
  if (text[used] == 'K')
    unit = uint64_t{1} << 10;
  else if (text[used] == 'M')
    unit = uint64_t{1} << 20;
  else
    return std::nullopt;
  if (number > kLargest / unit) return kLargest;
  return number * unit;
}

}  // namespace quelbrin
