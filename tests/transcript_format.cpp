#include "tests/transcript_format.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The shorthands a "|" or "!" line may be, each standing for lines that many
// steps expect alike.
constexpr char kBanner[] = "<banner>";
constexpr char kFormat_Banner[] = "<format banner>";
constexpr char kSummary[] = "<summary>";
constexpr char kUsage[] = "<usage>";

// The two heading lines of a run's summary.
constexpr char kSummary_Heading[] =
    "Flash card info + changes\n"
    "=========================\n";

enum class Program { kVarnok, kFormat };

// The name that begins every line of a program's messages.
std::string Message_Prefix(Program program) {
  return program == Program::kVarnok ? "Varnok: " : "varnok-format: ";
}

// The ways a run fails that the "x" lines stand for. Such a run prints its
// banner and the progress lines of the phases it began, then one empty line
// on standard output as it ends, and on standard error an empty line and the
// message; after a usage error, the usage text and its hint.
struct Failure_Form {
  const char* name;  // what the first "x" line names before its ": "
  Program program;
  const char* kind;      // the message's kind
  const char* progress;  // what the run prints between its banner and its end
  bool usage_follows;
};

constexpr Failure_Form kFailure_Forms[] = {
    {"start", Program::kVarnok, "fatal error", "", false},
    {"usage", Program::kVarnok, "usage error", "", true},
    {"reading", Program::kVarnok, "fatal error", "\n- Reading commands\n", false},
    {"after reading", Program::kVarnok, "fatal error", "\n- Reading commands\n- Reading done\n",
     false},
    {"updating", Program::kVarnok, "fatal error",
     "\n- Reading commands\n- Reading done\n\n- Updating commands\n", false},
    {"format", Program::kFormat, "fatal error", "", false},
};

const Failure_Form* Find_Failure_Form(const std::string& name) {
  for (const Failure_Form& form : kFailure_Forms) {
    if (name == form.name) return &form;
  }
  return nullptr;
}

// What a run that fails in this form prints on standard output.
std::string Failure_Out(const Failure_Form& form, const Shorthand_Texts& texts) {
  const std::string& banner = form.program == Program::kVarnok ? texts.banner : texts.format_banner;
  return "\n" + banner + "\n" + form.progress + "\n";
}

// The part of a transcript line after its tag and blank.
std::string Body(const std::string& line) {
  return line.size() > 2 ? line.substr(2) : std::string();
}

// The first "x" line: the form's name, ": ", the message's first line.
const Failure_Form* First_Failure_Line(const std::string& body, std::string& text) {
  const size_t colon = body.find(": ");
  if (colon == std::string::npos) return nullptr;
  text = body.substr(colon + 2);
  return Find_Failure_Form(body.substr(0, colon));
}

struct Shorthand {
  const char* name;
  std::string text;
};

// Longest first, so that a recording takes the usage text whole.
std::vector<Shorthand> Shorthands(const Shorthand_Texts& texts) {
  return {{kUsage, texts.usage},
          {kSummary, kSummary_Heading},
          {kBanner, texts.banner + "\n"},
          {kFormat_Banner, texts.format_banner + "\n"}};
}

bool Is_Shorthand(const std::string& body) {
  return body == kBanner || body == kFormat_Banner || body == kSummary || body == kUsage;
}

// The text a "|" or "!" line stands for.
std::string Expanded(const std::string& body, const Shorthand_Texts& texts) {
  for (const Shorthand& shorthand : Shorthands(texts)) {
    if (body == shorthand.name) return shorthand.text;
  }
  return body + "\n";
}

// Splits text that ends with a newline into its lines; false if it does not.
bool Split_Lines(const std::string& text, std::vector<std::string>& lines) {
  if (!text.empty() && text.back() != '\n') return false;
  for (size_t at = 0; at < text.size();) {
    const size_t newline = text.find('\n', at);
    lines.push_back(text.substr(at, newline - at));
    at = newline + 1;
  }
  return true;
}

enum class Spelling { kShorthands, kLine_By_Line };

