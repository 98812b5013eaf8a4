/*
 * Tests how script lines become a Command_List: which lines leave a command, how DO changes the
 * options that later commands keep, how groups are counted and room is totalled, which message a
 * bad line fails with, and which groups may share a run. The reading tests send their lines
 * through Read_Command, while those of totals and mixes fill the list by hand. No command is
 * updated or executed here, so the tests need no card.
 */
#include "commands/command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/command_reader.h"
#include "tests/helpers/test_lines.h"

namespace {

using testing::Eq;

// Reads the lines as one script source, as the driver does.
void Read_All(Command_List& list, std::vector<Script_Line>& lines) {
  // Goes by reference because a command refers to its line instead of copying it; a loop copy
  // would be gone after each step.
  for (Script_Line& line : lines) Read_Command(list, line);
}

// Numbers the lines from 1. The text goes in twice, once as the whole line and once as the rest
// that reading uses up.
std::vector<Script_Line> Lines(std::initializer_list<const char*> texts) {
  std::vector<Script_Line> lines;
  uint32_t number = 0;
  for (const char* text : texts) lines.push_back(Script_Line{1, ++number, text, text});
  return lines;
}

// The DO lines leave no command but still change current_options, while '#DO SHRINK' is a comment
// even without a blank after the '#'. The K multiplies by 1024, so 800K becomes 819200.
TEST(ReadCommand, SkipsCommentsAndEmptyLinesAndDropsDo) {
  Command_List list(Host_File_System());
  std::vector<Script_Line> lines =
      Lines({"", "#", "# DELETE FS 1", "#DO SHRINK", "DO SHRINK", "DO BLOWUP 800K"});
  Read_All(list, lines);
  EXPECT_TRUE(list.commands.empty());
  EXPECT_EQ(list.total, 0u);
  EXPECT_TRUE(list.current_options.shrink);
  EXPECT_TRUE(list.current_options.blow_up);
  EXPECT_EQ(list.current_options.target_size, 800u * 1024);
}

TEST(ReadCommand, DoChangesTheOptionsOfLaterCommandsOnly) {
  struct Case {
    const char* line;
    // shrink, blow up, compact, lacing, target size, name taken
    Disc_Options after;
  };
  constexpr Name_Taken kRefuse = Name_Taken::kRefuse;
  constexpr Name_Taken kReplace = Name_Taken::kReplace;
  constexpr Lacing kN = Lacing::kSide_After_Side;
  // The rows run in order on one list, so each expected state builds on the row before. BLOWUP 20M
  // sets a target size that outlasts NOBLOWUP, until '0K' sets it to 0. NONE clears shrink, blow
  // up and compact but leaves the target size and the REPLACE setting alone.
  const Case cases[] = {
      {"DO SHRINK", {true, false, false, kN, 0, kRefuse}},
      {"DO COMPACT", {true, false, true, kN, 0, kRefuse}},
      {"DO BLOWUP 20M", {true, true, true, kN, 20u << 20, kRefuse}},
      {"DO NOSHRINK", {false, true, true, kN, 20u << 20, kRefuse}},
      {"DO NOBLOWUP", {false, false, true, kN, 20u << 20, kRefuse}},
      {"DO  BLOWUP\t0K", {false, true, true, kN, 0, kRefuse}},
      {"DO NOCOMPACT", {false, true, false, kN, 0, kRefuse}},
      {"DO SHRINK", {true, true, false, kN, 0, kRefuse}},
      {"DO BLOWUP 1M", {true, true, false, kN, 1u << 20, kRefuse}},
      {"DO REPLACE", {true, true, false, kN, 1u << 20, kReplace}},
      {"DO NONE", {false, false, false, kN, 1u << 20, kReplace}},
      {"DO NOREPLACE", {false, false, false, kN, 1u << 20, kRefuse}},
  };
  Command_List list(Host_File_System());
  for (const Case& c : cases) {
    Script_Line line = Test_Line(c.line);
    Read_Command(list, line);
    const Disc_Options& now = list.current_options;
    EXPECT_EQ(now.shrink, c.after.shrink) << c.line;
    EXPECT_EQ(now.blow_up, c.after.blow_up) << c.line;
    EXPECT_EQ(now.compact, c.after.compact) << c.line;
    EXPECT_EQ(now.lacing, Lacing::kSide_After_Side) << c.line;
    EXPECT_EQ(now.target_size, c.after.target_size) << c.line;
    EXPECT_EQ(now.name_taken, c.after.name_taken) << c.line;
  }

  std::vector<Script_Line> lines =
      Lines({"DO SHRINK", "DELETE FS 1", "DO NONE", "DO COMPACT", "DELETE FS 2"});
  // Each command keeps the options in force when its line was read: DO NONE after the first DELETE
  // leaves that DELETE's shrink set, and the second has compact alone.
  Command_List run(Host_File_System());
  Read_All(run, lines);
  ASSERT_EQ(run.commands.size(), 2u);
  EXPECT_TRUE(run.commands[0]->Get_Disc_Options().shrink);
  EXPECT_FALSE(run.commands[0]->Get_Disc_Options().compact);
  EXPECT_FALSE(run.commands[1]->Get_Disc_Options().shrink);
  EXPECT_TRUE(run.commands[1]->Get_Disc_Options().compact);
  EXPECT_EQ(&run.commands[1]->Get_Line(), &lines[4]);
}

TEST(ReadCommand, CountsCommandsByGroup) {
  std::vector<Script_Line> lines =
      Lines({"DELETE DFS DISC GAMES", "DELETEFILE X", "RENAME TAPE A B", "DO NONE"});
  Command_List list(Host_File_System());
  Read_All(list, lines);
  // Four lines give three commands, as DO NONE is dropped. 'DELETEFILE X' counts as a DELETE
  // because a keyword needs no blank after it.
  EXPECT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.delete_count, 2u);
  EXPECT_EQ(list.undelete_count, 0u);
  EXPECT_EQ(list.rename_count, 1u);
  EXPECT_EQ(list.add_new_count, 0u);
  EXPECT_EQ(list.backup_extract_count, 0u);
  EXPECT_EQ(list.total, 0u);
}

