// Helpers for unit tests of code that reads script lines or fails: a script
// line to read from, and the message of the failure that a piece of work
// raises, to compare with what the user would read after "fatal error: ".
#ifndef TESTS_HELPERS_TEST_LINES_H_
#define TESTS_HELPERS_TEST_LINES_H_

#include <functional>
#include <string>

#include "base/failure.h"
#include "base/script_source.h"

inline Script_Line Test_Line(const std::string& text) {
  return Script_Line{1, 1, text, text};
}

// The message of a failure of the line made by Test_Line.
inline std::string Line_Failure(const std::string& message) {
  return "line 1.1: " + message;
}

// The message of the failure that `work` raises, prefixed "usage error: " for
// a usage error; "(no failure)" when the work returns.
inline std::string Failure_Of(const std::function<void()>& work) {
  try {
    work();
  } catch (const Failure& failure) {
    const bool usage = failure.Get_Kind() == Failure_Kind::kUsage;
    return (usage ? "usage error: " : "") + failure.Get_Message();
  }
  return "(no failure)";
}

#endif  // TESTS_HELPERS_TEST_LINES_H_
