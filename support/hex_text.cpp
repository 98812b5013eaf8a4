/*
 * Lets std::to_chars write the bare digits, then puts the missing fill in front.
 */
#include "support/hex_text.h"

#include <charconv>

namespace quelbrin {

std::string Hex_Text(uint64_t value, size_t digits, char fill) {
  // Sixteen hex digits hold any 64-bit value, so the conversion cannot fail.
  char text[16];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, 16);
  const std::string number(text, end.ptr);
  if (number.size() >= digits) return number;
  return std::string(digits - number.size(), fill) + number;
}

std::string Hex8(uint64_t value) {
  return Hex_Text(value, 8);
}

}  // namespace quelbrin
