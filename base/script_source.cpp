/*
 * Reads a script from a host file or standard input, splits it into lines and appends them to a
 * list, each with its source and line number. The whole input is held in memory before it is
 * split, so the size limit is enforced while reading and the line length limit only when a line is
 * stored.
 */
#include "base/script_source.h"

#include <memory>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"

void Store_Line(Script_List& list, const std::string& text, Line_Source source) {
  if (source == Line_Source::kNew) {
    ++list.source_number;
    list.line_number = 1;
  } else {
    ++list.line_number;
  }
  // Checked after the numbers advance, so the error names the offending line; a line of exactly
  // the limit passes.
  if (text.size() > kScript_Line_Limit) {
    Line_Error(Script_Line{list.source_number, list.line_number, "", ""},
               "script line is longer than " + std::to_string(kScript_Line_Limit) + " characters");
  }
  list.lines.push_back(Script_Line{list.source_number, list.line_number, text, text});
}

std::vector<std::string> Split_Script_Lines(const std::string& bytes) {
  constexpr int kEndOfFile = -1;
  std::vector<std::string> lines;
  int convention = 0;
  size_t position = 0;
  for (;;) {
    std::string line;
    int terminator = kEndOfFile;
    while (position < bytes.size()) {
      char c = bytes[position++];
      if (c == '\n' || c == '\r') {
        terminator = c;
        break;
      }
      line += c;
    }
    // The first terminator found sets the convention; later, an empty line counts only if it ends
    // the same way. In "a\r\n\r\nb" the convention is '\r', so the empty pieces ending in '\n' are
    // dropped, giving "a", "", "b". Empty input still yields one empty line.
    if (lines.empty() && convention == 0) {
      convention = terminator;
      lines.push_back(line);
    } else if (!line.empty() || terminator == convention) {
      lines.push_back(line);
    }
    if (terminator == kEndOfFile) break;
  }
  return lines;
}

namespace {

// A script named "-" is read from standard input.
constexpr char kStandard_Input_Name[] = "-";

}  // namespace

void Read_Script_File(File_System& files, Script_List& list, const std::string& name) {
  std::unique_ptr<File> file;
  if (name == kStandard_Input_Name) {
    if (!files.Open_Standard_Input(&file).Ok()) {
      Fatal_Error("cannot open file " + Quoted_Name(name));
    }
  } else {
    file = Open_Host_File(files, name, Open_Mode::kRead);
  }
  // A directory opens for reading too; it is no script.
  Path_Status status;
  if (file->Get_Status(&status).Ok() && status.kind == Path_Kind::kDirectory) {
    Fatal_Error("cannot open file " + Quoted_Name(name));
  }
  const auto too_large = [&] {
    Fatal_Error("script file " + Quoted_Name(name) + " is larger than " +
                std::to_string(kScript_Source_Limit) + " bytes");
  };
  // Refuses an oversized regular file before reading it; the check in the loop covers input whose
  // size is not known here.
  if (status.kind == Path_Kind::kRegular && status.size > kScript_Source_Limit) too_large();
  // Read in order up to the end: the script may come from a pipe, whose
  // length nobody knows beforehand.
  std::string bytes;
  char chunk[65536];
  for (;;) {
    size_t count = 0;
    const Io_Status read = file->Read_At(bytes.size(), chunk, sizeof chunk, &count);
    bytes.append(chunk, count);
    if (!read.Ok()) Fatal_Error("cannot read file " + Quoted_Name(name));
    if (bytes.size() > kScript_Source_Limit) too_large();
    // A chunk not filled is taken as the end of the input.
    if (count < sizeof chunk) break;
  }
  // The split returns at least one line, so even an empty script takes a source number of its own.
  Line_Source source = Line_Source::kNew;
  for (const std::string& line : Split_Script_Lines(bytes)) {
    Store_Line(list, line, source);
    source = Line_Source::kSame;
  }
}
