/*
 * Runs the scan on argument lists built in place and compares the options it returns or the exact
 * text of its usage error. Several lists break more than one rule at once, so the expected message
 * also fixes which check speaks first. Moving a check in the scan can therefore fail a test even
 * though every check is still there.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include "tests/helpers/test_lines.h"

namespace {

std::string Failure_Of_Line(std::vector<const char*> arguments) {
  // Fills the place of argv[0], so that the case's first option is not taken for the program's
  // name.
  arguments.insert(arguments.begin(), "varnok");
  return Failure_Of(
      [&] { Scan_Command_Line(Host_File_System(), int(arguments.size()), arguments.data()); });
}

TEST(CommandLine, EachLineAfterCIsASourceOfItsOwn) {
  const std::vector<const char*> arguments = {"varnok",     "-c",  "-l", "DO NONE", "-s",
                                              "-dcard.img", "-a2", "-f", "-c",      "# last"};
  const Run_Options options =
      Scan_Command_Line(Host_File_System(), int(arguments.size()), arguments.data());
  EXPECT_EQ(options.card.device, "card.img");
  EXPECT_EQ(options.card.area, 2);
  EXPECT_TRUE(options.discard);
  EXPECT_TRUE(options.list_records);
  ASSERT_EQ(options.script.lines.size(), 2u);
  EXPECT_EQ(options.script.lines[0].text, "DO NONE");
  EXPECT_EQ(options.script.lines[1].text, "# last");
  // The second -c line counts as a second source, not as the second line of one source.
  EXPECT_EQ(options.script.lines[1].source_number, 2u);
}

TEST(CommandLine, FinalChecksComeInTheirOrder) {
  // The area is out of range as well, but the missing device is reported first.
  EXPECT_EQ(Failure_Of_Line({"-a0"}), "usage error: please specify the -d option");
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "-a0"}),
            "usage error: area number must be between 1 and 99 (inclusive)");
  // Nothing follows -c, so no line is stored and the script stays empty.
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "-c"}), "usage error: no script lines to execute");
  // Device and script line are both in order here; the value attached to -s is what fails.
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "-sx", "-c", "DO NONE"}),
            "usage error: syntax: -s, used: -sx");
}

TEST(CommandLine, QuietAndProgressSetTheProgressLineTheLastOneCounts) {
  const auto mode = [](std::vector<const char*> arguments) {
    // The device and -l already make a complete listing run, so each case adds only the progress
    // options under test.
    arguments.insert(arguments.begin(), {"varnok", "-dcard.img", "-l"});
    return Scan_Command_Line(Host_File_System(), int(arguments.size()), arguments.data()).progress;
  };
  EXPECT_EQ(mode({}), Progress_Mode::kAuto);
  EXPECT_EQ(mode({"--quiet"}), Progress_Mode::kOff);
  EXPECT_EQ(mode({"--quiet", "--progress"}), Progress_Mode::kOn);
  EXPECT_EQ(mode({"--progress", "--quiet"}), Progress_Mode::kOff);
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "-l", "--quiet=yes"}),
            "usage error: syntax: --quiet, used: --quiet=yes");
}

// --check and --rescue are jobs of their own: no script, no -f, no listing,
// not both; --rescue takes -n to only show what it would write.
TEST(CommandLine, CheckAndRescueStandAlone) {
  const std::vector<const char*> arguments = {"varnok", "-dcard.img", "--rescue", "-n"};
  const Run_Options options =
      Scan_Command_Line(Host_File_System(), int(arguments.size()), arguments.data());
  EXPECT_TRUE(options.rescue && options.dry_run && !options.check);
  const std::vector<const char*> check = {"varnok", "--check", "-a2", "-dcard.img"};
  EXPECT_TRUE(Scan_Command_Line(Host_File_System(), int(check.size()), check.data()).check);

  // The job does not excuse the run from naming its device, and that check precedes the job's own.
  EXPECT_EQ(Failure_Of_Line({"--check"}), "usage error: please specify the -d option");
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "--check", "--rescue"}),
            "usage error: --check and --rescue cannot be combined");
  // Each option is tried alone beside --rescue, so every one must be refused by itself.
  for (const char* other : {"-f", "-l", "--list", "--json", "--contents"}) {
    EXPECT_EQ(Failure_Of_Line({"-dcard.img", "--rescue", other}),
              "usage error: --check and --rescue take neither -f nor a listing")
        << other;
  }
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "--check", "-c", "# a line"}),
            "usage error: --check and --rescue take no script lines");
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "--check=x"}),
            "usage error: syntax: --check, used: --check=x");
}

}  // namespace
