// The transcripts of the whole-program tests (tests/transcripts/*.t; how to
// write one is in tests/README.md), as text: a transcript parsed into its
// steps, what a step must print with its shorthands expanded, and the
// transcript written anew from what a real run printed. Only text work: the
// runner (tests/transcript_test.cpp) runs the commands.
//
// Every line of a transcript is kept as written, so a transcript written anew
// differs from the old one only in the expectations of the steps whose output
// changed, which `git diff` shows.
#ifndef TESTS_TRANSCRIPT_FORMAT_H_
#define TESTS_TRANSCRIPT_FORMAT_H_

#include <cstddef>
#include <string>
#include <vector>

// What a command printed, or must print, and the status it ended with.
struct Step_Output {
  std::string out;
  std::string err;
  int status = 0;

  bool operator==(const Step_Output&) const = default;
};

// The texts of shorthands that no transcript spells out: the banners, made by
// CMake from the version, and varnok's usage text with the hint line after
// it, taken from the program (Take_Usage_Text).
struct Shorthand_Texts {
  std::string banner;         // varnok's banner line, without its newline
  std::string format_banner;  // varnok-format's
  std::string usage;          // the usage text that follows a usage error
  std::string usage_hint;     // the line after it, which names --help
};

// Takes the usage text and its hint line from what `varnok` run alone prints
// on standard error: a usage error, its message, the usage text and the
// hint. False, with `texts` as it was, if the text does not have that form.
bool Take_Usage_Text(const std::string& usage_error, Shorthand_Texts& texts);

enum class Step_Kind { kRun, kSet_Up };

struct Step {
  size_t line = 0;  // the index of its "$" or "+" line in Transcript::lines
  Step_Kind kind = Step_Kind::kRun;
  std::string command;
  std::vector<size_t> expectations;  // the indexes of its "|", "!", "?" and "x" lines
};

struct Transcript {
  std::string name;                // the file's name, for messages
  std::vector<std::string> lines;  // as written, without their newlines
  std::vector<Step> steps;
};

// The transcript in `text`; every fault of its own form is added to `faults`
// as "<name>:<line number>: <what is wrong>".
Transcript Parse_Transcript(const std::string& name, const std::string& text,
                            std::vector<std::string>& faults);

// Whether an expectation stands for varnok's usage text, which the runner
// then takes from the program.
bool Uses_Usage_Text(const Transcript& transcript);

// What the step must print: its "|" and "!" lines with their shorthands
// expanded, or what its "x" lines stand for.
Step_Output Expected_Output(const Transcript& transcript, const Step& step,
                            const Shorthand_Texts& texts);

// The transcript's text with the expectations of every "$" step that printed
// other than expected written anew from what it printed (`actual` holds one
// output for each step, in order; a set-up step's is not looked at), and
// every other line as it was. A stream that still matches keeps its lines; a
// step spelled line by line stays so; otherwise the shorthands are used where
// they fit. A step whose output no transcript can hold (a stream that does
// not end with a newline) is kept as it was and named in `faults`. The
// indexes of the steps written anew are added to `rewritten`.
std::string Rerecorded(const Transcript& transcript, const std::vector<Step_Output>& actual,
                       const Shorthand_Texts& texts, std::vector<std::string>& faults,
                       std::vector<size_t>& rewritten);

#endif  // TESTS_TRANSCRIPT_FORMAT_H_
