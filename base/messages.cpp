/*
 * Builds the text of warnings and failures and prints it on standard error. Warnings are laid out
 * and written at once, while the error functions only throw a Failure, which is laid out later
 * when Report_Failure passes it to Failure_Report. Both paths go through Message_Text and
 * Wrap_Text and so share one prefix, which, like the usage text, is state of the whole process.
 */
#include "base/messages.h"

#include <iostream>

namespace {

constexpr size_t kLine_Width = 80;

// Set before any message can be printed; never changed by varnok itself.
std::string& Prefix() {
  static std::string prefix = "Varnok: ";
  return prefix;
}

std::string& Usage() {
  static std::string usage = kUsage_Text;
  return usage;
}

std::string Message_Text(const std::string& kind, const std::string& text) {
  return '\n' + Wrap_Text(Prefix(), kind + ": " + text, kLine_Width);
}

}  // namespace

const char kUsage_Text[] =
    "\n"
    "Usage: Varnok [option...] [script file...]\n"
    "\n"
    "[option] is one of :\n"
    "-d<device>  : flash card is device <device>\n"
    "-a<number>  : select area <number> (1-99)\n"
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
  Usage() = text;
}

void Warning(const std::string& text) {
  std::cerr << Message_Text("warning", text);
  std::cerr.flush();
}

void Fatal_Error(const std::string& text) {
  throw Failure(Failure_Kind::kFatal, text);
}

void Fatal_Error(const std::string& text, const std::string& hint) {
  throw Failure(Failure_Kind::kFatal, text, "", hint);
}

void Usage_Error(const std::string& text) {
  throw Failure(Failure_Kind::kUsage, text);
}

std::string Line_Text(const Script_Line& line, const std::string& text) {
  return "line " + std::to_string(line.source_number) + "." + std::to_string(line.line_number) +
         ": " + text;
}

void Line_Warning(const Script_Line& line, const std::string& text) {
  Warning(Line_Text(line, text));
}

void Line_Error(const Script_Line& line, const std::string& text) {
  throw Failure(Failure_Kind::kFatal, text, Line_Text(line, ""));
}

void Line_Error(const Script_Line& line, const std::string& text, const std::string& hint) {
  throw Failure(Failure_Kind::kFatal, text, Line_Text(line, ""), hint);
}

std::string Failure_Report(const Failure& failure) {
  const bool usage = failure.Get_Kind() == Failure_Kind::kUsage;
  std::string report = Message_Text(usage ? "usage error" : "fatal error", failure.Get_Message());
  // A hint of several lines is one "hint:" line each.
  std::string hint = failure.Get_Hint();
  // Each pass prints one line and removes it with its newline, so a newline at the very end adds
  // no empty hint.
  while (!hint.empty()) {
    const size_t newline = hint.find('\n');
    report += Wrap_Text(Prefix(), "hint: " + hint.substr(0, newline), kLine_Width);
    hint.erase(0, newline == std::string::npos ? hint.size() : newline + 1);
  }
  return usage ? report + Usage() : report;
}

void Report_Failure(const Failure& failure) {
  std::cerr << Failure_Report(failure);
  std::cerr.flush();
}

std::string Wrap_Text(const std::string& prefix, const std::string& body, size_t width) {
  // With width 80 and "Varnok: " this is 80 - 1 - 8 = 71. The prefix must be shorter than width,
  // or the unsigned subtraction wraps round to a huge limit.
  const size_t limit = width - 1 - prefix.size();
  std::string result;
  std::string rest = body;
  for (;;) {
    if (rest.size() <= limit) break;
    // Position limit itself is searched too: a blank there is dropped, leaving a piece of exactly
    // limit characters.
    size_t blank = rest.find_last_of(' ', limit);
    // With no blank in reach the whole rest becomes one long line, even if blanks follow later.
    if (blank == std::string::npos) break;
    result += prefix + rest.substr(0, blank) + '\n';
    rest.erase(0, blank + 1);
  }
  result += prefix + rest + '\n';
  return result;
}

std::string Shortened(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // A UTF-8 character is at most 4 bytes: back up over at most 3
  // continuation bytes to the start of the character that the cut would split.
  constexpr int kMost_Continuation_Bytes = 3;
  size_t cut = limit;
  for (int step = 0; step < kMost_Continuation_Bytes && cut > 0; ++step) {
    // Continuation bytes have the form 10xxxxxx. With limit 64 and a three-byte character starting
    // at 63, byte 64 is one, so the cut moves back to 63 and the character is left out whole.
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) break;
    --cut;
  }
  return text.substr(0, cut) + "...";
}

std::string Shortened_Name(const std::string& name) {
  return Shortened(name, kQuoted_Name_Limit);
}

std::string Join_Choices(const std::vector<std::string>& words) {
  std::string result;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) result += (i + 1 == words.size()) ? " or " : ", ";
    result += words[i];
  }
  return result;
}
