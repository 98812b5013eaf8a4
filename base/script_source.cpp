#include "base/script_source.h"

#include <sys/stat.h>

#include <cstdio>

#include "base/host_open.h"
#include "base/messages.h"

void Store_Line(Script_List& list, const std::string& text, bool new_source) {
  if (new_source) {
    ++list.source_number;
    list.line_number = 1;
  } else {
    ++list.line_number;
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

void Read_Script_File(Script_List& list, const std::string& name) {
  FILE* file = Open_File(name, "rb");
  // Opening a directory for reading succeeds on some systems; it is no script.
  struct stat status;
  if (fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(file);
    Fatal_Error("cannot open file '" + name + "'");
  }
  std::string bytes;
  char chunk[65536];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, count);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) Fatal_Error("cannot read file '" + name + "'");
  bool new_source = true;
  for (const std::string& line : Split_Script_Lines(bytes)) {
    Store_Line(list, line, new_source);
    new_source = false;
  }
}
