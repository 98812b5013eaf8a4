// Keeps what a piece of work prints on standard output off the test's own
// output, for as long as the object lives, and lets the test look at it.
#ifndef TESTS_HELPERS_CAPTURED_OUTPUT_H_
#define TESTS_HELPERS_CAPTURED_OUTPUT_H_

#include <iostream>
#include <sstream>
#include <string>

class Captured_Output {
 public:
  Captured_Output() : old_(std::cout.rdbuf(text_.rdbuf())) {}
  ~Captured_Output() { std::cout.rdbuf(old_); }

  Captured_Output(const Captured_Output&) = delete;
  Captured_Output& operator=(const Captured_Output&) = delete;

  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

#endif  // TESTS_HELPERS_CAPTURED_OUTPUT_H_
