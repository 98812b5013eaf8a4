// The command line: options and script sources, scanned left to right.
//
//   varnok [option...] [script file...]
//   -d<device> -a<number> -f -l -c <line> -s
//
// Script files are read while the scan reaches them, so a missing script file
// is reported before any later argument is looked at. After the scan come the
// three final checks: a device, an area from 1 to 99, at least one script line.
// Every problem is a usage error, which ends the run.
#ifndef DRIVER_COMMAND_LINE_H_
#define DRIVER_COMMAND_LINE_H_

#include <cstdint>
#include <string>

#include "base/script_source.h"

struct Run_Options {
  std::string device;
  int32_t area = 1;
  bool discard = false;
  bool list = false;
  Script_List script;
};

Run_Options Scan_Command_Line(int argc, const char* const* argv);

// The -a conversion: leading white space, one sign, then decimal digits up to
// the first other character; text without a number gives 0. Values too large
// for 32 bits saturate instead of overflowing, so they fail the range check.
int32_t Convert_Area_Number(const std::string& text);

#endif  // DRIVER_COMMAND_LINE_H_
