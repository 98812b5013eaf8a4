// The largest object that a card entry can describe.
//
// An entry's size is 32 bits wide, and the card addresses that place an object
// are 32 bits too: the object's room (its size rounded up to whole 512-byte
// sectors) and its 512-byte object header must both lie below 4 GiB. Sizes up
// to kLargest_Object_Size meet that; anything larger would be cut short to 32
// bits, or its room would wrap to 0, and the object written would not be the
// object placed. Such host files are refused while their line is read. Whether
// an object of an allowed size fits the area is the run's fit check.
#ifndef COMMANDS_OBJECT_SIZE_H_
#define COMMANDS_OBJECT_SIZE_H_

#include <cstdint>
#include <string>

#include "base/messages.h"

// 4 GiB less one sector of room and one object header.
constexpr uint64_t kLargest_Object_Size = 0xFFFFFC00;

// Returns when an object of `size` bytes can be placed; otherwise fails on
// the command's line with "<what> is too large for the card (<size> bytes)".
inline void Check_Object_Size(const Script_Line& line, uint64_t size, const std::string& what) {
  if (size <= kLargest_Object_Size) return;
  Line_Error(line, what + " is too large for the card (" + std::to_string(size) + " bytes)");
}

#endif  // COMMANDS_OBJECT_SIZE_H_
