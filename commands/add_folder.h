// ADD FOLDER: adds every disc image, tape and ROM of a host directory.
//
//   ADD FOLDER <directory: the rest of the line>
//
// The directory's files (not its subdirectories, nor what lies in them) are
// looked at in name order, and each becomes one ordinary ADD line, made
// while the ADD FOLDER line is read and carried out like a typed one (the DO
// options in force apply):
//
//   what the file holds                           line made
//   a 16K ROM that the FS table recognises        ADD FS 0 <file>
//   a UEF file, gzipped or not                    ADD TAPE <name> <file>
//   a disc image that reads sound                 ADD DFS|ADFS DISC N|I <name> <file>
//   a disc extension (.ssd .dsd .adf .adl ...)    the same, as the extension says
//     that reads sound no way
//   other .rom files                              ADD TOOL <name> <file>
//   raw tape data (first byte '*') in a .tape     ADD TAPE <name> <file>
//
// A disc's type and lacing are chosen by which readings open sound in every
// drive; where several do (an interleaved image read as N often does), the
// extension decides, else DFS before ADFS and N before I. The name is the file
// name without its extension, made valid and unique across the card and the
// run (commands/made_adds.h). A file is skipped as already there when the card
// holds its object -- of that type and kind, with the same bytes, or for a
// disc the same files -- so the same folder can be added again after new files
// came. Every other file the line cannot add (an unreadable or empty file, a
// tape without blocks, a ROM whose FS number is taken, anything Varnok does
// not know) is skipped with a warning naming it; .inf files and names
// starting with "." silently. No file stops the run.
//
// Each choice is printed while the line is read, so -n shows the whole plan:
//
//   Folder line 1.1: ADD DFS DISC I ELITE discs/elite.dsd
//   Folder line 1.1: skipping 'discs/games.ssd': the card holds a medium named 'GAMES'
#ifndef COMMANDS_ADD_FOLDER_H_
#define COMMANDS_ADD_FOLDER_H_

#include "base/script_source.h"
#include "commands/command.h"

// Whether the line, after its ADD, names a FOLDER.
bool Is_Add_Folder(const Script_Line& line);

// Reads the rest of an ADD FOLDER line (the ADD already read) and appends one
// ADD command per file placed; the lines it makes are kept in the list.
void Read_Add_Folder(Command_List& list, Script_Line& line);

#endif  // COMMANDS_ADD_FOLDER_H_