// The "|" or "!" lines (by `tag`) that stand for a stream's text, or nothing
// if no lines can.
std::optional<std::vector<std::string>> Stream_Lines(char tag, const std::string& text,
                                                     Spelling spelling,
                                                     const Shorthand_Texts& texts) {
  std::vector<std::string> lines;
  const std::vector<Shorthand> shorthands =
      spelling == Spelling::kShorthands ? Shorthands(texts) : std::vector<Shorthand>();
  size_t at = 0;
  while (at < text.size()) {
    const auto taken = std::find_if(shorthands.begin(), shorthands.end(), [&](const Shorthand& s) {
      return s.text.size() > 1 && text.compare(at, s.text.size(), s.text) == 0;
    });
    if (taken != shorthands.end()) {
      lines.push_back(std::string(1, tag) + " " + taken->name);
      at += taken->text.size();
      continue;
    }
    const size_t newline = text.find('\n', at);
    if (newline == std::string::npos) return std::nullopt;
    const std::string line = text.substr(at, newline - at);
    // A line that reads like a shorthand cannot stand for itself.
    if (Is_Shorthand(line)) return std::nullopt;
    lines.push_back(line.empty() ? std::string(1, tag) : std::string(1, tag) + " " + line);
    at = newline + 1;
  }
  return lines;
}

// The "x" lines that stand for the output, if it is a failure of one of the
// forms.
std::optional<std::vector<std::string>> Failure_Lines(const Step_Output& output,
                                                      const Shorthand_Texts& texts) {
  if (output.status != 1) return std::nullopt;
  for (const Failure_Form& form : kFailure_Forms) {
    if (output.out != Failure_Out(form, texts)) continue;
    std::string err = output.err;
    if (form.usage_follows) {
      const std::string tail = texts.usage + texts.usage_hint;
      if (texts.usage.empty() || err.size() < tail.size() ||
          err.compare(err.size() - tail.size(), tail.size(), tail) != 0) {
        continue;
      }
      err.resize(err.size() - tail.size());
    }
    std::vector<std::string> message;
    if (err.empty() || err[0] != '\n' || !Split_Lines(err.substr(1), message) || message.empty()) {
      continue;
    }
    const std::string prefix = Message_Prefix(form.program);
    const std::string first = prefix + form.kind + ": ";
    const bool fits = message[0].compare(0, first.size(), first) == 0 &&
                      std::all_of(message.begin(), message.end(), [&](const std::string& line) {
                        return line.compare(0, prefix.size(), prefix) == 0;
                      });
    if (!fits) continue;
    std::vector<std::string> lines = {"x " + std::string(form.name) + ": " +
                                      message[0].substr(first.size())};
    for (size_t i = 1; i < message.size(); ++i) {
      const std::string text = message[i].substr(prefix.size());
      lines.push_back(text.empty() ? "x" : "x " + text);
    }
    return lines;
  }
  return std::nullopt;
}

bool Has_Shorthand(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return Is_Shorthand(Body(line)); });
}

// The expectation lines of a stream as they were.
std::vector<std::string> Lines_Of(const Transcript& transcript, const Step& step, char tag) {
  std::vector<std::string> lines;
  for (size_t index : step.expectations) {
    if (transcript.lines[index][0] == tag) lines.push_back(transcript.lines[index]);
  }
  return lines;
}

// How a step spelled the lines of one stream: line by line if it spelled out
// what a shorthand stands for.
Spelling Spelling_Of(const Transcript& transcript, const Step& step, char tag,
                     const Shorthand_Texts& texts) {
  const std::vector<std::string> lines = Lines_Of(transcript, step, tag);
  if (Has_Shorthand(lines)) return Spelling::kShorthands;
  std::string text;
  for (const std::string& line : lines) text += Body(line) + "\n";
  const auto shortened = Stream_Lines(tag, text, Spelling::kShorthands, texts);
  return shortened && Has_Shorthand(*shortened) ? Spelling::kLine_By_Line : Spelling::kShorthands;
}

