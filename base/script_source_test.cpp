#include "base/script_source.h"

#include <gtest/gtest.h>

#include "base/memory_file_system.h"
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
  Store_Line(list, "a", true);
  Store_Line(list, "b", false);
  Store_Line(list, "c", true);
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
  Scoped_File_System use(files);
  std::string long_line(65536 - 2, 'x');
  files.Add_File("one-chunk", std::vector<uint8_t>(65536, 'a'));
  const std::string text = "A\n" + long_line + "\nB\n";
  files.Add_File("longer", std::vector<uint8_t>(text.begin(), text.end()));
  Script_List list;
  Read_Script_File(list, "one-chunk");
  Read_Script_File(list, "longer");
  ASSERT_EQ(list.lines.size(), 4u);
  EXPECT_EQ(list.lines[0].text, std::string(65536, 'a'));
  EXPECT_EQ(list.lines[2].text, long_line);
  EXPECT_EQ(list.lines[3].source_number, 2u);
  EXPECT_EQ(list.lines[3].text, "B");
}

TEST(ReadScriptFile, NamesTheFileThatCannotBeOpenedOrRead) {
  Memory_File_System files;
  Scoped_File_System use(files);
  files.Add_Directory("scripts");
  files.Add_File("failing", std::vector<uint8_t>(10, 'a'));
  Script_List list;
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(list, "missing"); }), "cannot open file 'missing'");
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(list, "scripts"); }), "cannot open file 'scripts'");
  // Open, status, read: the read fails.
  files.Plan_Fault({Call_Side::kRead, files.Get_Calls(Call_Side::kRead) + 3, Fault_Kind::kFail});
  EXPECT_EQ(Failure_Of([&] { Read_Script_File(list, "failing"); }), "cannot read file 'failing'");
  EXPECT_TRUE(list.lines.empty());
}

}  // namespace
