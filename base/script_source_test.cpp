#include "base/script_source.h"

#include <gtest/gtest.h>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/test_lines.h"

namespace {

TEST(SplitScriptLines, LineEndConventions) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\n\rB\n\r", {"A", "B"}},
      {"A\n\nB\n", {"A", "", "B"}},
      {"A\nB", {"A", "B"}},
      {"A\r\n\r\nB\r\n", {"A", "", "B"}},
      // First line sets LF; later CR LF ends leave an empty line after each.
      {"A\nB\r\nC\r\n", {"A", "B", "", "C", ""}},
      {"", {""}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      // Bytes other than CR and LF are kept, NUL included.
      {std::string("A\0B\t \n", 6), {std::string("A\0B\t ", 5)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split_Script_Lines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(StoreLine, NumbersSourcesAndLines) {
  Script_List list;
  Store_Line(list, "a", Line_Source::kNew);
  Store_Line(list, "b", Line_Source::kSame);
  Store_Line(list, "c", Line_Source::kNew);
  ASSERT_EQ(list.lines.size(), 3u);
  EXPECT_EQ(list.lines[1].source_number, 1u);
  EXPECT_EQ(list.lines[1].line_number, 2u);
  EXPECT_EQ(list.lines[2].source_number, 2u);
  EXPECT_EQ(list.lines[2].line_number, 1u);
  EXPECT_EQ(list.lines[2].rest, "c");
}

// Script files are read in 64K chunks up to the end; a file that is exactly
// one chunk long, or longer, must arrive whole.
TEST(ReadScriptFile, ReadsTheWholeFileAsOneSource) {
  Memory_File_System files;
  std::string long_line(65536 - 2, 'x');
  files.Add_File("one-chunk", std::vector<uint8_t>(65536, 'a'));
  const std::string text = "A\n" + long_line + "\nB\n";
  files.Add_File("longer", std::vector<uint8_t>(text.begin(), text.end()));
  Script_List list;
  Read_Script_File(files, list, "one-chunk");
  Read_Script_File(files, list, "longer");
  ASSERT_EQ(list.lines.size(), 4u);
  EXPECT_EQ(list.lines[0].text, std::string(65536, 'a'));
  EXPECT_EQ(list.lines[2].text, long_line);
  EXPECT_EQ(list.lines[3].source_number, 2u);
  EXPECT_EQ(list.lines[3].text, "B");
}

// A line of 64K characters is a line; one more is refused, naming the line,
// whether it comes from a file or a -c line.
TEST(ScriptLimits, ALineLongerThanTheLimitIsRefused) {
  Memory_File_System files;
  const std::string longest(kScript_Line_Limit, 'x');
  const std::string text = "A\n" + longest + "\n" + longest + "y\nB\n";
  files.Add_File("script", std::vector<uint8_t>(text.begin(), text.end()));
  Script_List list;
  Store_Line(list, longest, Line_Source::kNew);
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(files, list, "script"); }),
            "line 2.3: script line is longer than 65536 characters");
  EXPECT_EQ(Failure_Of([&] { Store_Line(list, longest + "y", Line_Source::kNew); }),
            "line 3.1: script line is longer than 65536 characters");
}

// A script larger than the limit is refused from its size when it has one,
// and otherwise once more than the limit has arrived: a device or pipe that
// never ends (/dev/zero) costs a bounded read.
TEST(ScriptLimits, ASourceLargerThanTheLimitIsRefused) {
  Memory_File_System files;
  const std::vector<uint8_t> too_large(kScript_Source_Limit + 1, '\n');
  files.Add_File("huge", too_large);
  files.Add_File("zero", too_large, {}, Path_Kind::kChar_Device);
  files.Add_File("largest", std::vector<uint8_t>(kScript_Source_Limit, '\n'));
  Script_List list;
  const uint64_t reads = files.Get_Calls(Call_Side::kRead);
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(files, list, "huge"); }),
            "script file 'huge' is larger than 16777216 bytes");
  EXPECT_LE(files.Get_Calls(Call_Side::kRead) - reads, 2u);  // open and status: nothing read
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(files, list, "zero"); }),
            "script file 'zero' is larger than 16777216 bytes");
  EXPECT_TRUE(list.lines.empty());
  Read_Script_File(files, list, "largest");
  EXPECT_EQ(list.lines.size(), kScript_Source_Limit);
}

TEST(ReadScriptFile, NamesTheFileThatCannotBeOpenedOrRead) {
  Memory_File_System files;
  files.Add_Directory("scripts");
  files.Add_File("failing", std::vector<uint8_t>(10, 'a'));
  Script_List list;
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(files, list, "missing"); }),
            "cannot open file 'missing'");
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(files, list, "scripts"); }),
            "cannot open file 'scripts'");
  // Open, status, read: the read fails.
  files.Plan_Fault({Call_Side::kRead, files.Get_Calls(Call_Side::kRead) + 3, Fault_Kind::kFail});
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(files, list, "failing"); }),
            "cannot read file 'failing'");
  EXPECT_TRUE(list.lines.empty());
}

}  // namespace
