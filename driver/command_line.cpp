/*
 * Turns the arguments into a Run_Options by one scan from left to right, followed by checks of the
 * whole. Each option is a rule whose callback writes straight into the options, while plain
 * arguments go to one handler that stores them as a script line or reads them as a script file.
 * That handler and the -c rule share a flag, so the order of the arguments matters. Checks on
 * combinations wait until the scan is over, since a later argument can still change the outcome. A
 * separate look at the raw arguments tells early whether JSON output is wanted.
 */
#include "driver/command_line.h"

#include <string_view>

#include "base/failure.h"
#include "base/file_system.h"
#include "base/messages.h"

const char kHelp_Text[] =
    "\n"
    "Other options:\n"
    "-n, --dry-run : read and check every line, show the summary and the fit\n"
    "                check, then stop: nothing is written or listed\n"
    "--list        : list the catalogue as a table: type, number, name, size\n"
    "--json        : list the catalogue as one JSON document on standard output\n"
    "                (everything else then goes to standard error)\n"
    "--contents    : with --list or --json, the title and files of every disc\n"
    "--inf         : EXTRACT of a FILE also writes <file>.inf: its name, load and\n"
    "                exec address and length, as ADD FILE - - - <file> reads them\n"
    "--uef         : EXTRACT of a TAPE writes a UEF file whatever the file's name\n"
    "                (a name ending in .uef always gets one)\n"
    "--layout      : --contents with each file's start sector and access, and\n"
    "                each side's boot option and free space\n"
    "--no-inf      : GET writes bare files, no .inf sidecars beside them\n"
    "--check       : check the card and report what is wrong; writes nothing\n"
    "--rescue      : rebuild a damaged catalogue from the objects on the card\n"
    "                (with -n: only show what it would write)\n"
    "--verify      : after writing, read every sector the run wrote back from the\n"
    "                card itself, past the host's cache, and compare\n"
    "--quiet       : no progress line on standard error during long work\n"
    "--progress    : the progress line even when standard error is not a terminal\n"
    "-h, --help    : show this text\n"
    "--version     : show the version\n"
    "\n"
    "With -l, --list or --json and no script lines, the card is only listed.\n"
    "A script file named - is read from standard input.\n"
    "\n"
    "Script commands, one per line (# in the first column: a comment):\n"
    "ADD FS <number> <file>                    a 16K filing system ROM (0: recognise it)\n"
    "ADD TOOL <name> <file>\n"
    "ADD DFS DISC <N|I> <name> <file>          N: sides one after the other\n"
    "ADD ADFS DISC <N|I> <name> <file>         I: tracks interleaved (.dsd, .adl)\n"
    "ADD TELFS DISC <name> <file>\n"
    "ADD TAPE <name> <file>                    a UEF file (gzipped or not) or raw tape\n"
    "ADD UE <number> <file>                    a 4K UE image\n"
    "ADD FOLDER <directory>                    its disc images, tapes and FS ROMs\n"
    "ADD MMB <file>                            every disc of an MMB file, as DFS discs\n"
    "ADD FILE <name|-> <load|-> <exec|-> <file>  '-': from the file's information header\n"
    "NEW DFS DISC <name> <size>                1K to 400K\n"
    "NEW ADFS DISC <name> <size>               2K to 512M\n"
    "NEW FILE <name> <room>                    up to 16M\n"
    "DELETE <type> <name or number>\n"
    "UNDELETE <type> <name or number> [<new name>]  bring a deleted object back\n"
    "RENAME <type> <old name> <new name>\n"
    "RECLAIM                                   free deleted room (in a run of its own)\n"
    "EXTRACT <type> [N|I] <name or number> <file>\n"
    "BACKUP <directory>\n"
    "DO SHRINK | COMPACT | BLOWUP <size> | NOSHRINK | NOCOMPACT | NOBLOWUP | NONE\n"
    "DO REPLACE | NOREPLACE                    later ADDs replace objects of their name\n"
    "\n"
    "Files inside a DFS or ADFS disc on the card (<disc>: DFS DISC or ADFS DISC\n"
    "and its name; names as the disc writes them: $.ELITE, :2.B.GAME, $.GAMES.X;\n"
    "patterns with * and #):\n"
    "GET <disc> <name or pattern> <file or folder/>  with <file>.inf beside each\n"
    "PUT <disc> <name|-> <load|-> <exec|-> <file>    '-': from its header or .inf\n"
    "ERASE <disc> <name or pattern>\n"
    "RENAME <disc> <old name> <new name>\n"
    "ACCESS <disc> <name or pattern> [L|LWRE]\n"
    "TITLE <disc> [:2] <title>                 OPT <disc> [:2] <0 to 3>\n"
    "CDIR ADFS DISC <name> <directory>\n"
    "e.g.  GET DFS DISC GAMES * games/\n"
    "      PUT DFS DISC GAMES $.HELLO 1900 8023 hello.bin\n"
    "\n"
    "<type> is FS, TOOL, MEDIUM, DFS DISC, ADFS DISC, TAPE, TELFS DISC, UE or FILE.\n"
    "A run holds ADD and NEW, or DELETE and UNDELETE, or RENAME, or BACKUP and\n"
    "EXTRACT lines.\n"
    "GET runs with BACKUP and EXTRACT; PUT, ERASE, RENAME of a file, ACCESS,\n"
    "TITLE, OPT and CDIR form a run of their own, written together.\n";

