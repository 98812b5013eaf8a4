// The "script" file that BACKUP writes beside its data files: one ADD line per
// object, which Varnok runs later, from inside the backup directory, to put
// the objects onto a card again.
//
//   Object kind   Line (<n> is the data file: the entry's position, 8 digits)
//   FS            ADD FS <FS number> <n>
//   TOOL          ADD TOOL <name> <n>
//   DFS DISC      ADD DFS DISC N <name> <n>
//   ADFS DISC     ADD ADFS DISC N <name> <n>
//   TELFS DISC    ADD TELFS DISC <name> <n>
//   TAPE          ADD TAPE <name> <n>
//   UE            ADD UE <UE number> <n>
//   FILE          ADD FILE <name> <load, 4 hex digits> <exec, 4 hex digits> <n>
//
// Discs are written "N" (side after side), as the data files hold them.
//
// Names come from the card, which other tools may have written, and a FILE's
// name may have come from a host file's information header, which ADD takes
// unchecked. Such a name may hold blanks, control characters or line breaks:
// written into the script it would split the line or smuggle in a command of
// its own. So a line is written only when the script reader reads it back as
// the same single ADD of the same object: the name passes the reader's own
// object name rule, and it is none of the forms ADD gives a meaning of its
// own (a FILE named "-" takes its name from the data's header; FS number 0
// asks ADD to detect the number). Any other entry gets a comment line in its
// place, and its data file is written all the same.
#ifndef COMMANDS_BACKUP_SCRIPT_H_
#define COMMANDS_BACKUP_SCRIPT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "card/catalogue_entry.h"

// Why an entry's ADD line would not restore that same object.
enum class Script_Fault {
  kNone,
  kName,       // the name is no object name the reader accepts, or "-" for a file
  kFS_Number,  // FS number 0, which ADD reads as "detect the number"
};

// The data file's name for the entry at `position` in vector order: "00000003".
std::string Backup_Data_Name(uint32_t position);
// Whether a file name has that form (eight decimal digits).
bool Is_Backup_Data_Name(std::string_view name);

// Whether the ADD line of the entry, of the given kind (not Medium), would read
// back as exactly that object.
Script_Fault Check_Script_Form(const Catalogue_Entry& entry, Object_Kind kind);

// The script line for the entry, without its line feed: the ADD line when
// Check_Script_Form finds no fault, otherwise a comment line that names only
// the data file and the reason.
std::string Backup_Script_Line(const Catalogue_Entry& entry, Object_Kind kind,
                               const std::string& data_name);

#endif  // COMMANDS_BACKUP_SCRIPT_H_