// A command that adds an object of a given room, as ADD and NEW do.
class Room_Command : public Command {
 public:
  Room_Command(const Script_Line& line, uint64_t room)
      : Command(line, Disc_Options()), room_(room) {}
  // Append_Command adds this to the list's total, with 512 bytes more for each object.
  uint64_t Space_Needed() const override { return room_; }

 private:
  uint64_t room_;
};

TEST(AppendCommand, TotalsTheRoomOfNewObjectsWithoutWrapping) {
  const Script_Line line = Test_Line("ADD ...");
  Command_List list(Host_File_System());
  Append_Command(list, Command_Group::kAdd_New, std::make_unique<Room_Command>(line, 16384));
  Append_Command(list, Command_Group::kAdd_New, std::make_unique<Room_Command>(line, 1024));
  // 16384 + 512 is 16896 and 1024 + 512 is 1536, together 18432, the base of the sum checked
  // below.
  EXPECT_EQ(list.total, 16384u + 512 + 1024 + 512);
  // Three objects of almost 4 GiB each: a 32-bit total would wrap to a small
  // number and let them "fit".
  for (int i = 0; i < 3; ++i) {
    Append_Command(list, Command_Group::kAdd_New, std::make_unique<Room_Command>(line, 0xFFFFFE00));
  }
  // 0xFFFFFE00 + 512 is exactly 1 << 32, so each object adds a full 4 GiB; in 32 bits the total
  // would still read 18432.
  EXPECT_EQ(list.total, 18432u + 3 * (uint64_t{1} << 32));
  EXPECT_EQ(list.add_new_count, 5u);
  EXPECT_EQ(list.commands.size(), 5u);
  // The group kNone drops the command, which is how a DO line leaves nothing in the list.
  Append_Command(list, Command_Group::kNone, std::make_unique<Room_Command>(line, 512));
  EXPECT_EQ(list.commands.size(), 5u);
}

