// Script files as a run reads them: the bytes split into lines
// (base/script_source.h), every line read as a command (commands/command.h),
// then the check that the run does not mix command groups.
//
// Input: the bytes of a script file. Every line is read, even after one has
// failed, so that one input reaches many commands; a Failure is the expected
// refusal of a bad line or mix.
//
// ADD reads the host files that its lines name. The harness runs in a scratch
// directory of its own, made once and filled with the small files of
// fuzz/sample_files.h ("uef", "gz", "raw", "file", "rom", "dfs", ...), so the
// outcome never depends on the directory the fuzzer or test was started in.
// To keep every name inside it, each '/' of the input is read as '_'. The
// working directory is restored after every input, and warnings are not
// printed while the harness runs.
//
// Properties: the lines hold every byte but the line ends, numbered 1, 2, ...
// in source 1; reading leaves each line's text as it was; every command kept
// is counted in exactly one group; a run of ADD and NEW alone totals the room of
// their objects with their header sectors.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/script_source.h"
#include "card/object_area.h"
#include "commands/command.h"
#include "commands/command_reader.h"
#include "fuzz/harness.h"
#include "fuzz/sample_files.h"
#include "tests/helpers/scratch_directory.h"

namespace {

constexpr char kTarget[] = "script";

// The scratch directory, made on first use and removed at exit.
class Scratch_Directory {
 public:
  Scratch_Directory() : path_(Make_Scratch_Directory("varnok-fuzz-script")) {
    std::filesystem::create_directory(path_ / "dir");
    for (const auto& [name, bytes] : fuzz_samples::Host_Files()) {
      std::ofstream out(path_ / name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      if (!out) Fuzz_Fail(kTarget, "cannot write the scratch directory");
    }
  }
  ~Scratch_Directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Works in the scratch directory until destroyed, then goes back.
class In_Scratch_Directory {
 public:
  In_Scratch_Directory() {
    static const Scratch_Directory scratch;
    std::error_code error;
    previous_ = std::filesystem::current_path(error);
    if (!error) std::filesystem::current_path(scratch.Path(), error);
    if (error) Fuzz_Fail(kTarget, "cannot enter the scratch directory");
  }
  ~In_Scratch_Directory() {
    std::error_code error;
    std::filesystem::current_path(previous_, error);
    if (error) Fuzz_Fail(kTarget, "cannot leave the scratch directory");
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace

void Fuzz_Script(const uint8_t* data, size_t size) {
  In_Scratch_Directory scratch;
  Quiet_Errors quiet;
  std::string bytes(data, data + size);
  std::replace(bytes.begin(), bytes.end(), '/', '_');

  Script_List script;
  Line_Source source = Line_Source::kNew;
  size_t kept = 0;
  for (const std::string& text : Split_Script_Lines(bytes)) {
    Store_Line(script, text, source);
    source = Line_Source::kSame;
    kept += text.size();
  }
  Fuzz_Check(kTarget,
             kept == size - static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                std::count(bytes.begin(), bytes.end(), '\r')),
             "the lines do not hold every byte but the line ends");

  Command_List commands(Host_File_System());
  uint32_t number = 0;
  for (Script_Line& line : script.lines) {
    Fuzz_Check(kTarget, line.source_number == 1 && line.line_number == ++number, "line numbering");
    const std::string text = line.text;
    try {
      Read_Command(commands, line);
    } catch (const Failure&) {
      // a line the run refuses
    }
    Fuzz_Check(kTarget, line.text == text, "reading changed the line's text");
  }
  const uint64_t counted = uint64_t{commands.add_new_count} + commands.delete_count +
                           commands.undelete_count + commands.rename_count +
                           commands.backup_extract_count;
  Fuzz_Check(kTarget, counted == commands.commands.size(), "commands kept and counted differ");
  try {
    Check_Mix(commands);
  } catch (const Failure&) {
    return;  // a mix of groups
  }
  Fuzz_Check(kTarget, commands.nothing_to_execute == commands.commands.empty(),
             "nothing to execute");
  if (commands.add_new_count != commands.commands.size()) return;
  uint64_t total = 0;
  for (const auto& command : commands.commands) {
    total += command->Space_Needed() + kObject_Header_Size;
  }
  Fuzz_Check(kTarget, total == commands.total, "the total is not the room of the new objects");
}
