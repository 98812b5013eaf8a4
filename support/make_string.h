// The process-wide text builder for messages that mix words, numbers and names.
//
// Use: Make_String::Start() << "specified " << given << ", detected " <<
// detected; then Fatal_Error(Make_String::Take()). Start() resets the stream
// to the state of a new stream (decimal, width 0, blank fill), so a padded
// number in a message is padded with blanks, unlike standard output whose fill
// is '0' for the whole run. Hexadecimal figures come from support/hex_text.h.
// One text at a time: never start a second text before the first has been
// taken; compute sub-texts first.
#ifndef SUPPORT_MAKE_STRING_H_
#define SUPPORT_MAKE_STRING_H_

#include <ostream>
#include <sstream>
#include <string>

namespace quelbrin {

class Make_String {
 public:
  class Make_String_Buffer : public std::stringbuf {
   public:
    Make_String_Buffer() : std::stringbuf(std::ios::in | std::ios::out) {}
  };

  class Make_String_Target : public std::ostream {
   public:
    explicit Make_String_Target(Make_String_Buffer* buffer) : std::ostream(buffer) {}
  };

  // Resets the formatting state to a new stream's defaults and returns the
  // target; the text built so far (normally none) stays.
  static std::ostream& Start();
  // Returns everything built since the last Take and empties the buffer.
  static std::string Take();
};

}  // namespace quelbrin

#endif  // SUPPORT_MAKE_STRING_H_
