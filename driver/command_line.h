// Varnok's command line: options and script sources, scanned left to right.
//
//   varnok [option...] [script file...]
//   -d<device> -a<number> -f -l -c <line> -s -n -h
//   --dry-run --list --json --contents --help --version --check --rescue
//   --quiet --progress --inf --uef --verify
//
// The options are read by the scanner both programs share
// (driver/option_scanner.h); -s takes no value and sets nothing, so a run
// given it runs as it would without it. Script files are read
// while the scan reaches them ("-" is standard input), so a missing script
// file is reported before any later argument is looked at; the argument after
// -c is a script line of its own. After the scan come the three final
// checks: a device, an area from 1 to 99, at least one script line -- except
// that a run that only lists the card (-l, --list or --json without -f) needs
// no script, and --help and --version need nothing. Every problem is a usage
// error, which ends the run.
//
// --check and --rescue (driver/card_check.h, card/rescue.h) each make the
// run a job of its own on the card: they take no script lines, neither -f nor
// a listing, and not each other; --rescue with -n shows what it would write.
//
// --quiet and --progress turn the progress line of long work (base/progress.h)
// off, or on even when standard error is not a terminal; the last one given
// counts.
#ifndef DRIVER_COMMAND_LINE_H_
#define DRIVER_COMMAND_LINE_H_

#include "base/file_system.h"
#include "base/progress.h"
#include "base/script_source.h"
#include "driver/option_scanner.h"

struct Run_Options {
  Card_Options card;
  bool discard = false;       // -f
  bool list_records = false;  // -l: the new catalogue's entry records
  bool list_table = false;    // --list: the readable table
  bool list_json = false;     // --json: one JSON document on standard output
  bool contents = false;      // --contents: the files inside each disc, with --list or --json
  bool inf_sidecars = false;  // --inf: EXTRACT of a file writes its .inf sidecar too
  bool uef_tapes = false;     // --uef: EXTRACT of a tape writes a UEF file
  bool layout = false;        // --layout: --contents shows where each file lies
  bool no_inf = false;        // --no-inf: GET writes bare files, no .inf sidecars
  bool dry_run = false;       // -n, --dry-run: stop after the fit check, write nothing
  bool help = false;          // -h, --help
  bool version = false;       // --version
  bool check = false;         // --check: report what is wrong with the card
  bool rescue = false;        // --rescue: rebuild its catalogue from its objects
  bool verify = false;        // --verify: read back what the run wrote (card/flash_card.h)
  Progress_Mode progress = Progress_Mode::kAuto;  // --quiet, --progress
  Script_List script;

  // A run without script lines that only lists the card.
  bool Listing_Only() const { return script.lines.empty(); }
};

// Script files are read through `files`.
Run_Options Scan_Command_Line(File_System& files, int argc, const char* const* argv);

// What --help prints: the usage text, the other options and the script
// commands.
extern const char kHelp_Text[];

// Whether the arguments ask for the JSON document, which then has standard
// output to itself; looked at before the banner is printed.
bool Wants_Json(int argc, const char* const* argv);

#endif  // DRIVER_COMMAND_LINE_H_
