// ADD MMB: adds every disc of an MMB file (commands/mmb_file.h) as a DFS disc.
//
//   ADD MMB <file: the rest of the line>
//
// Each formatted disc of every chunk becomes one ADD DFS DISC N command,
// made while the line is read and carried out like a typed one (the DO
// options in force apply), through commands/made_adds.h: named from the MMB
// catalogue's name of the disc (made valid and unique, "DISC<number>" for a
// disc whose name is blank), skipped as already there when the card holds
// the same disc under that name. Unformatted and invalid slots are passed
// over silently. A disc that the file does not hold whole (a truncated
// file), or that does not read as a sound DFS disc, is skipped with a
// warning naming it. The card keeps no lock on a disc, so a read-only disc
// is added like the others.
//
//   MMB line 1.1: ADD DFS DISC N GAMES games.mmb (disc 0)
//
// A file shorter than one catalogue is refused; a file that ends before a
// chunk that its first catalogue announces warns and adds what it holds.
#ifndef COMMANDS_ADD_MMB_H_
#define COMMANDS_ADD_MMB_H_

#include "base/script_source.h"
#include "commands/command.h"

// Whether the line, after its ADD, names an MMB file.
bool Is_Add_MMB(const Script_Line& line);

// Reads the rest of an ADD MMB line (the ADD already read) and appends one
// ADD command per disc placed.
void Read_Add_MMB(Command_List& list, Script_Line& line);

#endif  // COMMANDS_ADD_MMB_H_
