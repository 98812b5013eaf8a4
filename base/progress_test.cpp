/*
 * Checks the progress line at three levels: the text alone, a meter whose clock and output the
 * test supplies, and a scope that shares the standard streams with other output. Time moves only
 * when a test sets it, so each pacing rule is tried at an exact moment. The expected strings
 * include the carriage returns and blanks, since these are what overwrite or erase a line.
 */
#include "base/progress.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

TEST(Progress, TextInKOrMWithPercentAndRate) {
  // Sizes and percentages are cut, not rounded up: 1000 bytes show as 0K and 512K of 40M, 1.25%,
  // as 1%. No elapsed time gives a rate of 0, and a total of 0 counts as 100%, so neither divides
  // by zero. The last case needs more than 32 bits.
  struct Case {
    uint64_t done, total;
    double seconds;
    const char* text;
  } cases[] = {
      {512 * 1024, 40 * 1024 * 1024, 1.0, "Writing 512K of 40.0M (1%), 512K/s"},
      {13107200, 41943040, 2.0, "Writing 12.5M of 40.0M (31%), 6.2M/s"},
      {1000, 900 * 1024, 0.0, "Writing 0K of 900K (0%), 0K/s"},
      {5, 0, 1.0, "Writing 0K of 0K (100%), 0K/s"},
      {uint64_t{3} << 32, uint64_t{4} << 32, 10.0, "Writing 12288.0M of 16384.0M (75%), 1228.8M/s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Progress_Text("Writing", c.done, c.total, c.seconds), c.text);
  }
}

// A meter on a clock the test sets, drawing into a string.
struct Fake_Terminal {
  // Declared before the meter, which takes its start from this clock while it is constructed.
  double now = 100.0;
  std::string screen;
  Progress_Meter meter{"Reading", 100 * 1024 * 1024, [this] { return now; },
                       [this](const std::string& text) { screen += text; }};

  // What the meter draws when `bytes` more are done at `seconds` past its start.
  std::string Advance_At(double seconds, uint64_t bytes) {
    now = 100.0 + seconds;
    screen.clear();
    meter.Advance(bytes);
    return screen;
  }
};

constexpr uint64_t kMiB = 1024 * 1024;

TEST(Progress, ShowsOnlyAfterASecondThenAtMostFourTimesASecond) {
  Fake_Terminal terminal;
  EXPECT_EQ(terminal.Advance_At(0.9, 10 * kMiB), "") << "work shorter than a second";
  // The 10M reported too early to draw still count. Advancing by 0 bytes only gives the line a
  // chance to appear.
  EXPECT_EQ(terminal.Advance_At(1.0, 0), "\rReading 10.0M of 100.0M (10%), 10.0M/s");
  EXPECT_EQ(terminal.Advance_At(1.2, 10 * kMiB), "") << "redrawn too soon";
  // Due again 0.25 s after the draw at 1.0; 20M in 1.25 s is 16.0M/s.
  EXPECT_EQ(terminal.Advance_At(1.25, 0), "\rReading 20.0M of 100.0M (20%), 16.0M/s");
}

TEST(Progress, ErasedWhenOtherOutputComesAndKeptAwayWhileItsLineIsOpen) {
  Fake_Terminal terminal;
  const std::string line = terminal.Advance_At(2.0, kMiB);
  terminal.screen.clear();
  terminal.meter.Erase(Progress_Meter::Redraw::kHeld);
  // One less than the size, because the drawn line begins with a carriage return that takes no
  // column.
  EXPECT_EQ(terminal.screen, "\r" + std::string(line.size() - 1, ' ') + "\r");
  EXPECT_EQ(terminal.Advance_At(3.0, 0), "") << "drawn in the middle of another line";
  terminal.meter.Erase(Progress_Meter::Redraw::kAllowed);
  EXPECT_EQ(terminal.Advance_At(3.0, 0), "\rReading 1.0M of 100.0M (1%), 341K/s");
  // A shorter line covers the longer one before it.
  EXPECT_EQ(terminal.Advance_At(1900.0, 0), "\rReading 1.0M of 100.0M (1%), 0K/s  ");
}

TEST(Progress, NothingOnceTheWorkIsDoneAndTheLineErasedAtTheEnd) {
  std::string screen;
  {
    double now = 0;
    Progress_Meter meter(
        "Scanning", 2048, [&] { return now; }, [&](const std::string& text) { screen += text; });
    now = 5;
    meter.Advance(1024);
    screen.clear();
    meter.Advance(1024);
    EXPECT_EQ(screen, "");
  }
  // The destructor writes this, so the string it draws into is declared outside the block.
  EXPECT_EQ(screen,
            "\r" + std::string(std::string("Scanning 1K of 2K (50%), 0K/s").size(), ' ') + "\r");
}

// Standard output and standard error as one terminal shows them.
class Captured_Streams {
 public:
  // Both streams must get their own buffers back before screen_ is destroyed.
  Captured_Streams() : output_(std::cout.rdbuf(&screen_)), error_(std::cerr.rdbuf(&screen_)) {}
  ~Captured_Streams() {
    std::cout.rdbuf(output_);
    std::cerr.rdbuf(error_);
  }
  std::string Screen() const { return screen_.str(); }

 private:
  std::stringbuf screen_;
  std::streambuf* output_;
  std::streambuf* error_;
};

TEST(Progress, ScopeErasesTheLineBeforeOtherOutputAndAtItsEnd) {
  Captured_Streams streams;
  double now = 0;
  const std::string line = "\rWriting 1.0M of 4.0M (25%), 512K/s";
  const std::string blank = "\r" + std::string(line.size() - 1, ' ') + "\r";
  {
    Progress_Scope scope("Writing", 4 * 1024 * 1024, [&] { return now; });
    now = 2;
    Progress_Advance(1024 * 1024);
    std::cout << "Adding DFS disc 'GAMES'" << std::endl;
    {
      Progress_Scope inner("Reading", 1, [&] { return now; });
    }
    // A redraw is due by now, but "partly" has left a line open, so the advance must draw nothing.
    now = 3;
    std::cout << "partly";
    Progress_Advance(0);
    std::cout << " written\n";
  }
  EXPECT_EQ(streams.Screen(), line + blank + "Adding DFS disc 'GAMES'\npartly written\n");
  Progress_Advance(1);  // no scope: nothing
  EXPECT_EQ(streams.Screen(), line + blank + "Adding DFS disc 'GAMES'\npartly written\n");
}

}  // namespace
