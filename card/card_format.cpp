#include "card/card_format.h"

#include "support/number_text.h"

bool Parse_Card_Size(const std::string& text, uint64_t* bytes) {
  const std::optional<uint64_t> size = quelbrin::Parse_Size(text, quelbrin::Sign_Rule::kDigits_Only);
  if (size) *bytes = *size;
  return size.has_value();
}
