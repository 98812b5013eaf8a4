// The one way every warning and failure reaches the user.
//
// A message goes to standard error as an empty line followed by
// "Varnok: <kind>: <text>", wrapped at blanks so that each printed line holds
// at most 79 characters and repeats the "Varnok: " prefix. Messages about a
// script line put "line <source>.<line>: " before the text. Fatal and usage
// errors end the process with status 1 at once, without returning to the
// caller: failures are never passed back as codes.
#ifndef DRIVER_MESSAGES_H_
#define DRIVER_MESSAGES_H_

#include <functional>
#include <string>
#include <vector>

#include "driver/script_source.h"

void Warning(const std::string& text);
[[noreturn]] void Fatal_Error(const std::string& text);
// Also prints the usage text.
[[noreturn]] void Usage_Error(const std::string& text);

std::string Line_Text(const Script_Line& line, const std::string& text);
void Line_Warning(const Script_Line& line, const std::string& text);
[[noreturn]] void Line_Error(const Script_Line& line, const std::string& text);

// Breaks the body into lines of prefix + piece + newline, each at most
// width - 1 characters where a blank allows the cut.
std::string Wrap_Text(const std::string& prefix, const std::string& body, size_t width);

// "A", "A or B", "A, B or C", ...
std::string Join_Choices(const std::vector<std::string>& words);

// The usage text that follows every usage error.
extern const char kUsageText[];

// For the other programs built from these sources (varnok-format): the name
// that begins every message line ("Varnok" unless set) and the usage text
// that follows a usage error (kUsageText unless set).
void Set_Program_Name(const std::string& name);
void Set_Usage_Text(const std::string& text);

// The frame of a program's main: zero fill for standard output, the
// out-of-memory handler, the banner line, then the program's work, reporting
// memory exhaustion as "unexpectedly out of memory". Returns the exit status
// of a run that finished (0), after writing the final newline.
int Run_Program(const std::string& banner, const std::function<void()>& work);

#endif  // DRIVER_MESSAGES_H_
