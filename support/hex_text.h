// Hexadecimal numbers as Varnok shows them to the user: lower-case digits,
// padded on the left to a least number of digits, wider values in full.
//
// Every hexadecimal figure Varnok prints is made here: the summary of a run,
// entry descriptions and the catalogue report pad with '0' ("0004a400"), the
// card's transfer failures pad with blanks ("     400"). A value that needs more digits than
// asked for is never cut, so a figure beyond 32 bits cannot pass for a small
// one.
#ifndef SUPPORT_HEX_TEXT_H_
#define SUPPORT_HEX_TEXT_H_

#include <cstdint>
#include <string>

namespace quelbrin {

std::string Hex_Text(uint64_t value, size_t digits, char fill = '0');
// Eight digits: how card addresses, lengths and free pointers are shown.
std::string Hex8(uint64_t value);

}  // namespace quelbrin

#endif  // SUPPORT_HEX_TEXT_H_
