// Entry point of varnok: banner, command line, then one run over the card.
#include "driver/command_line.h"
#include "driver/program.h"
#include "driver/run.h"
#include "driver/version.h"

int main(int argc, char** argv) {
  return Run_Program(kVarnok_Banner, [&] {
    Run_Options options = Scan_Command_Line(argc, argv);
    Run_Card(options);
  });
}
