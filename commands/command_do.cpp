#include "commands/command_do.h"

#include "commands/tokenizer.h"

namespace {

// Numbered from 1 in the order of kOption_Names, so SHRINK is 1 and NONE is 7; a new keyword needs
// the same place in both.
enum Option {
  kShrink = 1,
  kBlow_Up,
  kCompact,
  kNo_Shrink,
  kNo_Blow_Up,
  kNo_Compact,
  kNone,
};

const Keyword_List kOption_Names = {"SHRINK",   "BLOWUP",    "COMPACT", "NOSHRINK",
                                    "NOBLOWUP", "NOCOMPACT", "NONE"};

// The options of what ADD does with a name that is taken: matched before the
// disc options, so that the message of an unknown option lists those alone,
// as it always has.
const Keyword_List kName_Taken_Names = {"REPLACE", "NOREPLACE"};

}  // namespace

Command_Do::Command_Do(Script_Line& line, Disc_Options& current) : Command(line, current) {
  if (const size_t name_taken = Match_Keyword(line, kName_Taken_Names)) {
    current.name_taken = name_taken == 1 ? Name_Taken::kReplace : Name_Taken::kRefuse;
    Expect_End(line);
    return;
  }
  switch (Expect_Keyword(line, "option name", kOption_Names)) {
    case kShrink:
      current.shrink = true;
      break;
    case kBlow_Up:
      current.target_size = Read_Size(line, "target size");
      current.blow_up = true;
      break;
    case kCompact:
      current.compact = true;
      break;
    case kNo_Shrink:
      current.shrink = false;
      break;
    case kNo_Blow_Up:
      current.blow_up = false;
      break;
    case kNo_Compact:
      current.compact = false;
      break;
    case kNone:
      current.shrink = false;
      current.blow_up = false;
      current.compact = false;
      break;
  }
  Expect_End(line);
}
