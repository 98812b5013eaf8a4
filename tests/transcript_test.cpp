// Runs one whole-program transcript, tests/transcripts/<name>.t, named as its
// one argument; CMake makes each transcript file one CTest test of its own
// (tests/CMakeLists.txt). Every mismatch is printed, and the status is 1 if
// there was any.
//
// A transcript is a list of shell commands, each followed by exactly what it
// must print and the status it must end with. Every transcript runs in a fresh
// scratch directory, with the programs (varnok, varnok-format, bytes; in an
// emulated cross build, scripts that start them: tests/CMakeLists.txt) first
// on PATH and $FIXTURES naming tests/fixtures.
//
//   # text                 a comment (outside a command's expectations)
//   $ command              run it; its stdout, stderr and status must match
//   | text                 one line of expected standard output ("|" alone: empty line)
//   ! text                 one line of expected standard error ("!" alone: empty line)
//   ? N                    expected exit status (0 when not given)
//   + command              set-up: run it, ignore its output, require status 0
//
// Shorthands, each standing for lines that many transcripts expect alike, on
// either stream ("|" or "!"):
//
//   <banner>             varnok's banner line, "Varnok <version> (<date>)"
//   <format banner>      varnok-format's banner line
//   <summary>            the two heading lines of a run's summary:
//                        "Flash card info + changes" and its underline
//   <usage>              the lines of varnok's usage text
//
// The banners are made by CMake from the version and release date in the
// top-level CMakeLists.txt, as the programs' own banners are, so no transcript
// changes with a new version.
//
// A command with no "|" lines must print nothing to standard output, and
// likewise for "!" and standard error.
//
// A transcript that uses a POSIX tool or device this host lacks, or one whose
// effect the programs cannot see (a Windows build's), is skipped with the
// reason (kHost_Tools): the runner then exits with status 77, which CTest
// counts as skipped.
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

namespace fs = std::filesystem;

namespace {

// The usage text that follows every usage error; command_line.t spells it out
// line by line once, the other transcripts use the shorthand.
constexpr char kUsage_Text[] =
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

constexpr char kSummary_Heading[] =
    "Flash card info + changes\n"
    "=========================\n";

// The text a "|" or "!" line stands for: a shorthand's lines, or the line
// itself.
std::string Expected_Text(const std::string& body) {
  if (body == "<banner>") return std::string(VARNOK_BANNER) + "\n";
  if (body == "<format banner>") return std::string(VARNOK_FORMAT_BANNER) + "\n";
  if (body == "<summary>") return kSummary_Heading;
  if (body == "<usage>") return kUsage_Text;
  return body + "\n";
}

struct Step {
  int line_number = 0;
  std::string command;
  bool setup = false;
  std::string out;
  std::string err;
  int status = 0;
};

// Every fault of the transcript's own form and every mismatch, printed at
// once; any of them fails the transcript.
bool failed = false;

std::ostream& Fault() {
  failed = true;
  return std::cout;
}

std::vector<Step> Parse(const fs::path& path) {
  std::ifstream in(path);
  std::vector<Step> steps;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const char tag = line[0];
    std::string body = line.size() > 2 ? line.substr(2) : std::string();
    if (line.size() > 1 && line[1] != ' ') {
      Fault() << path.string() << ":" << number << ": expected a blank after '" << tag << "'\n";
      continue;
    }
    if (tag == '$' || tag == '+') {
      steps.push_back(Step{number, body, tag == '+', "", "", 0});
      continue;
    }
    if (steps.empty()) {
      Fault() << path.string() << ":" << number << ": expectation before any command\n";
      continue;
    }
    Step& step = steps.back();
    if (tag == '|') {
      step.out += Expected_Text(body);
    } else if (tag == '!') {
      step.err += Expected_Text(body);
    } else if (tag == '?') {
      step.status = std::atoi(body.c_str());
    } else {
      Fault() << path.string() << ":" << number << ": unknown line\n";
    }
  }
  return steps;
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
};
constexpr Host_Tool kHost_Tools[] = {
    {"/dev/full", "test -w /dev/full", nullptr},
    {"truncate ", "command -v truncate", nullptr},
    {"flock ", "command -v flock", "a flock(1) hold is no Windows lock"},
    // Under wine, the limit's signal kills the program.
    {"ulimit -f", "ulimit -f 100", "Windows has no file size limit"},
    // An argument longer than a Windows command line may be.
    {"$(head -c 100000", "true", "a Windows command line holds at most 32767 characters"},
};

#if defined(PROGRAMS_FOR_WINDOWS)
constexpr bool kPrograms_For_Windows = true;
#else
constexpr bool kPrograms_For_Windows = false;
#endif

// The first tool that a step uses and this host (or its programs) lacks,
// with the reason, or null.
const char* Missing_Tool(const std::vector<Step>& steps, const char** reason) {
  for (const Host_Tool& tool : kHost_Tools) {
    const bool used = std::any_of(steps.begin(), steps.end(), [&](const Step& step) {
      return step.command.find(tool.used_as) != std::string::npos;
    });
    if (!used) continue;
    if (tool.windows_reason != nullptr && kPrograms_For_Windows) {
      *reason = tool.windows_reason;
      return tool.used_as;
    }
    const std::string check = std::string("/bin/sh -c '") + tool.check + "' >/dev/null 2>&1";
    *reason = "which this host lacks";
    if (std::system(check.c_str()) != 0) return tool.used_as;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: transcript_test <file.t>\n";
    return 2;
  }
  const fs::path path = argv[1];
  const std::vector<Step> steps = Parse(path);
  if (steps.empty()) {
    std::cout << path.string() << " holds no command\n";
    return 1;
  }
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
  const std::string environment =
      "PATH=" + Quote(PROGRAM_DIR) + ":\"$PATH\" FIXTURES=" + Quote(FIXTURE_DIR) + " LC_ALL=C ";
  for (const Step& step : steps) {
    const std::string shell = "cd " + Quote(scratch.string()) + " && " + environment +
                              "/bin/sh -c " + Quote(step.command) + " >" +
                              Quote((scratch / ".out").string()) + " 2>" +
                              Quote((scratch / ".err").string()) + " </dev/null";
    const int raw = std::system(shell.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    const std::string out = Slurp(scratch / ".out");
    const std::string err = Slurp(scratch / ".err");
    const std::string where =
        path.filename().string() + ":" + std::to_string(step.line_number) + ": " + step.command;
    if (step.setup) {
      if (status != 0) {
        Fault() << where << "\nset-up failed with status " << status << "\nstdout:\n"
                << out << "\nstderr:\n"
                << err << "\n";
      }
      continue;
    }
    Compare(where, "stdout", step.out, out);
    Compare(where, "stderr", step.err, err);
    Compare(where, "status", std::to_string(step.status), std::to_string(status));
  }
  if (failed) {
    std::cout << "scratch directory kept: " << scratch.string() << "\n";
    return 1;
  }
  fs::remove_all(scratch);
  return 0;
}
