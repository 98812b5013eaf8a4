#include "driver/run.h"

#include "driver/messages.h"

void Run_Card(Run_Options&) {
  Fatal_Error("commands cannot be run yet");
}
