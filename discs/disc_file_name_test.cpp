/*
 * Checks the parsing, writing and comparing of disc file names through the public functions. A
 * table of inputs drives the parser for both disc kinds, with the exact refusal text expected for
 * each bad name. The other tests write parsed names back as text and try wildcard matching,
 * equality and order on single parts.
 */
#include "discs/disc_file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelbrin {
namespace {

// One input to Parse_Disc_Name and its expected outcome. An empty parts list can stand for a
// refusal because an accepted name has at least two parts, the directory or root and a name. The
// drive is compared for accepted names only, so its 0 in a refused row is a filler.
struct Name_Case {
  Disc_Kind disc_kind;
  const char* text;
  Name_Use use;
  uint32_t drive;
  std::vector<std::string> parts;  // empty: refused
  const char* refusal;             // the refusal's text, when refused
};

constexpr Disc_Kind kDFS = Disc_Kind::kDFS;
constexpr Disc_Kind kADFS = Disc_Kind::kADFS;
constexpr Name_Use kOne = Name_Use::kOne_Name;
constexpr Name_Use kAny = Name_Use::kPattern;

// The rows sit on both sides of the limits: 7 and 8 characters for DFS, 10 and 11 for ADFS, and
// drive 2 accepted for DFS but refused for ADFS. The refusal texts are compared whole, so a change
// of wording in Part_Fault or Parse_Disc_Name has to be made here too.
const Name_Case kName_Cases[] = {
    {kDFS, "$.ELITE", kOne, 0, {"$", "ELITE"}, ""},
    {kDFS, "B.GAME", kOne, 0, {"B", "GAME"}, ""},
    {kDFS, "ELITE", kOne, 0, {"$", "ELITE"}, ""},
    {kDFS, ":2.$.ELITE", kOne, 2, {"$", "ELITE"}, ""},
    {kDFS, ":0.HELLO", kOne, 0, {"$", "HELLO"}, ""},
    {kDFS, "*.*", kAny, 0, {"*", "*"}, ""},
    {kDFS, "B.###", kAny, 0, {"B", "###"}, ""},
    {kDFS, "$.ABCDEFG", kOne, 0, {"$", "ABCDEFG"}, ""},
    {kDFS,
     "$.ABCDEFGH",
     kOne,
     0,
     {},
     "bad disc file name \"$.ABCDEFGH\": \"ABCDEFGH\" is too long: a DFS name has at most 7 "
     "characters"},
    {kDFS,
     ":1.$.X",
     kOne,
     0,
     {},
     "bad disc file name \":1.$.X\": bad drive \":1\": a DFS disc has drive 0 and, with a second "
     "side, drive 2"},
    {kDFS, ":2", kOne, 0, {}, "bad disc file name \":2\": no name follows the drive"},
    {kDFS,
     "$.G*",
     kOne,
     0,
     {},
     "bad disc file name \"$.G*\": wildcards (* and #) cannot name the one file needed here"},
    {kDFS,
     "AB.C",
     kOne,
     0,
     {},
     "bad disc file name \"AB.C\": the directory \"AB\" is not one character"},
    {kDFS,
     "$.A.B",
     kOne,
     0,
     {},
     "bad disc file name \"$.A.B\": a DFS name is one directory character, a dot and the name"},
    {kDFS, "$.A B", kOne, 0, {}, "bad disc file name \"$.A B\": a blank is not allowed in a name"},
    {kDFS,
     "$.A\"B",
     kOne,
     0,
     {},
     "bad disc file name \"$.A\"B\": the character '\"' is not allowed in a name"},
    {kDFS,
     "$.A\x01",
     kOne,
     0,
     {},
     "bad disc file name \"$.A\x01\": the character of code 1 is not allowed in a name"},
    {kDFS, "$.", kOne, 0, {}, "bad disc file name \"$.\": a name part is empty"},
    {kADFS, "$.GAMES.ELITE", kOne, 0, {"$", "GAMES", "ELITE"}, ""},
    {kADFS, "GAMES.ELITE", kOne, 0, {"$", "GAMES", "ELITE"}, ""},
    {kADFS, ":0.$.ABCDEFGHIJ", kOne, 0, {"$", "ABCDEFGHIJ"}, ""},
    {kADFS, "$.*.E#", kAny, 0, {"$", "*", "E#"}, ""},
    {kADFS,
     "$.ABCDEFGHIJK",
     kOne,
     0,
     {},
     "bad disc file name \"$.ABCDEFGHIJK\": \"ABCDEFGHIJK\" is too long: an ADFS name has at most "
     "10 characters"},
    {kADFS,
     ":2.$.X",
     kOne,
     0,
     {},
     "bad disc file name \":2.$.X\": bad drive \":2\": an ADFS disc has drive 0 only"},
    {kADFS,
     "$",
     kOne,
     0,
     {},
     "bad disc file name \"$\": $ is the root directory, not a file or directory in it"},
    {kADFS,
     "$.A^",
     kOne,
     0,
     {},
     "bad disc file name \"$.A^\": the character '^' is not allowed in a name"},
    {kADFS, "$..A", kOne, 0, {}, "bad disc file name \"$..A\": a name part is empty"},
};

TEST(DiscFileName, ParsesAndRefuses) {
  for (const Name_Case& c : kName_Cases) {
    const Parsed_Disc_Name parsed = Parse_Disc_Name(c.disc_kind, c.text, c.use);
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed text
    // tells which row it was.
    if (c.parts.empty()) {
      EXPECT_EQ(parsed.refusal.kind, kRefused_Bad_Name) << c.text;
      EXPECT_EQ(parsed.refusal.text, c.refusal) << c.text;
    } else {
      EXPECT_FALSE(parsed.refusal.Refused()) << c.text << ": " << parsed.refusal.text;
      EXPECT_EQ(parsed.name.drive, c.drive) << c.text;
      EXPECT_EQ(parsed.name.parts, c.parts) << c.text;
    }
  }
}

TEST(DiscFileName, TextGivesTheNameBack) {
  EXPECT_EQ(Name_Text(kDFS, Parse_Disc_Name(kDFS, ":2.B.GAME", kOne).name), ":2.B.GAME");
  EXPECT_EQ(Name_Text(kDFS, Parse_Disc_Name(kDFS, "ELITE", kOne).name), "$.ELITE");
  EXPECT_EQ(Name_Text(kADFS, Parse_Disc_Name(kADFS, "GAMES.ELITE", kOne).name), "$.GAMES.ELITE");
  EXPECT_EQ(Parse_Disc_Name(kDFS, ":2.B.GAME", kOne).name.Side(), 1u);
}

TEST(DiscFileName, WildcardsMatchAsTheFilingSystemsDo) {
  struct Match {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // "*" against "" never enters the matching loop and passes only because trailing stars are
  // skipped afterwards. "A*B*C" needs the second * to stretch: in "AXBYBC" it takes "YB" before C
  // fits, while in "AXBYBD" it runs to the end without finding a C.
  const Match kMatches[] = {
      {"ELITE", "elite", true},  {"ELITE", "ELITES", false}, {"*", "", true},
      {"*", "ANY", true},        {"G*", "GAME", true},       {"G*", "AG", false},
      {"*E", "ELITE", true},     {"*T*", "ELITE", true},     {"*X*", "ELITE", false},
      {"###", "ABC", true},      {"###", "AB", false},       {"#L*E", "ELITE", true},
      {"A*B*C", "AXBYBC", true}, {"A*B*C", "AXBYBD", false}, {"$", "$", true},
  };
  for (const Match& m : kMatches) {
    EXPECT_EQ(Name_Matches(m.pattern, m.name), m.matches) << m.pattern << " " << m.name;
  }
  EXPECT_TRUE(Same_Name("Elite", "ELITE"));
  EXPECT_FALSE(Same_Name("ELITE", "ELITE2"));
  // Compared as plain bytes the order would be the other way round, since 'a' is 0x61 and 'B' is
  // 0x42; both checks hold only because case is folded first.
  EXPECT_TRUE(Name_Before("apple", "BANANA"));
  EXPECT_FALSE(Name_Before("BANANA", "apple"));
}

}  // namespace
}  // namespace quelbrin
