/*
 * Builds each warning or error text, wraps it under the program's prefix and sends it to standard
 * error. Line_Warning and Line_Error add the script position and hand over to Warning and
 * Fatal_Error; fatal and usage errors then leave through Exit_Failure, so their callers do not
 * resume. The prefix and usage text are shared state that a program must set before the first
 * message meant to show them. Run_Program sends memory exhaustion in a program's work down the
 * same fatal path.
 */
#include "driver/messages.h"

#include <cstdlib>
#include <iostream>
#include <new>

namespace {

constexpr size_t kLineWidth = 80;

// Set before any message can be printed; never changed by varnok itself.
std::string& Prefix() {
  static std::string prefix = "Varnok: ";
  return prefix;
}

const char* usage_text = nullptr;

void Print_Message(const std::string& kind, const std::string& text) {
  std::cerr << '\n' << Wrap_Text(Prefix(), kind + ": " + text, kLineWidth);
  std::cerr.flush();
}

// std::exit does not unwind the stack, so destructors of the callers' local objects do not run.
[[noreturn]] void Exit_Failure() {
  std::cout << '\n';
  std::cout.flush();
  std::exit(1);
}

}  // namespace

const char kUsageText[] =
    "\n"
    "Usage: Varnok [option...] [script file...]\n"
    "\n"
    "[option] is one of :\n"
    "-d<device>  : flash card is device <device>\n"
    "-a<number>  : select area <number> (1-8)\n"
    "-f          : discard old contents of flash card\n"
    "-l          : list the new flash card catalogue\n"
    "-c \"<line>\" : add single script line <line>\n"
    "\n"
    "[x] means x is optional\n"
    "<x> means x is required\n"
    "x... means one or more times x\n";

void Set_Program_Name(const std::string& name) {
  Prefix() = name + ": ";
}

void Set_Usage_Text(const std::string& text) {
  // The static copy keeps usage_text valid after the caller's string is gone; the pointer is
  // fetched again because assignment can move the buffer.
  static std::string stored;
  stored = text;
  usage_text = stored.c_str();
}

void Warning(const std::string& text) {
  Print_Message("warning", text);
}

void Fatal_Error(const std::string& text) {
  Print_Message("fatal error", text);
  Exit_Failure();
}

void Usage_Error(const std::string& text) {
  Print_Message("usage error", text);
  std::cerr << (usage_text != nullptr ? usage_text : kUsageText);
  std::cerr.flush();
  Exit_Failure();
}

std::string Line_Text(const Script_Line& line, const std::string& text) {
  return "line " + std::to_string(line.source_number) + "." + std::to_string(line.line_number) +
         ": " + text;
}

void Line_Warning(const Script_Line& line, const std::string& text) {
  Warning(Line_Text(line, text));
}

void Line_Error(const Script_Line& line, const std::string& text) {
  Fatal_Error(Line_Text(line, text));
}

std::string Wrap_Text(const std::string& prefix, const std::string& body, size_t width) {
  // With width 80 and the 8-character "Varnok: ", limit is 71, so a full line has 79 characters.
  // The prefix must be shorter than width - 1, as the subtraction is unsigned.
  const size_t limit = width - 1 - prefix.size();
  std::string result;
  std::string rest = body;
  for (;;) {
    if (rest.size() <= limit) break;
    // The blank may stand at index limit itself: it is dropped, and the piece before it then has
    // exactly limit characters.
    size_t blank = rest.find_last_of(' ', limit);
    // A first word longer than limit cannot be cut, so all the remaining text goes out on one
    // line, later blanks included.
    if (blank == std::string::npos) break;
    result += prefix + rest.substr(0, blank) + '\n';
    rest.erase(0, blank + 1);
  }
  result += prefix + rest + '\n';
  return result;
}

std::string Join_Choices(const std::vector<std::string>& words) {
  std::string result;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) result += (i + 1 == words.size()) ? " or " : ", ";
    result += words[i];
  }
  return result;
}

namespace {

// operator new calls its handler again after each return and retries, so a handler that frees
// nothing must throw.
void Out_Of_Memory() {
  throw std::bad_alloc();
}

}  // namespace

int Run_Program(const std::string& banner, const std::function<void()>& work) {
  // Every width-padded number on standard output is zero-padded.
  std::cout.fill('0');
  std::set_new_handler(Out_Of_Memory);
  try {
    std::cout << '\n' << banner << '\n';
    std::cout.flush();
    work();
  } catch (const std::bad_alloc&) {
    Fatal_Error("unexpectedly out of memory");
  }
  std::cout << '\n';
  std::cout.flush();
  return 0;
}
