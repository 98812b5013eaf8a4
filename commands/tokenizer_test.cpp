/*
 * Runs the tokenizer's readers over short script lines and checks the value returned, what is left
 * in `line.rest` and, for bad input, the exact error text built by Line_Failure. In the
 * table-driven tests each case gets a fresh Test_Line, because a reader consumes its line. Calls
 * meant to fail run inside Failure_Of, which hands back their message for comparison.
 */
#include "commands/tokenizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/helpers/test_lines.h"

namespace {

using testing::Eq;

// No name here begins another, so list order decides only the position returned: DELETE is 4,
// BACKUP is 6.
const Keyword_List kCommand_Names = {"DO", "ADD", "NEW", "DELETE", "RENAME", "BACKUP", "EXTRACT"};

TEST(Tokenizer, WordsAndRestOfLine) {
  Script_Line line = Test_Line(" \t a\tb  c d  ");
  EXPECT_EQ(Next_Word(line), "a");
  // Only the word is taken; the tab behind it waits for the next reader to skip.
  EXPECT_EQ(line.rest, "\tb  c d  ");
  EXPECT_EQ(Next_Word(line), "b");
  EXPECT_EQ(Rest_Of_Line(line), "c d  ");
  EXPECT_EQ(line.rest, "");
  // An exhausted line gives an empty word rather than a failure; Read_Argument is what makes that
  // an error.
  EXPECT_EQ(Next_Word(line), "");

  Script_Line blanks = Test_Line("   ");
  Skip_Blanks(blanks);
  EXPECT_EQ(blanks.rest, "");
  EXPECT_EQ(line.text, " \t a\tb  c d  ");  // the text itself is never consumed
}

TEST(Tokenizer, KeywordsMatchAsPrefixesInListOrder) {
  struct Case {
    const char* text;
    const Keyword_List* keywords;
    size_t position;
    const char* rest;
  };
  // Positions count from 1, and 0 means no match. In "  # note" nothing matches, yet the leading
  // blanks are gone from the rest; "NICE file" shows a one-letter keyword taking the front of a
  // longer word.
  const Case cases[] = {
      {"DELETEFILE X", &kCommand_Names, 4, "FILE X"},
      {"  BACKUPX", &kCommand_Names, 6, "X"},
      {"add FS 3 rom", &kCommand_Names, 0, "add FS 3 rom"},
      {"  # note", &kCommand_Names, 0, "# note"},
      {"NICE file", &kLacing_Indicators, 1, "ICE file"},
      {" I", &kLacing_Indicators, 2, ""},
      {"", &kLacing_Indicators, 0, ""},
  };
  for (const Case& c : cases) {
    Script_Line line = Test_Line(c.text);
    EXPECT_EQ(Match_Keyword(line, *c.keywords), c.position) << c.text;
    EXPECT_EQ(line.rest, c.rest) << c.text;
  }
}

// A word of its own, unlike Match_Keyword's prefix: what tells ADD FOLDER
// from an object named FOLDERS.
TEST(Tokenizer, NextWordIsAWordOfItsOwnAndReadsNothing) {
  const struct {
    const char* text;
    bool is;
  } cases[] = {
      {" FOLDER discs", true},  {"FOLDER\tdiscs", true}, {"FOLDER", true},
      {"FOLDERS discs", false}, {"folder discs", false}, {"", false},
  };
  for (const auto& c : cases) {
    const Script_Line line = Test_Line(c.text);
    EXPECT_EQ(Next_Word_Is(line, "FOLDER"), c.is) << c.text;
    // Even the leading blank of " FOLDER discs" must survive, although matching skips blanks.
    EXPECT_EQ(line.rest, c.text) << c.text;
  }
}

TEST(Tokenizer, ObjectTypes) {
  struct Case {
    const char* text;
    Object_Kind kind;
    const char* rest;
  };
  // Every kind appears, DFS DISC twice: "DFS DISCX" leaves "X" because the keyword needs no blank
  // behind it. Elsewhere the blank stays in the rest.
  const Case cases[] = {
      {"FS 3", Object_Kind::kFS, " 3"},           {"TOOL X", Object_Kind::kTool, " X"},
      {"MEDIUM X", Object_Kind::kMedium, " X"},   {"DFS DISC X", Object_Kind::kDFS_Disc, " X"},
      {"DFS DISCX", Object_Kind::kDFS_Disc, "X"}, {" ADFS DISC X", Object_Kind::kADFS_Disc, " X"},
      {"TAPE X", Object_Kind::kTape, " X"},       {"TELFS DISC X", Object_Kind::kTELFS_Disc, " X"},
      {"UE 1", Object_Kind::kUE, " 1"},           {"FILE X", Object_Kind::kFile, " X"},
  };
  for (const Case& c : cases) {
    Script_Line line = Test_Line(c.text);
    EXPECT_EQ(Read_Object_Type(line), c.kind) << c.text;
    EXPECT_EQ(line.rest, c.rest) << c.text;
  }
}

TEST(TokenizerTest, KeywordFailures) {
  const std::string types =
      "expected object type FS, TOOL, MEDIUM, DFS DISC, ADFS DISC, TAPE, TELFS DISC, UE or "
      "FILE, got '";
  struct Case {
    const char* text;
    bool lacing;
    std::string message;
  };
  // `types` ends in an open quote, so each row adds the word read and closes it. Two spaces or a
  // tab between DFS and DISC break the keyword, and as the message quotes one word only, just
  // "DFS" is shown.
  const Case cases[] = {
      {"fs 3 rom", false, types + "fs'"},
      {"DFS  DISC X", false, types + "DFS'"},
      {"DFS\tDISC X", false, types + "DFS'"},
      {"   ", false, types + "'"},
      {"X", true, "expected lacing indicator N or I, got 'X'"},
      {"", true, "expected lacing indicator N or I, got ''"},
  };
  for (const Case& c : cases) {
    Script_Line line = Test_Line(c.text);
    EXPECT_THAT(Failure_Of([&] {
                  // The readers return different types, so both branches are cast to void to give
                  // the conditional one common type.
                  c.lacing ? static_cast<void>(Read_Lacing(line))
                           : static_cast<void>(Read_Object_Type(line));
                }),
                Eq(Line_Failure(c.message)))
        << c.text;
  }
}

TEST(TokenizerTest, ArgumentsAndEnd) {
  Script_Line empty = Test_Line("  ");
  EXPECT_THAT(Failure_Of([&] { Read_Argument(empty, "object name", Argument_Extent::kWord); }),
              Eq(Line_Failure("expected object name, got ''")));
  Script_Line extra = Test_Line("  EXTRA  text ");
  EXPECT_THAT(Failure_Of([&] { Expect_End(extra); }),
              Eq(Line_Failure("expected nothing, got 'EXTRA  text '")));
  Script_Line blanks = Test_Line(" \t ");
  Expect_End(blanks);
  // A huge rest or word is echoed shortened.
  Script_Line huge = Test_Line("x " + std::string(1 << 20, 'y'));
  // The echo holds 64 characters before the dots: "x " is two of them, leaving 62 for y.
  EXPECT_THAT(Failure_Of([&] { Expect_End(huge); }),
              Eq(Line_Failure("expected nothing, got 'x " + std::string(62, 'y') + "...'")));
  Script_Line word = Test_Line(std::string(100, 'Z') + " rest");
  // Here the message takes the word alone, so 64 of the 100 Z remain and " rest" does not appear.
  EXPECT_THAT(
      Failure_Of([&] { Read_Lacing(word); }),
      Eq(Line_Failure("expected lacing indicator N or I, got '" + std::string(64, 'Z') + "...'")));
}

TEST(TokenizerTest, ObjectNames) {
  const std::string name48(48, 'A');
  const std::string name37(37, 'b');
  struct Case {
    std::string text;
    size_t limit;
    const char* failure;  // nullptr: accepted as the text's first word
  };
  // Each limit is tried at its exact length and one above. '!' and '~' are the ends of the
  // permitted range; 0x7F, 0xA0 and 0x01 lie outside it.
  const Case cases[] = {
      {name48, 48, nullptr},
      {name48 + "A", 48, "object name is longer than 48 characters"},
      {name37, 37, nullptr},
      {name37 + "b", 37, "object name is longer than 37 characters"},
      {"A.B", 48, nullptr},
      {"$.X next", 48, nullptr},
      {"'Q'", 48, nullptr},
      {"!~", 48, nullptr},
      {"A\x7f", 48, "object name contains one or more illegal characters"},
      {"A\xa0", 48, "object name contains one or more illegal characters"},
      {"A\x01", 48, "object name contains one or more illegal characters"},
      {"", 48, "expected object name, got ''"},
  };
  for (const Case& c : cases) {
    // The pure rule gives the reader's verdict on the word the reader takes.
    const std::string word = c.text.substr(0, c.text.find(' '));
    EXPECT_EQ(Find_Name_Fault(word, c.limit) == Name_Fault::kNone, c.failure == nullptr) << c.text;
    Script_Line line = Test_Line(c.text);
    if (c.failure == nullptr) {
      EXPECT_EQ(Read_Object_Name(line, c.limit), word) << c.text;
    } else {
      EXPECT_THAT(Failure_Of([&] { Read_Object_Name(line, c.limit); }), Eq(Line_Failure(c.failure)))
          << c.text;
    }
  }
}

TEST(TokenizerTest, NumberReaders) {
  struct Case {
    const char* text;
    int reader;                     // 0 byte number, 1 address, 2 size, 3 file room
    std::optional<uint64_t> value;  // nullopt: fails (or, for an address, not given)
    // Kept apart from `value` because "-" reads as an address not given, which is nullopt without
    // being a failure.
    bool fails;
  };
  // "-18446744073709551615" would wrap to 1 in 64-bit unsigned arithmetic, so it shows that a
  // negative number is refused rather than wrapped. 4194303K is 4294966272 bytes, 0xFFFFFC00;
  // 4194304K and 4096M are both 2^32 and fail.
  const Case cases[] = {
      {"255", 0, 255, false},
      {"+12", 0, 12, false},
      {"-0", 0, 0, false},
      {"256", 0, std::nullopt, true},
      {"12a", 0, std::nullopt, true},
      {"0x0C", 0, std::nullopt, true},
      {"-1", 0, std::nullopt, true},
      {"-18446744073709551615", 0, std::nullopt, true},
      {"-", 1, std::nullopt, false},
      {"ffff00", 1, 0xffff00, false},
      {"0xFF00", 1, 0xff00, false},
      {"FFFFFF", 1, 0xffffff, false},
      {"1000000", 1, std::nullopt, true},
      {"--", 1, std::nullopt, true},
      {"-1", 1, std::nullopt, true},
      {"100K", 2, 102400, false},
      {"+1K", 2, 1024, false},
      {"4194303K", 2, 0xFFFFFC00, false},
      {"100 K", 2, 100, true},  // "100" alone has no unit
      {"4096M", 2, std::nullopt, true},
      {"-1K", 2, std::nullopt, true},
      {"16M", 3, 16777216, false},
      {"1k", 3, std::nullopt, true},
      {"4194304K", 3, std::nullopt, true},
  };
  // Indexed by `reader`, so the order must follow its numbering, and the descriptions must be
  // those passed in `read` below.
  const char* const messages[] = {
      "FS number should be between 0 and 255",
      "load address should be between 000000 and FFFFFF",
      "disc size is invalid, use e.g. '100K' or '20M'",
      "file room is invalid, use e.g. '1K' or '16M'",
  };
  for (const Case& c : cases) {
    Script_Line line = Test_Line(c.text);
    // Widens each reader's result to one type, so a single comparison serves all four.
    auto read = [&]() -> std::optional<uint64_t> {
      switch (c.reader) {
        case 0:
          return Read_Byte_Number(line, "FS number");
        case 1: {
          std::optional<uint32_t> address = Read_Address(line, "load address");
          if (!address) return std::nullopt;
          return *address;
        }
        case 2:
          return Read_Size(line, "disc size");
        default:
          return Read_File_Room(line);
      }
    };
    if (c.fails) {
      EXPECT_THAT(Failure_Of([&] { read(); }), Eq(Line_Failure(messages[c.reader]))) << c.text;
    } else {
      EXPECT_EQ(read(), c.value) << c.text;
    }
  }
}

TEST(Tokenizer, HostNamesTakeTheRestOfTheLine) {
  Script_Line line = Test_Line("  my image.ue");
  EXPECT_EQ(Read_File_Name(line), "my image.ue");
  EXPECT_EQ(line.rest, "");
  Script_Line output = Test_Line(" out put.rom  ");
  // Trailing blanks are part of a host name, so both are kept.
  EXPECT_EQ(Read_File_Name(output), "out put.rom  ");
  Script_Line directory = Test_Line("backup dir ");
  EXPECT_EQ(Read_Directory_Name(directory), "backup dir ");
}

TEST(Tokenizer, HostNamesMustBeThereAndHoldNoNulByte) {
  Script_Line line = Test_Line(" ");
  EXPECT_THAT(Failure_Of([&] { Read_File_Name(line); }),
              Eq(Line_Failure("expected file name, got ''")));
  // The explicit length is needed: built from the literal alone, the string would end at the NUL
  // and the check would see just "m".
  Script_Line nul = Test_Line(std::string("m\0x", 3));
  EXPECT_EQ(Failure_Of([&] { Read_File_Name(nul); }),
            Line_Failure("file name should not contain a NUL byte"));
  // A NUL at the very end is refused too; length 7 is the six letters of "backup" and the NUL.
  Script_Line nul_directory = Test_Line(std::string("backup\0", 7));
  EXPECT_EQ(Failure_Of([&] { Read_Directory_Name(nul_directory); }),
            Line_Failure("directory name should not contain a NUL byte"));
  Script_Line directory = Test_Line("");
  EXPECT_THAT(Failure_Of([&] { Read_Directory_Name(directory); }),
              Eq(Line_Failure("expected directory name, got ''")));
}

}  // namespace
