#include "commands/command_reader.h"

#include <memory>
#include <type_traits>

#include "commands/add_folder.h"
#include "commands/add_mmb.h"
#include "commands/command_add.h"
#include "commands/command_backup.h"
#include "commands/command_delete.h"
#include "commands/command_disc_edit.h"
#include "commands/command_do.h"
#include "commands/command_extract.h"
#include "commands/command_get.h"
#include "commands/command_new.h"
#include "commands/command_reclaim.h"
#include "commands/command_rename.h"
#include "commands/command_undelete.h"
#include "commands/tokenizer.h"

namespace {

// Reads the rest of a line whose keyword chose this row, and appends its
// command (or commands) to the list in the row's group.
using Command_Reader = void (*)(Command_List& list, Script_Line& line, Command_Group group);

// A command that reads host files while its line is read takes the run's
// file system as well.
template <class Command_Class>
void Read_As(Command_List& list, Script_Line& line, Command_Group group) {
  if constexpr (std::is_constructible_v<Command_Class, Script_Line&, Disc_Options&, File_System&>) {
    Append_Command(list, group,
                   std::make_unique<Command_Class>(line, list.current_options, list.files));
  } else {
    Append_Command(list, group, std::make_unique<Command_Class>(line, list.current_options));
  }
}

// ADD FOLDER and ADD MMB are ADD lines that stand for one ADD line per file
// or disc they find.
void Read_Add(Command_List& list, Script_Line& line, Command_Group group) {
  if (Is_Add_Folder(line)) return Read_Add_Folder(list, line);
  if (Is_Add_MMB(line)) return Read_Add_MMB(list, line);
  Read_As<Command_Add>(list, line, group);
}

// The edits of files inside a disc: one class, told which edit.
template <Disc_Edit_Kind kind>
void Read_Edit(Command_List& list, Script_Line& line, Command_Group group) {
  Append_Command(list, group,
                 std::make_unique<Command_Disc_Edit>(line, list.current_options, list.files, kind));
}

// RENAME with a disc type and three names renames a file inside the disc;
// with two it renames an object on the card, as it always did.
void Read_Rename(Command_List& list, Script_Line& line, Command_Group group) {
  Script_Line probe = line;
  const Object_Kind kind = Read_Object_Type(probe);
  size_t words = 0;
  while (!Next_Word(probe).empty()) ++words;
  if ((kind == Object_Kind::kDFS_Disc || kind == Object_Kind::kADFS_Disc) && words == 3) {
    return Read_Edit<Disc_Edit_Kind::kRename>(list, line, Command_Group::kDisc_Edit);
  }
  Read_As<Command_Rename>(list, line, group);
}

struct Command_Keyword {
  const char* keyword;
  Command_Group group;
  Command_Reader read;
};

// In the order of matching and of the failure message.
const Command_Keyword kCommand_Keywords[] = {
    {"DO", Command_Group::kNone, Read_As<Command_Do>},
    {"ADD", Command_Group::kAdd_New, Read_Add},
    {"NEW", Command_Group::kAdd_New, Read_As<Command_New>},
    {"DELETE", Command_Group::kDelete, Read_As<Command_Delete>},
    {"RENAME", Command_Group::kRename, Read_Rename},
    {"BACKUP", Command_Group::kBackup_Extract, Read_As<Command_Backup>},
    {"EXTRACT", Command_Group::kBackup_Extract, Read_As<Command_Extract>},
};

// Commands that came later, matched first and left out of the failure
// message, which keeps naming the commands it always named.
const Command_Keyword kLater_Keywords[] = {
    {"UNDELETE", Command_Group::kUndelete, Read_As<Command_Undelete>},
    {"RECLAIM", Command_Group::kReclaim, Read_As<Command_Reclaim>},
    {"GET", Command_Group::kBackup_Extract, Read_As<Command_Get>},
    {"PUT", Command_Group::kDisc_Edit, Read_Edit<Disc_Edit_Kind::kPut>},
    {"ERASE", Command_Group::kDisc_Edit, Read_Edit<Disc_Edit_Kind::kErase>},
    {"ACCESS", Command_Group::kDisc_Edit, Read_Edit<Disc_Edit_Kind::kAccess>},
    {"TITLE", Command_Group::kDisc_Edit, Read_Edit<Disc_Edit_Kind::kTitle>},
    {"OPT", Command_Group::kDisc_Edit, Read_Edit<Disc_Edit_Kind::kBoot_Option>},
    {"CDIR", Command_Group::kDisc_Edit, Read_Edit<Disc_Edit_Kind::kCreate_Directory>},
};

template <size_t N>
Keyword_List Names_Of(const Command_Keyword (&commands)[N]) {
  Keyword_List list;
  for (const Command_Keyword& command : commands) list.push_back(command.keyword);
  return list;
}

}  // namespace

void Read_Command(Command_List& list, Script_Line& line) {
  if (line.text.empty() || line.text[0] == '#') return;
  static const Keyword_List later_names = Names_Of(kLater_Keywords);
  static const Keyword_List names = Names_Of(kCommand_Keywords);
  const size_t later = Match_Keyword(line, later_names);
  const Command_Keyword& keyword =
      later != 0 ? kLater_Keywords[later - 1]
                 : kCommand_Keywords[Expect_Keyword(line, "command name", names) - 1];
  keyword.read(list, line, keyword.group);
}
