// A progress line on standard error for long work that a person watches:
//
//   Writing 12.5M of 40.0M (31%), 18.2M/s
//
// A run opens a Progress_Scope around work whose size in bytes it knows (ADD
// and NEW writing, EXTRACT and BACKUP reading, --check reading discs, the
// rescue's scan); the code that moves the bytes reports them through
// Progress_Advance, which does nothing when no scope is open, so the layers
// below need not know whether anyone watches.
//
// The line appears only where a person sees it: standard error is a terminal
// (or --progress asked for it), and the work has gone on for a second without
// ending, so short runs never show it. It is redrawn in place at most four
// times a second and erased when the work ends. Anything else written to
// standard output or standard error meanwhile erases it first, and it comes
// back below that output at its next redraw, never in the middle of a line.
// With --quiet, or when standard error is not a terminal, nothing at all is
// written, so scripts, pipes and logs see exactly what they saw before.
//
// Progress_Meter is the line itself, with its clock and its output given, so
// that its formatting and pacing can be tested without a terminal or time.
#ifndef BASE_PROGRESS_H_
#define BASE_PROGRESS_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class Progress_Mode { kAuto, kOff, kOn };

// Set once from the command line: kAuto shows the line when standard error is
// a terminal, kOff (--quiet) never, kOn (--progress) wherever it goes.
void Set_Progress_Mode(Progress_Mode mode);

// The text of the line: the label, bytes done and the total in K (below
// 1 MiB) or M with one decimal, the percentage done, and the rate.
std::string Progress_Text(const std::string& label, uint64_t done, uint64_t total, double seconds);

class Progress_Meter {
 public:
  // Seconds on a clock that never goes back; the start is when the meter is made.
  using Clock = std::function<double()>;
  // Takes the characters that draw or erase the line (carriage returns and
  // blanks, so that any terminal can show them).
  using Sink = std::function<void(const std::string&)>;

  Progress_Meter(std::string label, uint64_t total, Clock clock, Sink sink);
  ~Progress_Meter();

  Progress_Meter(const Progress_Meter&) = delete;
  Progress_Meter& operator=(const Progress_Meter&) = delete;

  // Whether the line may be drawn again when due, or is kept away while other
  // output has a line open.
  enum class Redraw { kAllowed, kHeld };

  // Counts bytes done and redraws the line when it is due.
  void Advance(uint64_t bytes);
  // Erases the line if it is shown; kHeld keeps it away until the next
  // Erase(Redraw::kAllowed).
  void Erase(Redraw redraw);

 private:
  std::string label_;
  uint64_t total_;
  uint64_t done_ = 0;
  Clock clock_;
  Sink sink_;
  double start_;
  double next_draw_;
  size_t shown_ = 0;  // characters of the line on the screen
  Redraw redraw_ = Redraw::kAllowed;
};

// Shows a progress line for the work of its lifetime, as the mode and
// standard error allow (see the top of this file); one scope at a time: a
// scope opened inside another shows nothing, and the outer one counts.
class Progress_Scope {
 public:
  Progress_Scope(const std::string& label, uint64_t total);
  ~Progress_Scope();

  Progress_Scope(const Progress_Scope&) = delete;
  Progress_Scope& operator=(const Progress_Scope&) = delete;

  // The same with its clock given, for tests; shows the line as with kOn.
  Progress_Scope(const std::string& label, uint64_t total, Progress_Meter::Clock clock);

 private:
  class Output_Guard;
  void Open(const std::string& label, uint64_t total, Progress_Meter::Clock clock);

  std::unique_ptr<Progress_Meter> meter_;
  std::unique_ptr<Output_Guard> guard_;
};

// Counts bytes of the work under way for the open scope, if any.
void Progress_Advance(uint64_t bytes);

#endif  // BASE_PROGRESS_H_
