// RECLAIM: the room of deleted objects becomes free space, the live objects
// moved up over it in place (card/reclaim.h).
//
//   RECLAIM
//
// It takes no arguments and stands in a run of its own. The command only
// marks the run: the driver plans the moves against the card as it is,
// prints them under -n, and carries them out one transaction each, so a cut
// run resumes where it stopped when RECLAIM runs again.
#ifndef COMMANDS_COMMAND_RECLAIM_H_
#define COMMANDS_COMMAND_RECLAIM_H_

#include "commands/command.h"

class Command_Reclaim : public Command {
 public:
  Command_Reclaim(Script_Line& line, const Disc_Options& options);
};

#endif  // COMMANDS_COMMAND_RECLAIM_H_
