#include "driver/command_line.h"

#include <gtest/gtest.h>

#include "tests/helpers/test_lines.h"

namespace {

std::string Failure_Of_Line(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "varnok");
  return Failure_Of([&] { Scan_Command_Line(int(arguments.size()), arguments.data()); });
}

TEST(CommandLine, EachLineAfterCIsASourceOfItsOwn) {
  const std::vector<const char*> arguments = {"varnok",     "-c",  "-l", "DO NONE", "-s",
                                              "-dcard.img", "-a2", "-f", "-c",      "# last"};
  const Run_Options options = Scan_Command_Line(int(arguments.size()), arguments.data());
  EXPECT_EQ(options.card.device, "card.img");
  EXPECT_EQ(options.card.area, 2);
  EXPECT_TRUE(options.discard);
  EXPECT_TRUE(options.list);
  ASSERT_EQ(options.script.lines.size(), 2u);
  EXPECT_EQ(options.script.lines[0].text, "DO NONE");
  EXPECT_EQ(options.script.lines[1].text, "# last");
  EXPECT_EQ(options.script.lines[1].source_number, 2u);
}

TEST(CommandLine, FinalChecksComeInTheirOrder) {
  EXPECT_EQ(Failure_Of_Line({"-a0"}), "usage error: please specify the -d option");
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "-a0"}),
            "usage error: area number must be between 1 and 99 (inclusive)");
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "-c"}), "usage error: no script lines to execute");
  EXPECT_EQ(Failure_Of_Line({"-dcard.img", "-sx", "-c", "DO NONE"}),
            "usage error: syntax: -s, used: -sx");
}

}  // namespace
