// BACKUP: copies every live object of the card into a host directory and
// writes beside them a script that adds them to a card again.
//
//   BACKUP <directory name: the rest of the line>
//
// BACKUP reads the old catalogue (the card as it was read) and never changes
// the card. A directory that exists must hold nothing but an earlier backup
// (its script, its numbered data files, temporary files a killed run left):
// anything else is refused, naming it, while the line is updated, so no
// file of the user's own is ever replaced. Execute creates the directory
// (one level), then visits the entries in vector order. Every entry counts a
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
// A backup is whole or it is not there. The script's temporary file is made
// first (so a script that cannot be made fails before any object is read),
// every data file is written under a temporary name beside its target and
// synced (base/replacing_file.h), and the script is built in memory. Only
// when every object has been read are the files put in place: the script
// written and synced, then an old "script" removed, then each data file
// renamed over its name, and the new script renamed into place last. So:
//   - a failure while objects are read or written (a card read, a full disk,
//     a file size limit) removes every temporary file: the directory is as
//     it was, an older backup in it still whole and still restorable;
//   - data files of an earlier backup that the new one does not replace are
//     removed once the old script is gone: the directory then holds exactly
//     the new backup;
//   - a failure while the files are put in place leaves the data files
//     renamed so far and no script at all, so nothing can restore a mix of
//     old and new data files.
// A failed BACKUP never leaves a script; a directory it created stays, empty
// unless the failure came while the files were put in place. The host needs
// room for the new data files beside the old ones until they are in place.
#ifndef COMMANDS_COMMAND_BACKUP_H_
#define COMMANDS_COMMAND_BACKUP_H_

#include <string>

#include "commands/command.h"

class Command_Backup : public Command {
 public:
  Command_Backup(Script_Line& line, const Disc_Options& options);

  // Refuses a directory that holds anything but an earlier backup.
  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  uint64_t Bytes_To_Move(const Run_Context& run) const override;

 private:
  std::string directory_;
};

#endif  // COMMANDS_COMMAND_BACKUP_H_
