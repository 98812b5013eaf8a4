// Runs one whole-program transcript, tests/transcripts/<name>.t, named as its
// one argument; CMake makes each transcript file one CTest test of its own
// (tests/CMakeLists.txt). The format, its shorthands and how to write a
// transcript are in tests/README.md; tests/transcript_format.h reads it.
//
// Every transcript runs in a fresh scratch directory, with the programs
// (varnok, varnok-format, bytes; in an emulated cross build, scripts that
// start them: tests/CMakeLists.txt) first on PATH and $FIXTURES naming
// tests/fixtures. Every step runs, every mismatch is printed, and the status
// is 1 if there was any. The banners are made by CMake from the version and
// release date in the top-level CMakeLists.txt, as the programs' own banners
// are; varnok's usage text is what `varnok` run alone prints after its usage
// error, so no transcript but command_line.t spells it out.
//
// With RECORD_TRANSCRIPTS set (to anything but "" or "0"), the runner writes
// the transcript anew instead of comparing: every step that printed other
// than expected gets the expectations of what it printed, every other line
// stays as it was (`make record`, tests/README.md).
//
// A transcript that uses a POSIX tool or device this host lacks, or one whose
// effect the programs cannot see (a Windows build's), is skipped with the
// reason (kHost_Tools): the runner then exits with status 77, which CTest
// counts as skipped. One that attaches loop devices (losetup, root on Linux)
// has every loop device whose file lies in its scratch directory detached
// when its steps are done, whether they passed or not.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/transcript_format.h"

namespace fs = std::filesystem;

