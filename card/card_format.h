// What the card formatter needs that involves no device: the size syntax and
// the limits of an area's size.
//
// A size is a decimal number followed by exactly one unit, K (1024 bytes) or
// M (1048576 bytes), upper case: "64M", "512K". The free pointer of a freshly
// formatted area is its size, so the size must fit 32 bits: at most 4194303K.
#ifndef CARD_CARD_FORMAT_H_
#define CARD_CARD_FORMAT_H_

#include <cstdint>
#include <string>

// 4194303K: the largest whole number of kilobytes below 2^32.
constexpr uint64_t kMaximum_Area_Size = 4194303ull * 1024;
// An area must at least hold its global header.
constexpr uint64_t kMinimum_Area_Size = 512;

// The size in bytes, or false when the text is not a size. Numbers too large
// for 64 bits saturate, so they fail the range check rather than wrap.
bool Parse_Card_Size(const std::string& text, uint64_t* bytes);

#endif  // CARD_CARD_FORMAT_H_
