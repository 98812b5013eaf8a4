// DO: sets the disc options that govern how later ADD commands store DFS and
// ADFS disc images, and whether they replace an object of their name.
//
//   DO SHRINK | BLOWUP <target size> | COMPACT | NOSHRINK | NOBLOWUP |
//      NOCOMPACT | NONE | REPLACE | NOREPLACE
//
// REPLACE makes every ADD after it (ADD FOLDER and ADD MMB included) replace
// a live object of the same kind and name, or FS or UE number, that the card
// holds: the new object is written and the old one marked deleted in the
// one write-back of the run (commands/command_add.h). NOREPLACE switches it
// off; NONE, which is about disc images, leaves it.
//
// DO acts while its line is read: the constructor changes the run's current
// options, and Read_Command then drops the command. It is never listed,
// counted, updated or executed, and prints nothing. NOBLOWUP and NONE leave
// the target size as it was; nothing ever touches the lacing.
#ifndef COMMANDS_COMMAND_DO_H_
#define COMMANDS_COMMAND_DO_H_

#include "commands/command.h"

class Command_Do : public Command {
 public:
  Command_Do(Script_Line& line, Disc_Options& current);
};

#endif  // COMMANDS_COMMAND_DO_H_
