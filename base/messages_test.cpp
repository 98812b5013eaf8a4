/*
 * Checks the exact strings that the message functions return, so nothing is printed or captured.
 * Wrapping and shortening run through tables of cases around their limits, and failure reports are
 * compared whole. Those reports rely on the default program name and usage text, which are shared
 * state.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

namespace {

const std::string kPrefix = "Varnok: ";

TEST(WrapText, CutsAtTheLastBlankThatFits) {
  struct Case {
    std::string body;
    std::vector<std::string> lines;
  };
  const std::string a71(71, 'a');
  // The first cut is at 10. The rest starts at index 11, which puts the second blank at 69, within
  // the limit of 71, so it cuts again. The last 119 characters have no blank and stay whole.
  std::string blanks_at_10_and_80(200, 'x');
  blanks_at_10_and_80[10] = ' ';
  blanks_at_10_and_80[80] = ' ';
  const Case cases[] = {
      {"", {""}},
      {a71, {a71}},                                      // exactly 79 characters with the prefix
      {a71 + " ", {a71, ""}},                            // cut on a final blank: empty last line
      {std::string(200, 'b'), {std::string(200, 'b')}},  // no blank: one long line
      {blanks_at_10_and_80, {std::string(10, 'x'), std::string(69, 'x'), std::string(119, 'x')}},
      {"one  two", {"one  two"}},
  };
  for (const Case& c : cases) {
    std::string expected;
    for (const std::string& line : c.lines) expected += kPrefix + line + "\n";
    EXPECT_EQ(Wrap_Text(kPrefix, c.body, 80), expected) << c.body;
  }
}

TEST(WrapText, SecondBlankAfterACutStartsTheNextLine) {
  // The blank at index 71 is dropped by the cut; the one at 72 survives as the start of the next
  // line.
  std::string body = std::string(71, 'a') + "  b";
  EXPECT_EQ(Wrap_Text(kPrefix, body, 80), kPrefix + std::string(71, 'a') + "\n" + kPrefix + " b\n");
}

// Text up to the limit is echoed as it is; longer text keeps its first bytes
// and "...", and the cut never splits a UTF-8 character.
TEST(Shortened, CutsLongTextAtACharacter) {
  const std::string a64(64, 'a');
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  struct Case {
    std::string text;
    std::string shortened;
  };
  // After 63 or 62 letters the euro straddles the cut at 64 and is dropped; after 61 it ends just
  // at the limit and stays. Stray continuation bytes stop the backing up after three steps, at 61.
  const Case cases[] = {
      {"", ""},
      {a64, a64},
      {a64 + "b", a64 + "..."},
      {std::string(1 << 20, 'x'), std::string(64, 'x') + "..."},
      {std::string(63, 'a') + euro, std::string(63, 'a') + "..."},
      {std::string(62, 'a') + euro + "z", std::string(62, 'a') + "..."},
      {std::string(61, 'a') + euro + "z", std::string(61, 'a') + euro + "..."},
      {std::string(70, '\x80'), std::string(61, '\x80') + "..."},  // no character start
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shortened(c.text), c.shortened) << c.text.size();
  }
  // This is 11 + 240 = 251 bytes, within the name limit of 256. The 6 bytes of "/x.ssd" make it
  // 257, so the final "d" gives way to the dots.
  const std::string path = "/home/user/" + std::string(240, 'p');
  EXPECT_EQ(Shortened_Name(path), path);
  EXPECT_EQ(Shortened_Name(path + "/x.ssd"), path + "/x.ss...");
}

TEST(JoinChoices, JoinsWithCommasAndOr) {
  EXPECT_EQ(Join_Choices({}), "");
  EXPECT_EQ(Join_Choices({"A"}), "A");
  EXPECT_EQ(Join_Choices({"A", "B"}), "A or B");
  EXPECT_EQ(Join_Choices({"A", "B", "C"}), "A, B or C");
  EXPECT_EQ(Join_Choices({"DFS DISC", "N", "I", "X"}), "DFS DISC, N, I or X");
}

TEST(LineText, NamesSourceAndLine) {
  Script_Line line{3, 14, "x", "x"};
  EXPECT_EQ(Line_Text(line, "expected nothing, got 'X'"), "line 3.14: expected nothing, got 'X'");
}

TEST(FailureReport, AHintFollowsTheMessageWrappedAlike) {
  // Too long for any line and without a blank, so the cut falls before it, and it stands alone
  // after the prefix with no second "hint:".
  const std::string long_hint(90, 'h');
  EXPECT_EQ(Failure_Report(Failure(Failure_Kind::kFatal, "card broken", "", "run the mender")),
            "\nVarnok: fatal error: card broken\nVarnok: hint: run the mender\n");
  EXPECT_EQ(Failure_Report(Failure(Failure_Kind::kFatal, "x", "line 1.2: ", "a b " + long_hint)),
            "\nVarnok: fatal error: line 1.2: x\nVarnok: hint: a b\nVarnok: " + long_hint + "\n");
  // A hint of two lines is two hint lines.
  EXPECT_EQ(Failure_Report(Failure(Failure_Kind::kFatal, "x", "", "if new, this\nif not, that")),
            "\nVarnok: fatal error: x\nVarnok: hint: if new, this\nVarnok: hint: if not, that\n");
  // The same failure with another hint keeps everything else.
  const Failure usage(Failure_Kind::kUsage, "bad", "line 1.1: ");
  // The original must stay without a hint, as the last check reports it again.
  const Failure hinted = usage.With_Hint("try again");
  EXPECT_EQ(hinted.Get_Kind(), Failure_Kind::kUsage);
  EXPECT_EQ(hinted.Get_Message(), "line 1.1: bad");
  EXPECT_EQ(
      Failure_Report(hinted),
      "\nVarnok: usage error: line 1.1: bad\nVarnok: hint: try again\n" + std::string(kUsage_Text));
  EXPECT_EQ(Failure_Report(usage),
            "\nVarnok: usage error: line 1.1: bad\n" + std::string(kUsage_Text));
}

}  // namespace
