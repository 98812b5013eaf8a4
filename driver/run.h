// One run over the card: header and catalogue in, commands read, updated and
// executed, changes flushed in the fixed order (object data, catalogue,
// global header), optional listing, "Finished !".
#ifndef DRIVER_RUN_H_
#define DRIVER_RUN_H_

#include "driver/command_line.h"

void Run_Card(Run_Options& options);

#endif  // DRIVER_RUN_H_
