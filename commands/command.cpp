/*
 * Supplies the default behaviour of a command and the bookkeeping of the list that holds a run's
 * commands. Append_Command counts each kept command in its group, and Check_Mix judges the run
 * from those counters alone, so it must come after the last append.
 */
#include "commands/command.h"

#include <string>

#include "base/messages.h"

Command::Command(const Script_Line& line, const Disc_Options& options)
    : disc_options_(options), line_(&line) {}

Command::~Command() = default;

void Command::Update(Run_Context&) {}

void Command::Execute(Run_Context&) {}

// The call is virtual, so a command that overrides only Space_Needed reports that size here too.
uint64_t Command::Bytes_To_Move(const Run_Context& /*run*/) const {
  return Space_Needed();
}

void Command::Rehearse(Run_Context&) {}

const Catalogue_Entry* Command::Get_New_Entry() const {
  return nullptr;
}

uint64_t Command::Space_Needed() const {
  return 0;
}

void Append_Command(Command_List& list, Command_Group group, std::unique_ptr<Command> command) {
  switch (group) {
    case Command_Group::kNone:
      return;
    case Command_Group::kAdd_New:
      ++list.add_new_count;
      // The command is still owned here; it must be asked for its size before the move at the end
      // empties the pointer.
      list.total += command->Space_Needed() + kObject_Header_Size;
      break;
    case Command_Group::kDelete:
      ++list.delete_count;
      break;
    case Command_Group::kUndelete:
      ++list.undelete_count;
      break;
    case Command_Group::kRename:
      ++list.rename_count;
      break;
    case Command_Group::kBackup_Extract:
      ++list.backup_extract_count;
      break;
    case Command_Group::kDisc_Edit:
      ++list.disc_edit_count;
      break;
    case Command_Group::kReclaim:
      ++list.reclaim_count;
      break;
  }
  list.commands.push_back(std::move(command));
}

void Check_Mix(Command_List& list) {
  const uint32_t marks = list.delete_count + list.undelete_count;
  // The first operand is widened so that the additions in this expression are done in 64 bits.
  const uint64_t all = uint64_t{list.add_new_count} + marks + list.rename_count +
                       list.backup_extract_count + list.disc_edit_count + list.reclaim_count;
  if (all == 0) {
    Warning("no commands to execute");
    list.nothing_to_execute = true;
  }
  struct Rule {
    uint32_t count;
    const char* message;
  };
  const Rule rules[] = {
      {list.add_new_count, "please don't mix ADD and/or NEW with other commands"},
      {list.backup_extract_count, "please don't mix EXTRACT and/or BACKUP with other commands"},
      {marks, list.undelete_count == 0
                  ? "please don't mix DELETE with other commands"
                  : "please don't mix DELETE and/or UNDELETE with other commands"},
      {list.rename_count, "please don't mix RENAME with other commands"},
      {list.disc_edit_count,
       "please don't mix the edits of files inside discs (PUT, ERASE, RENAME of a file, ACCESS, "
       "TITLE, OPT, CDIR) with other commands"},
      {list.reclaim_count, "please don't mix RECLAIM with other commands"},
  };
  for (const Rule& rule : rules) {
    // A run is unmixed when its one non-zero count equals the sum. Two DELETE and one UNDELETE
    // give marks 3 and all 3, which passes; one RENAME more makes all 4, and the marks row, being
    // first to differ, chooses the message.
    if (rule.count != 0 && all != rule.count) Fatal_Error(rule.message);
  }
}
