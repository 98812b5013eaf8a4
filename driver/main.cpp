// Entry point of varnok: banner, command line, then one run over the card
// (or the help text, or the version).
#include <iostream>

#include "base/file_system.h"
#include "base/host_platform.h"
#include "base/messages.h"
#include "driver/command_line.h"
#include "driver/program.h"
#include "driver/run.h"
#include "driver/version.h"

int main(int argc, char** argv) {
  Prepare_Standard_Streams();
  const Host_Arguments arguments(argc, argv);
  // The one file system of the run: everything below reaches files through it.
  File_System& files = Host_File_System();
  return Run_Program(
      kVarnok_Banner,
      [&] {
        Run_Options options = Scan_Command_Line(files, arguments.Count(), arguments.Values());
        if (options.help) {
          std::cout << kUsage_Text << kHelp_Text;
        } else if (!options.version) {
          Run_Card(files, options);
        }
      },
      Wants_Json(arguments.Count(), arguments.Values()));
}
