// The one way a failure travels: a Failure thrown where it is found and
// reported once, at the top of the program.
//
// Everything below the driver raises failures through Fatal_Error,
// Line_Error and Usage_Error (base/messages.h), which throw a Failure and
// never return. The program frame (driver/program.h) catches it, prints it
// with Report_Failure and ends the process with status 1. On the way up only
// destructors run, and none of them writes to the card or to a host file: a
// pending write buffer is dropped, and a host file being written, which is
// still a temporary file beside its target, is closed and removed
// (base/replacing_file.h), the one host-file action of an unwinding failure.
//
// A failure carries its kind, its text and, for a failure about a script
// line, the line's position, which is printed in front of the text as
// "line <source>.<line>: ". It may also carry a hint: one short sentence that
// tells the user the way out (the state a half-written card is in and the
// option that mends it, or the program that formats a new card). The hint is
// printed as a message line of its own after the failure's; a hint for two
// cases holds one line for each, parted by a newline.
#ifndef BASE_FAILURE_H_
#define BASE_FAILURE_H_

#include <exception>
#include <string>

enum class Failure_Kind { kFatal, kUsage };

class Failure : public std::exception {
 public:
  // `position` is empty, or the position text of the script line that
  // failed ("line 2.14: ").
  Failure(Failure_Kind kind, std::string text, std::string position = "", std::string hint = "");

  Failure_Kind Get_Kind() const { return kind_; }
  // The text as printed after the kind: the line position, then the text.
  const std::string& Get_Message() const { return message_; }
  // The text alone, without the line position.
  const std::string& Get_Text() const { return text_; }
  // Empty when the failure has none.
  const std::string& Get_Hint() const { return hint_; }
  // The same failure with `hint` in place of its own.
  Failure With_Hint(const std::string& hint) const;

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  Failure_Kind kind_;
  std::string text_;
  std::string position_;
  std::string message_;
  std::string hint_;
};

#endif  // BASE_FAILURE_H_
