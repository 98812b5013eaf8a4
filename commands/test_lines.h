// Helpers for the unit tests of the script readers: a script line to read
// from, and the exact standard-error text with which a line's failure ends
// the run.
#ifndef COMMANDS_TEST_LINES_H_
#define COMMANDS_TEST_LINES_H_

#include <string>

#include "driver/messages.h"
#include "driver/script_source.h"

inline Script_Line Test_Line(const std::string& text) {
  return Script_Line{1, 1, text, text};
}

inline std::string Line_Failure(const std::string& message) {
  return "\n" + Wrap_Text("Varnok: ", "fatal error: line 1.1: " + message, 80);
}

inline std::string Failure(const std::string& message) {
  return "\n" + Wrap_Text("Varnok: ", "fatal error: " + message, 80);
}

#endif  // COMMANDS_TEST_LINES_H_
