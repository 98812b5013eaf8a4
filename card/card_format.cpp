#include "card/card_format.h"

bool Parse_Card_Size(const std::string& text, uint64_t* bytes) {
  size_t i = 0;
  uint64_t number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (number > UINT64_MAX / 10 / (1024 * 1024)) {
      number = UINT64_MAX / (1024 * 1024);  // saturate: beyond every limit
    } else {
      number = number * 10 + uint64_t(text[i] - '0');
    }
  }
  if (i == 0 || i + 1 != text.size()) return false;
  if (text[i] == 'K') {
    *bytes = number * 1024;
  } else if (text[i] == 'M') {
    *bytes = number * 1024 * 1024;
  } else {
    return false;
  }
  return true;
}
