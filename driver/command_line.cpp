#include "driver/command_line.h"

#include "base/messages.h"

Run_Options Scan_Command_Line(int argc, const char* const* argv) {
  Run_Options options;
  bool pending_line = false;
  std::vector<Option_Rule> rules = Card_Option_Rules(options.card);
  rules.push_back({'c', nullptr, nullptr, [&](const std::string&) { return pending_line = true; }});
  rules.push_back(
      {'f', nullptr, nullptr, [&](const std::string&) { return options.discard = true; }});
  rules.push_back({'l', nullptr, nullptr, [&](const std::string&) { return options.list = true; }});
  rules.push_back({'s', nullptr, nullptr, [](const std::string&) { return true; }});
  rules.push_back(
      {'\0', "check", nullptr, [&](const std::string&) { return options.check = true; }});
  rules.push_back(
      {'\0', "rescue", nullptr, [&](const std::string&) { return options.rescue = true; }});
  Scan_Options(argc, argv, rules, [&](const std::string& argument) {
    if (pending_line) {
      Store_Line(options.script, argument, true);
      pending_line = false;
    } else {
      Read_Script_File(options.script, argument);
    }
  });
  Check_Card_Options(options.card);
  if (options.check || options.rescue) {
    if (options.check && options.rescue) Usage_Error("--check and --rescue cannot be combined");
    if (options.discard || options.list) Usage_Error("--check and --rescue take neither -f nor -l");
    if (!options.script.lines.empty()) Usage_Error("--check and --rescue take no script lines");
    return options;
  }
  if (options.script.lines.empty()) Usage_Error("no script lines to execute");
  return options;
}