namespace {

// Spelled with its dashes for the raw comparison in Wants_Json; the scan's rule spells the same
// option without them, so a change of name must be made in both places.
constexpr std::string_view kJson_Option = "--json";

// A flag rule that sets `flag`.
Option_Rule Flag(char letter, const char* long_name, bool& flag) {
  // The assignment yields true, which is also what the callback returns. The flag is held by
  // reference and must outlive the rule; giving the option twice merely sets it again.
  return {letter, long_name, nullptr, [&flag](const std::string&) { return flag = true; }};
}

// A rule for a long flag that sets the progress mode.
Option_Rule Progress(const char* long_name, Progress_Mode mode, Progress_Mode& setting) {
  // The mode is copied, but the setting is held by reference: the rules for --quiet and --progress
  // share one setting, so the later of the two overwrites the earlier.
  return {'\0', long_name, nullptr, [mode, &setting](const std::string&) {
            setting = mode;
            return true;
          }};
}

}  // namespace

Run_Options Scan_Command_Line(File_System& files, int argc, const char* const* argv) {
  Run_Options options;
  // Set by -c and cleared by the next plain argument, not by the next option: in -c -l "DO NONE"
  // the -l still sets its own flag and DO NONE becomes the line. A -c with no plain argument after
  // it stores nothing.
  bool pending_line = false;
  std::vector<Option_Rule> rules = Card_Option_Rules(options.card);
  // From here on the callbacks refer to this function's locals, so the rules must not be kept
  // beyond this call.
  rules.push_back({'c', nullptr, nullptr, [&](const std::string&) { return pending_line = true; }});
  rules.push_back(Flag('f', nullptr, options.discard));
  rules.push_back(Flag('l', nullptr, options.list_records));
  rules.push_back({'s', nullptr, nullptr, [](const std::string&) { return true; }});
  rules.push_back(Flag('n', "dry-run", options.dry_run));
  rules.push_back(Flag('\0', "list", options.list_table));
  rules.push_back(Flag('\0', "json", options.list_json));
  rules.push_back(Flag('\0', "contents", options.contents));
  rules.push_back(Flag('\0', "inf", options.inf_sidecars));
  rules.push_back(Flag('\0', "uef", options.uef_tapes));
  rules.push_back(Flag('\0', "no-inf", options.no_inf));
  rules.push_back(Flag('\0', "layout", options.layout));
  rules.push_back(Flag('h', "help", options.help));
  rules.push_back(Flag('\0', "version", options.version));
  rules.push_back(Flag('\0', "check", options.check));
  rules.push_back(Flag('\0', "rescue", options.rescue));
  rules.push_back(Flag('\0', "verify", options.verify));
  rules.push_back(Progress("quiet", Progress_Mode::kOff, options.progress));
  rules.push_back(Progress("progress", Progress_Mode::kOn, options.progress));
  // The -c line just stored, while the next argument may be the rest of it:
  // `-c ADD DFS DISC ...` unquoted makes "ADD" the line and "DFS" a script file.
  std::string last_line;
  Scan_Options(argc, argv, rules, [&](const std::string& argument) {
    // Tested before any file is tried: the argument after -c is taken as text even if a file of
    // that name exists.
    if (pending_line) {
      Store_Line(options.script, argument, Line_Source::kNew);
      pending_line = false;
      last_line = argument;
      return;
    }
    try {
      Read_Script_File(files, options.script, argument);
    } catch (const Failure& failure) {
      // Only a one-word line followed by a name that is no file at all.
      if (last_line.empty() || last_line.find(' ') != std::string::npos ||
          !failure.Get_Hint().empty() || files.Get_Status(argument).kind != Path_Kind::kMissing) {
        // Passed on unchanged where advice about quotes would mislead: no -c line came just
        // before, the line holds a space and so was already quoted, the failure brings its own
        // hint, or the path does exist and failed for another reason.
        throw;
      }
      // For -c ADD DFS DISC the stored line is ADD and the missing file is DFS, so the hint joins
      // them as the start of one quoted line.
      throw failure.With_Hint("a -c line is one argument: put it in quotes, -c \"" +
                              Shortened(last_line + " " + argument) + " ...\"");
    }
    // Reached only when the script file was read, so the earlier -c line was complete; a file
    // missing later must not be blamed on it.
    last_line.clear();
  });
  // Help and version need no device or script, so they leave before the checks. The scan has run
  // in full by now, so a bad option or a missing script file still ends the run even beside
  // --help.
  if (options.help || options.version) return options;
  // Comes before the checks on jobs and scripts, so a run that lacks both a device and script
  // lines is told of the device first.
  Check_Card_Options(options.card);
  // Both jobs return from inside this block: they refuse script lines, so they could not pass the
  // demand for some further down.
  if (options.check || options.rescue) {
    if (options.check && options.rescue) Usage_Error("--check and --rescue cannot be combined");
    if (options.discard || options.list_records || options.list_table || options.list_json ||
        options.contents) {
      Usage_Error("--check and --rescue take neither -f nor a listing");
    }
    // A comment handed over with -c is stored like any other line, so even "# a line" is refused
    // here.
    if (!options.script.lines.empty()) Usage_Error("--check and --rescue take no script lines");
    return options;
  }
  // Must come before the next step, which looks at contents: --layout alone turns on contents,
  // which turns on the table, and the run then counts as a listing. With --json the table stays
  // off and the document carries the contents.
  if (options.layout) options.contents = true;
  // --contents shows itself in the table unless the JSON document carries it.
  if (options.contents && !options.list_json) options.list_table = true;
  // Worked out after the implied options, so --contents alone is enough to run without a script.
  // Adding -f takes that exemption away: -l -f without script lines is an error.
  const bool lists = options.list_records || options.list_table || options.list_json;
  if (options.script.lines.empty() && (!lists || options.discard)) {
    Usage_Error("no script lines to execute");
  }
  // A run that gets this far with an empty script is a pure listing, which is what Listing_Only
  // relies on; the early returns above do not promise that.
  return options;
}

// Compares whole arguments without the option rules, so it can be asked before the scan. It
// neither reports errors nor reads script files, and --json=x does not count as a match.
bool Wants_Json(int argc, const char* const* argv) {
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == kJson_Option) return true;
  }
  return false;
}
