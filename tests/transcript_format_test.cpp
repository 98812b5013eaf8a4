#include "tests/transcript_format.h"

#include <gtest/gtest.h>

namespace {

const Shorthand_Texts kTexts = {"Varnok 9.9 (1 Jan 2099)", "varnok-format 9.9 (1 Jan 2099)",
                                "\nUsage: U\n-x : y\n",
                                "Varnok: hint: varnok --help shows every option and command\n"};

// What the one step of a transcript must print.
Step_Output Expected_Of(const std::string& text) {
  std::vector<std::string> faults;
  const Transcript transcript = Parse_Transcript("t.t", text, faults);
  EXPECT_EQ(faults, std::vector<std::string>()) << text;
  EXPECT_EQ(transcript.steps.size(), 1u) << text;
  return Expected_Output(transcript, transcript.steps.at(0), kTexts);
}

std::vector<std::string> Faults_Of(const std::string& text) {
  std::vector<std::string> faults;
  Parse_Transcript("t.t", text, faults);
  return faults;
}

// The transcript recorded anew from the outputs, and the steps rewritten.
std::string Recorded(const std::string& text, const std::vector<Step_Output>& outputs,
                     std::vector<size_t>* rewritten = nullptr,
                     std::vector<std::string>* faults = nullptr) {
  std::vector<std::string> parse_faults;
  std::vector<std::string> record_faults;
  std::vector<size_t> steps;
  const Transcript transcript = Parse_Transcript("t.t", text, parse_faults);
  EXPECT_EQ(parse_faults, std::vector<std::string>());
  const std::string result = Rerecorded(transcript, outputs, kTexts, record_faults, steps);
  if (rewritten != nullptr) *rewritten = steps;
  if (faults != nullptr) *faults = record_faults;
  return result;
}

// Each form of failure stands for exactly the lines it saves.
TEST(TranscriptFormat, FailureLinesStandForTheRunsBoilerplate) {
  const struct {
    const char* shorthand;
    const char* spelled_out;
  } cases[] = {
      {"$ c\nx start: cannot access flash card at 'card.img'\n",
       "$ c\n|\n| <banner>\n|\n!\n! Varnok: fatal error: cannot access flash card at "
       "'card.img'\n? 1\n"},
      {"$ c\nx reading: line 1.1: object type for ADD may not be MEDIUM\n",
       "$ c\n|\n| <banner>\n|\n| - Reading commands\n|\n!\n! Varnok: fatal error: line 1.1: "
       "object type for ADD may not be MEDIUM\n? 1\n"},
      {"$ c\nx after reading: please don't mix DELETE with other commands\n",
       "$ c\n|\n| <banner>\n|\n| - Reading commands\n| - Reading done\n|\n!\n! Varnok: fatal "
       "error: please don't mix DELETE with other commands\n? 1\n"},
      {"$ c\nx updating: line 2.1: a tool named 'mon' already exists\nx hint: the name is "
       "taken\nx (by a tool)\n",
       "$ c\n|\n| <banner>\n|\n| - Reading commands\n| - Reading done\n|\n| - Updating "
       "commands\n|\n!\n! Varnok: fatal error: line 2.1: a tool named 'mon' already exists\n! "
       "Varnok: hint: the name is taken\n! Varnok: (by a tool)\n? 1\n"},
      {"$ c\nx usage: syntax: -l, used: -lx\nx (more)\n",
       "$ c\n|\n| <banner>\n|\n!\n! Varnok: usage error: syntax: -l, used: -lx\n! Varnok: "
       "(more)\n! <usage>\n! Varnok: hint: varnok --help shows every option and command\n? 1\n"},
      {"$ c\nx format: cannot access flash card at 'folder'\n",
       "$ c\n|\n| <format banner>\n|\n!\n! varnok-format: fatal error: cannot access flash card "
       "at 'folder'\n? 1\n"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Expected_Of(test.shorthand), Expected_Of(test.spelled_out)) << test.shorthand;
  }
  const Step_Output reading = Expected_Of("$ c\nx reading: m\nx hint: h\n");
  EXPECT_EQ(reading.out, "\nVarnok 9.9 (1 Jan 2099)\n\n- Reading commands\n\n");
  EXPECT_EQ(reading.err, "\nVarnok: fatal error: m\nVarnok: hint: h\n");
  EXPECT_EQ(reading.status, 1);
}

TEST(TranscriptFormat, ShorthandLinesAndPlainLines) {
  const Step_Output output =
      Expected_Of("# a comment\n$ c\n| <banner>\n|\n| <summary>\n| x\n! <usage>\n!\n? 3\n");
  EXPECT_EQ(output.out,
            "Varnok 9.9 (1 Jan 2099)\n\nFlash card info + changes\n"
            "=========================\nx\n");
  EXPECT_EQ(output.err, "\nUsage: U\n-x : y\n\n");
  EXPECT_EQ(output.status, 3);
}

TEST(TranscriptFormat, FaultsOfForm) {
  EXPECT_EQ(Faults_Of("| x\n"), std::vector<std::string>{"t.t:1: expectation before any command"});
  EXPECT_EQ(Faults_Of("$ c\n|x\n"), std::vector<std::string>{"t.t:2: expected a blank after '|'"});
  EXPECT_EQ(Faults_Of("$ c\n= x\n"), std::vector<std::string>{"t.t:2: unknown line"});
  EXPECT_EQ(Faults_Of("$ c\nx writing: m\n"),
            std::vector<std::string>{"t.t:2: the first \"x\" line of a step begins with one of "
                                     "'start' 'usage' 'reading' 'after reading' 'updating' "
                                     "'format', then \": \""});
  const std::vector<std::string> beside = {
      "t.t:3: a step's \"x\" lines stand for all it prints: no \"|\", \"!\" or \"?\" beside them"};
  EXPECT_EQ(Faults_Of("$ c\nx start: m\n? 1\n"), beside);
  EXPECT_EQ(Faults_Of("$ c\n| a\nx start: m\n"), beside);
}

TEST(TranscriptFormat, TheUsageTextIsTakenFromAUsageError) {
  Shorthand_Texts texts;
  ASSERT_TRUE(Take_Usage_Text(
      "\nVarnok: usage error: a long message\nVarnok: on two lines\n\nUsage: U\n-x : y\n" +
          kTexts.usage_hint,
      texts));
  EXPECT_EQ(texts.usage, kTexts.usage);
  EXPECT_EQ(texts.usage_hint, kTexts.usage_hint);
  for (const char* other : {"", "\nVarnok: fatal error: m\n\nUsage: U\n" /* no hint */,
                            "\nVarnok: usage error: m\nVarnok: hint: h\n" /* no usage */,
                            "\nVarnok: fatal error: m\n\nUsage: U\nVarnok: hint: h\n"}) {
    EXPECT_FALSE(Take_Usage_Text(other, texts)) << other;
  }
}

TEST(TranscriptFormat, StepsThatStillMatchAreKeptAsWritten) {
  const std::string text =
      "# comment\n+ set-up\n\n$ a\n| <banner>\n|\n!  two  blanks\n? 2\n\n# more\n$ b\n";
  const std::vector<Step_Output> outputs = {
      {"ignored", "", 1}, {"Varnok 9.9 (1 Jan 2099)\n\n", " two  blanks\n", 2}, {"", "", 0}};
  std::vector<size_t> rewritten;
  EXPECT_EQ(Recorded(text, outputs, &rewritten), text);
  EXPECT_EQ(rewritten, std::vector<size_t>());
}

TEST(TranscriptFormat, AChangedStreamIsWrittenAnewTheOtherKept) {
  const std::string text = "$ a\n| <banner>\n| old\n! same\n\n# next\n$ b\n| b\n";
  const std::vector<Step_Output> outputs = {
      {"Varnok 9.9 (1 Jan 2099)\n\nFlash card info + changes\n=========================\n",
       "same\n", 4},
      {"b\n", "", 0}};
  std::vector<size_t> rewritten;
  EXPECT_EQ(Recorded(text, outputs, &rewritten),
            "$ a\n| <banner>\n|\n| <summary>\n! same\n? 4\n\n# next\n$ b\n| b\n");
  EXPECT_EQ(rewritten, std::vector<size_t>{0});
}

TEST(TranscriptFormat, AFailureIsRecordedAsFailureLines) {
  const std::vector<Step_Output> outputs = {
      {"\nVarnok 9.9 (1 Jan 2099)\n\n- Reading commands\n\n",
       "\nVarnok: fatal error: line 1.1: m\nVarnok: hint: h\n", 1},
      {"\nVarnok 9.9 (1 Jan 2099)\n\n",
       "\nVarnok: usage error: u\n\nUsage: U\n-x : y\n" + kTexts.usage_hint, 1}};
  EXPECT_EQ(
      Recorded("$ new\n$ old\n| <banner>\n!\n! Varnok: fatal error: old\n? 1\n# end", outputs),
      "$ new\nx reading: line 1.1: m\nx hint: h\n$ old\nx usage: u\n# end");
}

// A step spelled out line by line (the one place a text is asserted
// literally) stays so.
TEST(TranscriptFormat, AStepSpelledLineByLineStaysSo) {
  const std::vector<Step_Output> outputs = {
      {"\nVarnok 9.9 (1 Jan 2099)\n\n",
       "\nVarnok: usage error: u\n\nUsage: U\n-x : y\n" + kTexts.usage_hint, 1}};
  EXPECT_EQ(Recorded("$ c\n| <banner>\n!\n! Varnok: usage error: old\n!\n! Usage: U\n! -x : y\n",
                     outputs),
            "$ c\n|\n| <banner>\n|\n!\n! Varnok: usage error: u\n!\n! Usage: U\n! -x : y\n! "
            "Varnok: hint: varnok --help shows every option and command\n? 1\n");
}

TEST(TranscriptFormat, OutputNoTranscriptCanHoldIsAFault) {
  const std::string text = "$ c\n| a\n$ d\n";
  std::vector<std::string> faults;
  std::vector<size_t> rewritten;
  EXPECT_EQ(Recorded(text, {{"no newline", "", 0}, {"d\n", "", 0}}, &rewritten, &faults),
            "$ c\n| a\n$ d\n| d\n");
  EXPECT_EQ(rewritten, std::vector<size_t>{1});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("t.t:1: ", 0), 0u) << faults[0];
  // A line that reads like a shorthand cannot stand for itself.
  EXPECT_EQ(Recorded(text, {{"<banner>\n", "", 0}, {"d\n", "", 0}}, nullptr, &faults),
            "$ c\n| a\n$ d\n| d\n");
}

}  // namespace