TEST(ReadCommandTest, BadLines) {
  // Both texts stop after the opening quote; a row adds the word that was met and the closing
  // quote.
  const std::string commands =
      "expected command name DO, ADD, NEW, DELETE, RENAME, BACKUP or EXTRACT, got '";
  // REPLACE and NOREPLACE are accepted options, yet this message does not name them.
  const std::string options =
      "expected option name SHRINK, BLOWUP, COMPACT, NOSHRINK, NOBLOWUP, NOCOMPACT or NONE, "
      "got '";
  struct Case {
    std::string line;
    std::string message;
  };
  // A '#' opens a comment in the first column only, so after blanks it is read as a bad command
  // name. Keywords match in upper case only. 'DO SHRINKX' matches SHRINK and fails on the X left
  // over, and two blanks inside 'DFS  DISC' keep it from matching the type. A name of 38
  // characters is one over the limit.
  const Case cases[] = {
      {"  # note", commands + "#'"},
      {"  ", commands + "'"},
      {"add FS 3 rom", commands + "add'"},
      {"DO shrink", options + "shrink'"},
      {"DO", options + "'"},
      {"DO BLOWUP", "expected target size, got ''"},
      {"DO BLOWUP 800", "target size is invalid, use e.g. '100K' or '20M'"},
      {"DO SHRINK COMPACT", "expected nothing, got 'COMPACT'"},
      {"DO SHRINKX", "expected nothing, got 'X'"},
      {"DELETE FS 12 EXTRA", "expected nothing, got 'EXTRA'"},
      {"DELETE FILE", "expected object name, got ''"},
      {"DELETE DFS  DISC X",
       "expected object type FS, TOOL, MEDIUM, DFS DISC, ADFS DISC, TAPE, TELFS DISC, UE or "
       "FILE, got 'DFS'"},
      {"RENAME FS 3 X", "object type for RENAME may not be FS or UE"},
      {"RENAME UE 1 X", "object type for RENAME may not be FS or UE"},
      {"RENAME FILE NOTES", "expected object name, got ''"},
      {"RENAME FILE NOTES " + std::string(38, 'N'), "object name is longer than 37 characters"},
      {"RENAME TAPE A B C", "expected nothing, got 'C'"},
      {"DO REPLACE ALL", "expected nothing, got 'ALL'"},
      {"DO replace", options + "replace'"},
      {"UNDELETE FS 3 BASIC", "an FS or UE is known by its number and takes no new name"},
      {"UNDELETE UE 1 X", "an FS or UE is known by its number and takes no new name"},
      {"UNDELETE FILE NOTES " + std::string(38, 'N'), "object name is longer than 37 characters"},
      {"UNDELETE TAPE A B C", "expected nothing, got 'C'"},
      {"UNDELETE",
       "expected object type FS, TOOL, MEDIUM, DFS DISC, ADFS DISC, TAPE, TELFS DISC, "
       "UE or FILE, got ''"},
  };
  for (const Case& c : cases) {
    Command_List list(Host_File_System());
    Script_Line line = Test_Line(c.line);
    EXPECT_THAT(Failure_Of([&] { Read_Command(list, line); }), Eq(Line_Failure(c.message)))
        << c.line;
  }
}

// DELETE and UNDELETE may share a run, as may ADD and NEW, which have one count. Where several
// groups meet, the message names the first in a fixed order: ADD and NEW, then EXTRACT and BACKUP,
// then DELETE. UNDELETE joins the DELETE message when its count is not 0, even if no DELETE is
// there.
TEST(CheckMixTest, OneGroupPerRun) {
  struct Case {
    uint32_t add_new, delete_count, rename, backup_extract, undelete;
    const char* failure;  // nullptr: the mix is allowed
  };
  const Case cases[] = {
      {2, 0, 0, 0, 0, nullptr},
      {0, 3, 0, 0, 0, nullptr},
      {0, 0, 1, 0, 0, nullptr},
      {0, 0, 0, 2, 0, nullptr},
      {0, 0, 0, 0, 1, nullptr},
      {0, 2, 0, 0, 1, nullptr},
      {1, 1, 0, 0, 0, "please don't mix ADD and/or NEW with other commands"},
      {1, 0, 0, 1, 0, "please don't mix ADD and/or NEW with other commands"},
      {1, 0, 0, 0, 1, "please don't mix ADD and/or NEW with other commands"},
      {0, 1, 0, 1, 0, "please don't mix EXTRACT and/or BACKUP with other commands"},
      {0, 1, 1, 0, 0, "please don't mix DELETE with other commands"},
      {0, 0, 1, 0, 1, "please don't mix DELETE and/or UNDELETE with other commands"},
  };
  for (const Case& c : cases) {
    Command_List list(Host_File_System());
    // Only the counts are set and no command is appended, so Check_Mix has to judge a run by its
    // counts.
    list.add_new_count = c.add_new;
    list.undelete_count = c.undelete;
    list.delete_count = c.delete_count;
    list.rename_count = c.rename;
    list.backup_extract_count = c.backup_extract;
    if (c.failure == nullptr) {
      Check_Mix(list);
      EXPECT_FALSE(list.nothing_to_execute);
    } else {
      EXPECT_THAT(Failure_Of([&] { Check_Mix(list); }), testing::Eq(c.failure)) << c.failure;
    }
  }
}

// An empty list is not a failure: Check_Mix warns on stderr, sets nothing_to_execute and returns.
TEST(CheckMix, WarnsWhenNothingIsKept) {
  Command_List list(Host_File_System());
  testing::internal::CaptureStderr();
  Check_Mix(list);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nVarnok: warning: no commands to execute\n");
  EXPECT_TRUE(list.nothing_to_execute);
}

}  // namespace
