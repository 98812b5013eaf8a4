// RENAME: gives a named object a new name.
//
//   RENAME <object type other than FS and UE> <old name> <new name>
//
// FS and UE objects are known by number and cannot be renamed. Update finds
// the target by its old name in the new catalogue, so every RENAME of a run
// finds its target by the names the card held before the run. Execute checks
// the new name against the catalogue as the earlier RENAMEs have left it, then
// renames. The new name is refused even when only the target itself holds it
// (case is ignored), and two objects cannot swap names in one run. The card is
// written only when the catalogue is flushed after the last command, so a
// failure anywhere leaves it unchanged.
#ifndef COMMANDS_COMMAND_RENAME_H_
#define COMMANDS_COMMAND_RENAME_H_

#include <optional>
#include <string>

#include "commands/command.h"

class Command_Rename : public Command {
 public:
  Command_Rename(Script_Line& line, const Disc_Options& options);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  void Rehearse(Run_Context& run) override;

 private:
  std::optional<Catalogue_Entry> search_template_;    // the object by its old name
  std::optional<Catalogue_Entry> new_name_template_;  // the same kind under the new name
  Catalogue_Entry* target_ = nullptr;                 // owned by the new catalogue
  std::string new_name_;
};

#endif  // COMMANDS_COMMAND_RENAME_H_
