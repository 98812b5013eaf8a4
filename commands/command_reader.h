// The reader of script lines: it knows every command keyword and which class
// (or, for ADD FOLDER, which expansion into ADD lines) reads the rest of a
// line. It sits above the command framework (commands/command.h) and every
// command, so that the commands and ADD FOLDER append to a Command_List
// without knowing of one another.
#ifndef COMMANDS_COMMAND_READER_H_
#define COMMANDS_COMMAND_READER_H_

#include "base/script_source.h"
#include "commands/command.h"

// Parses one script line and appends its command, unless the line is empty, a
// comment ('#' in the very first column) or a DO.
void Read_Command(Command_List& list, Script_Line& line);

#endif  // COMMANDS_COMMAND_READER_H_