bool Has_Failure_Lines(const Transcript& transcript, const Step& step) {
  return std::any_of(step.expectations.begin(), step.expectations.end(),
                     [&](size_t index) { return transcript.lines[index][0] == 'x'; });
}

// New expectation lines for a step that printed `actual`, or nothing if no
// lines can stand for it.
std::optional<std::vector<std::string>> Recorded_Lines(const Transcript& transcript,
                                                       const Step& step, const Step_Output& actual,
                                                       const Shorthand_Texts& texts) {
  const Spelling out_spelling = Spelling_Of(transcript, step, '|', texts);
  const Spelling err_spelling = Spelling_Of(transcript, step, '!', texts);
  if (out_spelling == Spelling::kShorthands && err_spelling == Spelling::kShorthands) {
    if (auto lines = Failure_Lines(actual, texts)) return lines;
  }
  // Lines written as "x" stand for both streams: neither can be kept.
  const bool keep = !Has_Failure_Lines(transcript, step);
  const Step_Output expected = Expected_Output(transcript, step, texts);
  std::vector<std::string> lines;
  const auto add_stream = [&](char tag, Spelling spelling, const std::string& was,
                              const std::string& now) {
    if (keep && was == now) {
      const std::vector<std::string> kept = Lines_Of(transcript, step, tag);
      lines.insert(lines.end(), kept.begin(), kept.end());
      return true;
    }
    const auto stream = Stream_Lines(tag, now, spelling, texts);
    if (stream) lines.insert(lines.end(), stream->begin(), stream->end());
    return stream.has_value();
  };
  if (!add_stream('|', out_spelling, expected.out, actual.out) ||
      !add_stream('!', err_spelling, expected.err, actual.err)) {
    return std::nullopt;
  }
  if (actual.status != 0) lines.push_back("? " + std::to_string(actual.status));
  return lines;
}

}  // namespace

bool Take_Usage_Text(const std::string& usage_error, Shorthand_Texts& texts) {
  std::vector<std::string> lines;
  const std::string prefix = Message_Prefix(Program::kVarnok);
  if (!Split_Lines(usage_error, lines) || lines.size() < 3 || !lines[0].empty() ||
      lines[1].compare(0, prefix.size() + 13, prefix + "usage error: ") != 0 ||
      lines.back().compare(0, prefix.size() + 6, prefix + "hint: ") != 0) {
    return false;
  }
  // The message may take more than one line, each with the prefix.
  size_t first = 2;
  while (first < lines.size() && lines[first].compare(0, prefix.size(), prefix) == 0) ++first;
  if (first + 1 >= lines.size()) return false;
  texts.usage.clear();
  for (size_t i = first; i + 1 < lines.size(); ++i) texts.usage += lines[i] + "\n";
  texts.usage_hint = lines.back() + "\n";
  return true;
}

Transcript Parse_Transcript(const std::string& name, const std::string& text,
                            std::vector<std::string>& faults) {
  Transcript transcript;
  transcript.name = name;
  for (size_t at = 0; at <= text.size();) {
    const size_t newline = std::min(text.find('\n', at), text.size());
    transcript.lines.push_back(text.substr(at, newline - at));
    at = newline + 1;
  }
  const auto fault = [&](size_t index, const std::string& what) {
    faults.push_back(name + ":" + std::to_string(index + 1) + ": " + what);
  };
  for (size_t index = 0; index < transcript.lines.size(); ++index) {
    const std::string& line = transcript.lines[index];
    if (line.empty() || line[0] == '#') continue;
    const char tag = line[0];
    if (line.size() > 1 && line[1] != ' ') {
      fault(index, std::string("expected a blank after '") + tag + "'");
      continue;
    }
    if (tag == '$' || tag == '+') {
      transcript.steps.push_back(
          Step{index, tag == '+' ? Step_Kind::kSet_Up : Step_Kind::kRun, Body(line), {}});
      continue;
    }
    if (tag != '|' && tag != '!' && tag != '?' && tag != 'x') {
      fault(index, "unknown line");
      continue;
    }
    if (transcript.steps.empty()) {
      fault(index, "expectation before any command");
      continue;
    }
    Step& step = transcript.steps.back();
    const bool failure_lines = Has_Failure_Lines(transcript, step);
    if (!step.expectations.empty() && failure_lines != (tag == 'x')) {
      fault(index,
            "a step's \"x\" lines stand for all it prints: no \"|\", \"!\" or \"?\" beside them");
      continue;
    }
    std::string message;
    if (tag == 'x' && !failure_lines && First_Failure_Line(Body(line), message) == nullptr) {
      std::string forms;
      for (const Failure_Form& form : kFailure_Forms) forms += std::string(" '") + form.name + "'";
      fault(index, "the first \"x\" line of a step begins with one of" + forms + ", then \": \"");
      continue;
    }
    step.expectations.push_back(index);
  }
  return transcript;
}

