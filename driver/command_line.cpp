#include "driver/command_line.h"

#include "base/messages.h"

Run_Options Scan_Command_Line(int argc, const char* const* argv) {
  Run_Options options;
  bool pending_line = false;
  std::vector<Option_Rule> rules = Card_Option_Rules(options.card);
  rules.push_back({'c', nullptr, [&](const std::string&) { return pending_line = true; }});
  rules.push_back({'f', nullptr, [&](const std::string&) { return options.discard = true; }});
  rules.push_back({'l', nullptr, [&](const std::string&) { return options.list = true; }});
  rules.push_back({'s', nullptr, [](const std::string&) { return true; }});
  Scan_Options(argc, argv, rules, [&](const std::string& argument) {
    if (pending_line) {
      Store_Line(options.script, argument, true);
      pending_line = false;
    } else {
      Read_Script_File(options.script, argument);
    }
  });
  Check_Card_Options(options.card);
  if (options.script.lines.empty()) Usage_Error("no script lines to execute");
  return options;
}
