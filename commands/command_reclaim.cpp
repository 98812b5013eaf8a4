/*
 * Refuses a RECLAIM line that carries anything after its keyword.
 */
#include "commands/command_reclaim.h"

#include "commands/tokenizer.h"

Command_Reclaim::Command_Reclaim(Script_Line& line, const Disc_Options& options)
    : Command(line, options) {
  Expect_End(line);
}
