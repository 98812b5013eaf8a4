// Varnok's command line: options and script sources, scanned left to right.
//
//   varnok [option...] [script file...]
//   -d<device> -a<number> -f -l -c <line> -s --check --rescue
//
// The options are read by the scanner both programs share
// (driver/option_scanner.h); -s is taken and ignored. Script files are read
// while the scan reaches them, so a missing script file is reported before
// any later argument is looked at; the argument after -c is a script line of
// its own. After the scan come the three final checks: a device, an area from
// 1 to 99, at least one script line. Every problem is a usage error, which
// ends the run.
//
// --check and --rescue (card/catalogue_check.h, card/rescue.h) each make the
// run a job of its own on the card: they take no script lines, no -f and no
// -l, and not each other.
#ifndef DRIVER_COMMAND_LINE_H_
#define DRIVER_COMMAND_LINE_H_

#include "base/script_source.h"
#include "driver/option_scanner.h"

struct Run_Options {
  Card_Options card;
  bool discard = false;
  bool list = false;
  bool check = false;
  bool rescue = false;
  Script_List script;
};

Run_Options Scan_Command_Line(int argc, const char* const* argv);

#endif  // DRIVER_COMMAND_LINE_H_
