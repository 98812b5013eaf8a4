#include "support/make_string.h"

namespace quelbrin {
namespace {

Make_String::Make_String_Buffer& Buffer() {
  static Make_String::Make_String_Buffer buffer;
  return buffer;
}

Make_String::Make_String_Target& Target() {
  static Make_String::Make_String_Target target(&Buffer());
  return target;
}

}  // namespace

std::ostream& Make_String::Start() {
  Make_String_Target& target = Target();
  // The state of a newly made stream: decimal, no width, precision 6, blank
  // fill, no other flags, no error.
  target.flags(std::ios::skipws | std::ios::dec);
  target.width(0);
  target.precision(6);
  target.fill(' ');
  target.clear();
  return target;
}

std::string Make_String::Take() {
  std::string text = Buffer().str();
  Buffer().str(std::string());
  return text;
}

}  // namespace quelbrin