bool Uses_Usage_Text(const Transcript& transcript) {
  for (const Step& step : transcript.steps) {
    for (size_t index : step.expectations) {
      const std::string& line = transcript.lines[index];
      if (Body(line) == kUsage || line.compare(0, 9, "x usage: ") == 0) return true;
    }
  }
  return false;
}

Step_Output Expected_Output(const Transcript& transcript, const Step& step,
                            const Shorthand_Texts& texts) {
  Step_Output expected;
  const Failure_Form* form = nullptr;
  for (size_t index : step.expectations) {
    const std::string& line = transcript.lines[index];
    const std::string body = Body(line);
    switch (line[0]) {
      case '|':
        expected.out += Expanded(body, texts);
        break;
      case '!':
        expected.err += Expanded(body, texts);
        break;
      case '?':
        expected.status = std::atoi(body.c_str());
        break;
      case 'x':
        if (form == nullptr) {
          std::string message;
          form = First_Failure_Line(body, message);
          expected.out = Failure_Out(*form, texts);
          expected.err = "\n" + Message_Prefix(form->program) + form->kind + ": " + message + "\n";
          expected.status = 1;
        } else {
          expected.err += Message_Prefix(form->program) + body + "\n";
        }
        break;
    }
  }
  if (form != nullptr && form->usage_follows) expected.err += texts.usage + texts.usage_hint;
  return expected;
}

std::string Rerecorded(const Transcript& transcript, const std::vector<Step_Output>& actual,
                       const Shorthand_Texts& texts, std::vector<std::string>& faults,
                       std::vector<size_t>& rewritten) {
  // For each line: dropped, or followed by the new expectations of its step.
  std::vector<bool> dropped(transcript.lines.size(), false);
  std::vector<std::vector<std::string>> inserted(transcript.lines.size());
  for (size_t i = 0; i < transcript.steps.size() && i < actual.size(); ++i) {
    const Step& step = transcript.steps[i];
    if (step.kind == Step_Kind::kSet_Up || Expected_Output(transcript, step, texts) == actual[i]) {
      continue;
    }
    const auto lines = Recorded_Lines(transcript, step, actual[i], texts);
    // The new lines must stand for exactly what the step printed.
    Transcript check = transcript;
    check.steps = {Step{step.line, step.kind, step.command, {}}};
    if (lines) {
      for (const std::string& line : *lines) {
        check.steps[0].expectations.push_back(check.lines.size());
        check.lines.push_back(line);
      }
    }
    if (!lines || !(Expected_Output(check, check.steps[0], texts) == actual[i])) {
      faults.push_back(transcript.name + ":" + std::to_string(step.line + 1) +
                       ": no lines can stand for its output (a stream that does not end "
                       "with a newline, or a line that reads as a shorthand)");
      continue;
    }
    for (size_t index : step.expectations) dropped[index] = true;
    inserted[step.line] = *lines;
    rewritten.push_back(i);
  }
  std::string text;
  for (size_t index = 0; index < transcript.lines.size(); ++index) {
    if (!dropped[index]) text += transcript.lines[index] + "\n";
    for (const std::string& line : inserted[index]) text += line + "\n";
  }
  // The last line had no newline of its own: the file's end.
  if (!text.empty()) text.pop_back();
  return text;
}
