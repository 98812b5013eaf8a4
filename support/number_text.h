// Numbers as the user writes them: in script lines and on the command line.
//
// A number is an optional sign and one or more digits; a hexadecimal number
// may also have 0x or 0X after the sign. Values beyond 64 bits saturate to the
// largest 64-bit value, and so does every negative number other than zero:
// both then lie above every limit a caller applies, instead of wrapping into
// a small value that would pass.
//
// A size is a decimal number followed by exactly one unit, K (1024 bytes) or
// M (1048576 bytes), upper case: "64M", "512K". Scripts take a sign in front
// ("+1K", "-0M"); the card formatter's -s option takes digits only. The byte
// count saturates like a number.
//
// Each parser returns nothing unless the whole text is one number (or one
// size); the caller applies its own limits and words its own message.
#ifndef SUPPORT_NUMBER_TEXT_H_
#define SUPPORT_NUMBER_TEXT_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace quelbrin {

enum class Sign_Rule { kSign_Allowed, kDigits_Only };

std::optional<uint64_t> Parse_Decimal(std::string_view text);
std::optional<uint64_t> Parse_Hexadecimal(std::string_view text);
std::optional<uint64_t> Parse_Size(std::string_view text, Sign_Rule sign);

}  // namespace quelbrin

#endif  // SUPPORT_NUMBER_TEXT_H_
