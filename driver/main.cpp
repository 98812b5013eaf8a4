// Entry point of varnok: banner, command line, then one run over the card.
#include "driver/command_line.h"
#include "driver/program.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  return Run_Program("Varnok 0.82 (3 January 2026)", [&] {
    Run_Options options = Scan_Command_Line(argc, argv);
    Run_Card(options);
  });
}
