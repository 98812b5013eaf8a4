// UNDELETE: brings a deleted object back live, under its name or a new one.
//
//   UNDELETE <object type> <FS or UE number | object name> [<new name>]
//
// A deleted object keeps its entry and its bytes on the card (DELETE only
// marks the entry), so marking the entry live again is the whole change; it
// reaches the card through the catalogue's write-back like a DELETE's.
//
// Update picks the deleted entry the reference names, as the card held it
// before the run: where several have the name, the one at the lowest card
// address, which is the one added last (every new object goes below the
// others). A second UNDELETE of the same name in one run picks the same one
// and is refused; a later run's brings back the next.
//
// Execute (and a dry run's Rehearse, which prints the entry it picked)
// refuses, against the catalogue as the earlier lines left it:
//   - a name (FS, UE: number) a live object takes: a DELETE of that object
//     on an earlier line of the run frees it, or for a named object a new
//     name takes its place (FS and UE are known by number: none is given);
//   - an object header that does not confirm the entry: the bytes there are
//     not the object's any more;
//   - a room that shares a byte with a live object's.
// Then it renames the entry, if asked, and marks it live.
#ifndef COMMANDS_COMMAND_UNDELETE_H_
#define COMMANDS_COMMAND_UNDELETE_H_

#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.h"

class Command_Undelete : public Command {
 public:
  Command_Undelete(Script_Line& line, const Disc_Options& options);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  void Rehearse(Run_Context& run) override;

 private:
  // Every check of Execute, against the catalogue as the earlier lines left it.
  void Check_Revival(Run_Context& run) const;
  // The change: the new name, if any, and the entry live.
  void Revive(Run_Context& run);
  // The entry as it comes back: the target's kind and number, with its new name.
  Catalogue_Entry Revived_Probe() const;

  std::optional<Catalogue_Entry> search_template_;  // the object as the line names it
  std::string new_name_;                            // empty: the name it had
  Catalogue_Entry* target_ = nullptr;               // owned by the new catalogue
  uint32_t deleted_count_ = 0;                      // deleted entries of that name
  std::string target_phrase_;                       // the target for messages, without article
};

#endif  // COMMANDS_COMMAND_UNDELETE_H_
