// DELETE: marks an object's catalogue entry deleted.
//
//   DELETE <object type> <FS or UE number | object name>
//
// Update finds the live entry in the new catalogue, so a reference that finds
// nothing stops the run before any entry is marked. Execute marks it; the
// entry and the object's bytes stay on the card, and the entry is written
// back with its deleted flag when the catalogue is flushed. Deleting the same
// object twice in a run is no error: both commands find it before either
// executes.
#ifndef COMMANDS_COMMAND_DELETE_H_
#define COMMANDS_COMMAND_DELETE_H_

#include <optional>

#include "commands/command.h"

class Command_Delete : public Command {
 public:
  Command_Delete(Script_Line& line, const Disc_Options& options);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  void Rehearse(Run_Context& run) override;

 private:
  std::optional<Catalogue_Entry> search_template_;  // the object as the line names it
  Catalogue_Entry* target_ = nullptr;               // owned by the new catalogue
};

#endif  // COMMANDS_COMMAND_DELETE_H_
