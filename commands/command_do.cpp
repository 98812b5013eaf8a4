/*
 * Matches one option keyword and changes the caller's options in place, all within the
 * constructor.
 */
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

}  // namespace

Command_Do::Command_Do(Script_Line& line, Disc_Options& current) : Command(line, current) {
  switch (Expect_Keyword(line, "option name", kOption_Names)) {
    case kShrink:
      current.shrink = true;
      break;
    case kBlow_Up:
      // Only this option takes an argument, which must be consumed before Expect_End.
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
