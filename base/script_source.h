// Script sources: the script files and -c lines of the command line, turned
// into one ordered list of numbered lines.
//
// Each source (a script file or a single -c line) gets the next source number;
// its stored lines are numbered from 1. Messages about a line name it as
// "line <source>.<line>". A script file's lines end at LF, CR or the end of the
// file; the first line's terminator sets the file's convention, and an empty
// line whose terminator differs from it is dropped, so CR LF (or LF CR) counts
// as one line end and the empty remainder after the last terminator vanishes.
//
// No script is larger than a person writes or a program sensibly makes: a
// line longer than kScript_Line_Limit characters is refused, naming the line,
// and a script file larger than kScript_Source_Limit bytes is refused before
// it is read whole, so that a runaway source (/dev/zero, a wrong file) ends
// the run promptly and in bounded memory.
#ifndef BASE_SCRIPT_SOURCE_H_
#define BASE_SCRIPT_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_system.h"

constexpr size_t kScript_Line_Limit = 65536;
constexpr uint64_t kScript_Source_Limit = 16 * 1024 * 1024;

struct Script_Line {
  uint32_t source_number = 0;
  uint32_t line_number = 0;
  std::string text;  // the line as read, never changed
  std::string rest;  // what the tokenizer has not consumed yet
};

// Lines are stored only while the command line is scanned; afterwards the list
// never changes size, so commands may keep pointers to its lines.
struct Script_List {
  std::vector<Script_Line> lines;
  uint32_t source_number = 0;
  uint32_t line_number = 0;
};

// Whether a stored line starts a new source (its line 1) or follows the last
// line stored, in the same source.
enum class Line_Source { kNew, kSame };

// Numbers and stores one line; a line longer than kScript_Line_Limit ends the
// run with "line <source>.<line>: script line is longer than 65536
// characters".
void Store_Line(Script_List& list, const std::string& text, Line_Source source);

// Splits the bytes of a script file into its lines by the rules above. Every
// byte other than CR and LF is kept; an empty file gives one empty line.
std::vector<std::string> Split_Script_Lines(const std::string& bytes);

// Reads a script file whole and stores its lines as a new source; the name
// "-" reads standard input. A name that cannot be opened, or denotes a
// directory, ends the run with "cannot open file"; a read that fails after
// opening ends it with "cannot read file"; a file larger than
// kScript_Source_Limit ends it with "script file '<name>' is larger than
// 16777216 bytes", as soon as that is known.
void Read_Script_File(File_System& files, Script_List& list, const std::string& name);

#endif  // BASE_SCRIPT_SOURCE_H_
