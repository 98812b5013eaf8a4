// The one way every warning and failure reaches the user.
//
// A message goes to standard error as an empty line followed by
// "Varnok: <kind>: <text>", wrapped at blanks so that each printed line holds
// at most 79 characters and repeats the "Varnok: " prefix. Messages about a
// script line put "line <source>.<line>: " before the text.
//
// A failure may carry a hint (base/failure.h); it follows the failure's
// message as "Varnok: hint: <text>", wrapped alike, with no empty line between.
// A hint of several lines (joined by "\n") prints one "hint:" line each. A
// usage error ends with a hint that names --help.
//
// In a long run a line number alone does not say which object is meant: once
// Set_Line_Echo is on, every message about a script line is followed by the
// hint "line <source>.<line> reads: <the line>", which names the object and
// its host file.
//
// Warnings print at once and return. Fatal and usage errors never return:
// they throw a Failure (base/failure.h), which the program frame catches and
// hands to Report_Failure before it ends the process with status 1.
#ifndef BASE_MESSAGES_H_
#define BASE_MESSAGES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/script_source.h"

void Warning(const std::string& text);
[[noreturn]] void Fatal_Error(const std::string& text);
// The same, carrying a hint that names the way out.
[[noreturn]] void Fatal_Error(const std::string& text, const std::string& hint);
// Reported with the usage text after it.
[[noreturn]] void Usage_Error(const std::string& text);

std::string Line_Text(const Script_Line& line, const std::string& text);
void Line_Warning(const Script_Line& line, const std::string& text);
[[noreturn]] void Line_Error(const Script_Line& line, const std::string& text);
// The same, carrying a hint that says what to do.
[[noreturn]] void Line_Error(const Script_Line& line, const std::string& text,
                             const std::string& hint);

// Exactly what a failure prints on standard error: the message, its hint if
// it has one, and for a usage error the usage text.
std::string Failure_Report(const Failure& failure);
// Writes Failure_Report to standard error.
void Report_Failure(const Failure& failure);

// Breaks the body into lines of prefix + piece + newline, each at most
// width - 1 characters where a blank allows the cut.
std::string Wrap_Text(const std::string& prefix, const std::string& body, size_t width);

// Text that a message echoes from the user (the rest of a script line, a
// word, an option, a file or directory name, the card's path) is cut, so that
// a huge line or argument cannot flood standard error: Shortened keeps at
// most `limit` bytes, never splitting a UTF-8 character, and adds "...".
// Every message that quotes user text passes it through here; text within
// the limit is echoed as it is. File and directory names get a longer limit,
// room enough for any ordinary path.
constexpr size_t kQuoted_Text_Limit = 64;
constexpr size_t kQuoted_Name_Limit = 256;
std::string Shortened(const std::string& text, size_t limit = kQuoted_Text_Limit);
// A file or directory name as every message quotes it: in single quotes,
// shortened to kQuoted_Name_Limit ("'games/elite.ssd'").
std::string Quoted_Name(const std::string& name);

// "A", "A or B", "A, B or C", ...
std::string Join_Choices(const std::vector<std::string>& words);

// The usage text that follows every usage error of varnok.
extern const char kUsage_Text[];

// For the other program built from these sources (varnok-format): the name
// that begins every message line ("Varnok" unless set) and the usage text
// that follows a usage error (kUsage_Text unless set).
void Set_Program_Name(const std::string& name);
void Set_Usage_Text(const std::string& text);

// Runs of more lines than this echo the line of every line message.
constexpr size_t kLong_Run_Lines = 20;
void Set_Line_Echo(bool echo);

#endif  // BASE_MESSAGES_H_
