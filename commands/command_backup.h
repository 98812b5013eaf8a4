// BACKUP: copies every live object of the card into a host directory and
// writes beside them a script that adds them to a card again.
//
//   BACKUP <directory name: the rest of the line>
//
// BACKUP reads the old catalogue (the card as it was read) and never changes
// the card. Execute creates the directory (one level; an existing one is used
// as it is), then visits the entries in vector order. Every entry counts a
// position, so the numbered data files may have gaps: deleted and vacant
// entries, and entries of no kind ADD could restore (unknown types, media of
// unknown kind), are only reported as ignored. Every other entry gets its
// data file, exactly its data length as stored, streamed in chunks so that
// no whole object is held in memory, and its line in the "script" file (see
// commands/backup_script.h for the line forms and for entries whose name a
// script line cannot hold).
//
// A script or data file name that denotes the card itself is refused before
// that file is opened.
//
// Each script line reaches the host file before its object's data is read,
// so a run that a card read ends part-way leaves a script that names exactly
// the data files it began.
#ifndef COMMANDS_COMMAND_BACKUP_H_
#define COMMANDS_COMMAND_BACKUP_H_

#include <string>

#include "commands/command.h"

class Command_Backup : public Command {
 public:
  Command_Backup(Script_Line& line, const Disc_Options& options);

  void Execute(Run_Context& run) override;

 private:
  std::string directory_;
};

#endif  // COMMANDS_COMMAND_BACKUP_H_
