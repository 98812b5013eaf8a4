#include "commands/command_reader.h"

#include <string>
#include <type_traits>

#include "base/messages.h"
#include "commands/add_folder.h"
#include "commands/command_add.h"
#include "commands/command_backup.h"
#include "commands/command_delete.h"
#include "commands/command_do.h"
#include "commands/command_extract.h"
#include "commands/command_new.h"
#include "commands/command_rename.h"
#include "commands/tokenizer.h"

namespace {

using Command_Maker = std::unique_ptr<Command> (*)(Script_Line& line, Disc_Options& current,
                                                   File_System& files);

template <class Command_Class>
std::unique_ptr<Command> Make_Command(Script_Line& line, Disc_Options& current,
                                      File_System& files) {
  if constexpr (std::is_constructible_v<Command_Class, Script_Line&, Disc_Options&, File_System&>) {
    return std::make_unique<Command_Class>(line, current, files);
  } else {
    return std::make_unique<Command_Class>(line, current);
  }
}

struct Command_Keyword {
  const char* keyword;
  Command_Group group;
  Command_Maker make;  // nullptr: this build cannot run the command yet
};

// In the order of matching and of the failure message.
const Command_Keyword kCommand_Keywords[] = {
    {"DO", Command_Group::kNone, Make_Command<Command_Do>},
    {"ADD", Command_Group::kAdd_New, Make_Command<Command_Add>},
    {"NEW", Command_Group::kAdd_New, Make_Command<Command_New>},
    {"DELETE", Command_Group::kDelete, Make_Command<Command_Delete>},
    {"RENAME", Command_Group::kRename, Make_Command<Command_Rename>},
    {"BACKUP", Command_Group::kBackup_Extract, Make_Command<Command_Backup>},
    {"EXTRACT", Command_Group::kBackup_Extract, Make_Command<Command_Extract>},
};

const Keyword_List& Command_Names() {
  static const Keyword_List names = [] {
    Keyword_List list;
    for (const Command_Keyword& command : kCommand_Keywords) list.push_back(command.keyword);
    return list;
  }();
  return names;
}

}  // namespace

void Read_Command(Command_List& list, Script_Line& line) {
  if (line.text.empty() || line.text[0] == '#') return;
  const size_t position = Expect_Keyword(line, "command name", Command_Names());
  const Command_Keyword& keyword = kCommand_Keywords[position - 1];
  if (keyword.make == Make_Command<Command_Add> && Is_Add_Folder(line)) {
    return Read_Add_Folder(list, line);
  }
  if (keyword.make == nullptr) {
    Line_Error(line, std::string("the ") + keyword.keyword + " command is not available yet");
  }
  Append_Command(list, keyword.group, keyword.make(line, list.current_options, list.files));
}
