#include "base/script_source.h"

#include <gtest/gtest.h>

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

}  // namespace
