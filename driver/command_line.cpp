#include "driver/command_line.h"

#include <climits>

#include "base/messages.h"

int32_t Convert_Area_Number(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;  // saturate: out of any range
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

Run_Options Scan_Command_Line(int argc, const char* const* argv) {
  Run_Options options;
  bool pending_line = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty() || argument[0] != '-') {
      if (pending_line) {
        Store_Line(options.script, argument, true);
        pending_line = false;
      } else {
        Read_Script_File(options.script, argument);
      }
      continue;
    }
    const char letter = argument.size() > 1 ? argument[1] : '\0';
    const std::string value = argument.size() > 2 ? argument.substr(2) : std::string();
    switch (letter) {
      case 'c':
      case 'f':
      case 'l':
      case 's':
        if (!value.empty()) Usage_Error(std::string("syntax: -") + letter + ", used: " + argument);
        if (letter == 'c') pending_line = true;
        if (letter == 'f') options.discard = true;
        if (letter == 'l') options.list = true;
        break;
      case 'd':
        if (value.empty()) Usage_Error("syntax: -d<device>, used: " + argument);
        options.device = value;
        break;
      case 'a':
        if (value.empty()) Usage_Error("syntax: -a<number>, used: " + argument);
        options.area = Convert_Area_Number(value);
        break;
      default:
        Usage_Error("unknown option: " + argument);
    }
  }
  if (options.device.empty()) Usage_Error("please specify the -d option");
  if (options.area < 1 || options.area > 99) {
    Usage_Error("area number must be between 1 and 99 (inclusive)");
  }
  if (options.script.lines.empty()) Usage_Error("no script lines to execute");
  return options;
}