namespace {

// Every fault of the transcript's own form and every mismatch, printed at
// once; any of them fails the transcript.
bool failed = false;

std::ostream& Fault() {
  failed = true;
  return std::cout;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// Runs a shell command in the scratch directory, with the programs first on
// PATH, and returns what it printed and its status.
Step_Output Run(const fs::path& scratch, const std::string& command) {
  const std::string shell = "cd " + Quote(scratch.string()) + " && PATH=" + Quote(PROGRAM_DIR) +
                            ":\"$PATH\" FIXTURES=" + Quote(FIXTURE_DIR) + " LC_ALL=C /bin/sh -c " +
                            Quote(command) + " >" + Quote((scratch / ".out").string()) + " 2>" +
                            Quote((scratch / ".err").string()) + " </dev/null";
  const int raw = std::system(shell.c_str());
  Step_Output output;
  output.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  output.out = Slurp(scratch / ".out");
  output.err = Slurp(scratch / ".err");
  return output;
}

// Prints a mismatch of one stream or the status.
void Compare(const std::string& where, const char* what, const std::string& expected,
             const std::string& actual) {
  if (expected == actual) return;
  Fault() << where << "\n"
          << what << " expected:\n"
          << expected << "\n"
          << what << " actual:\n"
          << actual << "\n";
}

// The tools and devices of a POSIX host that some transcripts use, each with
// a shell test of whether this host has it. A transcript that uses one the
// host lacks (macOS has no /dev/full or flock(1)) is skipped, saying why.
struct Host_Tool {
  const char* used_as;  // how a command uses it
  const char* check;    // succeeds where the host has it
  // Why the Windows programs (run through an emulator from this host's
  // shell) cannot meet it as a POSIX program does; null where they can.
  const char* windows_reason;
  // Why a host may lack it, where "which this host lacks" does not say.
  const char* lacking_reason = nullptr;
};

// How a transcript attaches a loop device.
constexpr char kLoop_Setup[] = "losetup ";
constexpr Host_Tool kHost_Tools[] = {
    {"/dev/full", "test -w /dev/full", nullptr},
    {"truncate ", "command -v truncate", nullptr},
    {"flock ", "command -v flock", "a flock(1) hold is no Windows lock"},
    // Under wine, the limit's signal kills the program.
    {"ulimit -f", "ulimit -f 100", "Windows has no file size limit"},
    // An argument longer than a Windows command line may be.
    {"$(head -c 100000", "true", "a Windows command line holds at most 32767 characters"},
    // A loop device attached and detached again, as the transcript would.
    {kLoop_Setup,
     "f=$(mktemp) && head -c 65536 /dev/zero >$f && d=$(losetup -f --show $f) && losetup -d $d; "
     "s=$?; rm -f $f; exit $s",
     "the Windows programs cannot open a Linux loop device",
     "loop devices cannot be made here (they need root on Linux)"},
};

#if defined(PROGRAMS_FOR_WINDOWS)
constexpr bool kPrograms_For_Windows = true;
#else
constexpr bool kPrograms_For_Windows = false;
#endif

// Whether a step uses `tool`.
bool Uses(const std::vector<Step>& steps, const char* tool) {
  return std::any_of(steps.begin(), steps.end(), [&](const Step& step) {
    return step.command.find(tool) != std::string::npos;
  });
}

// The first tool that a step uses and this host (or its programs) lacks,
// with the reason, or null.
const char* Missing_Tool(const std::vector<Step>& steps, const char** reason) {
  for (const Host_Tool& tool : kHost_Tools) {
    if (!Uses(steps, tool.used_as)) continue;
    if (tool.windows_reason != nullptr && kPrograms_For_Windows) {
      *reason = tool.windows_reason;
      return tool.used_as;
    }
    const std::string check = std::string("/bin/sh -c '") + tool.check + "' >/dev/null 2>&1";
    *reason = tool.lacking_reason != nullptr ? tool.lacking_reason : "which this host lacks";
    if (std::system(check.c_str()) != 0) return tool.used_as;
  }
  return nullptr;
}

// Detaches every loop device whose backing file lies in the scratch
// directory, as the kernel names it (/sys/block/loopN/loop/backing_file), so
// that no transcript leaves one attached, however its steps ended.
void Detach_Loop_Devices(const fs::path& scratch) {
  std::error_code ignored;
  const std::string inside = fs::canonical(scratch, ignored).string() + "/";
  const std::string command =
      "for b in /sys/block/loop*/loop/backing_file; do [ -r \"$b\" ] || continue; "
      "case \"$(cat \"$b\")\" in " +
      Quote(inside) + "*) d=${b%/loop/backing_file}; losetup -d /dev/${d##*/} ;; esac; done";
  if (std::system(command.c_str()) != 0) Fault() << "cannot detach the loop devices\n";
}

// Whether the runner writes the transcript anew instead of comparing.
bool Recording() {
  const char* setting = std::getenv("RECORD_TRANSCRIPTS");
  return setting != nullptr && std::string(setting) != "" && std::string(setting) != "0";
}

// Writes the transcript's new text in place of the old, whole or not at all.
bool Replace_File(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: transcript_test <file.t>\n";
    return 2;
  }
  const fs::path path = argv[1];
  std::vector<std::string> faults;
  const Transcript transcript = Parse_Transcript(path.filename().string(), Slurp(path), faults);
  for (const std::string& fault : faults) Fault() << fault << "\n";
  const std::vector<Step>& steps = transcript.steps;
  if (steps.empty()) {
    std::cout << path.string() << " holds no command\n";
    return 1;
  }
  const bool recording = Recording();
  if (recording && failed) return 1;
  const char* reason = nullptr;
  if (const char* tool = Missing_Tool(steps, &reason)) {
    std::cout << path.filename().string() << " uses '" << tool << "': " << reason << "\n";
    return 77;
  }

  std::string pattern = (fs::temp_directory_path() / "varnok-t-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::cout << "cannot make a scratch directory\n";
    return 1;
  }
  const fs::path scratch = pattern;
  Shorthand_Texts texts{VARNOK_BANNER, VARNOK_FORMAT_BANNER, "", ""};
  // A recording may need the usage text where the transcript did not.
  if (recording || Uses_Usage_Text(transcript)) {
    const Step_Output usage_error = Run(scratch, "varnok");
    if (usage_error.status != 1 || !Take_Usage_Text(usage_error.err, texts)) {
      Fault() << "cannot take the usage text from what `varnok` alone prints: a usage error, "
                 "the usage text, a hint; it printed on standard error:\n"
              << usage_error.err << "\n";
    }
  }
  std::vector<Step_Output> outputs;
  for (const Step& step : steps) {
    outputs.push_back(Run(scratch, step.command));
    const Step_Output& actual = outputs.back();
    const std::string where =
        transcript.name + ":" + std::to_string(step.line + 1) + ": " + step.command;
    if (step.kind == Step_Kind::kSet_Up) {
      if (actual.status != 0) {
        Fault() << where << "\nset-up failed with status " << actual.status << "\nstdout:\n"
                << actual.out << "\nstderr:\n"
                << actual.err << "\n";
      }
      continue;
    }
    if (recording) continue;
    const Step_Output expected = Expected_Output(transcript, step, texts);
    Compare(where, "stdout", expected.out, actual.out);
    Compare(where, "stderr", expected.err, actual.err);
    Compare(where, "status", std::to_string(expected.status), std::to_string(actual.status));
  }
  if (Uses(steps, kLoop_Setup)) Detach_Loop_Devices(scratch);
  if (recording && !failed) {
    std::vector<std::string> unrecorded;
    std::vector<size_t> rewritten;
    const std::string text = Rerecorded(transcript, outputs, texts, unrecorded, rewritten);
    for (const std::string& fault : unrecorded) Fault() << fault << "\n";
    if (!rewritten.empty() && !Replace_File(path, text)) {
      Fault() << "cannot write " << path.string() << "\n";
    } else {
      for (size_t i : rewritten) {
        std::cout << transcript.name << ":" << steps[i].line + 1
                  << ": recorded anew: " << steps[i].command << "\n";
      }
    }
  }
  if (failed) {
    std::cout << "scratch directory kept: " << scratch.string() << "\n";
    return 1;
  }
  fs::remove_all(scratch);
  return 0;
}
