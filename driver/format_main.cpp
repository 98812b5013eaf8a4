// Entry point of varnok-format, the card formatter: banner, command line, then
// the formatting of one area (card/card_format.h).
//
//   varnok-format -d<device> [-a<number>] [-s<size>] [-f] [--probe]
//   varnok-format -h | --help | --version
//
// The options are read by the scanner both programs share
// (driver/option_scanner.h); an argument that is no option is refused. After
// the card options' checks come the size's: a size given must lie between
// kMinimum_Area_Size and kMaximum_Area_Size, and one must be given for an
// image file that does not exist yet (any other card tells its own, or is
// refused by the formatter when it cannot).
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "base/file_system.h"
#include "base/host_platform.h"
#include "base/messages.h"
#include "card/card_format.h"
#include "driver/option_scanner.h"
#include "driver/program.h"
#include "driver/version.h"
#include "support/number_text.h"

namespace {

constexpr char kFormat_Usage[] =
    "\n"
    "Usage: varnok-format -d<device> [-a<number>] [-s<size>] [-f] [--probe]\n"
    "\n"
    "[option] is one of :\n"
    "-d<device>  : flash card is device <device>\n"
    "-a<number>  : format area <number> (1-99), area 1 if not given\n"
    "-s<size>    : area size: a number followed by K or M, at most 4194303K;\n"
    "              as far as the device or image file reaches if not given\n"
    "-f          : format the area even if it holds a catalogue already, or\n"
    "              extend an image file too short for it\n"
    "--probe     : first write and read back sectors all over the area, and\n"
    "              refuse a card that holds less than it reports\n"
    "\n"
    "[x] means x is optional\n"
    "<x> means x is required\n";

constexpr char kFormat_Help[] =
    "-h, --help  : show this text\n"
    "--version   : show the version\n";

// The request, or nothing when the command line asks for help or the version
// (the help text is printed then).
std::optional<Format_Request> Scan_Format_Line(File_System& files, int argc,
                                               const char* const* argv) {
  Card_Options card;
  Format_Request request;
  bool size_given = false;
  bool help = false;
  bool version = false;
  std::vector<Option_Rule> rules = Card_Option_Rules(card);
  rules.push_back(
      {'f', nullptr, nullptr, [&](const std::string&) { return request.force = true; }});
  rules.push_back({'s', nullptr, "<size>", [&](const std::string& value) {
                     const std::optional<uint64_t> size =
                         quelbrin::Parse_Size(value, quelbrin::Sign_Rule::kDigits_Only);
                     if (size) request.size = *size;
                     return size_given = size.has_value();
                   }});
  rules.push_back(
      {'\0', "probe", nullptr, [&](const std::string&) { return request.probe = true; }});
  rules.push_back({'h', "help", nullptr, [&](const std::string&) { return help = true; }});
  rules.push_back({'\0', "version", nullptr, [&](const std::string&) { return version = true; }});
  Scan_Options(argc, argv, rules, [](const std::string& argument) {
    Usage_Error("unexpected argument: " + Shortened(argument));
  });
  if (help) std::cout << kFormat_Usage << "\n" << kFormat_Help;
  if (help || version) return std::nullopt;
  Check_Card_Options(card);
  if (!size_given && files.Get_Status(card.device).kind == Path_Kind::kMissing) {
    Usage_Error("please specify the -s option");
  }
  if (size_given && (request.size < kMinimum_Area_Size || request.size > kMaximum_Area_Size)) {
    Usage_Error("size must be between 1K and 4194303K (inclusive)");
  }
  request.device = card.device;
  request.area = card.area;
  return request;
}

}  // namespace

int main(int argc, char** argv) {
  Prepare_Standard_Streams();
  const Host_Arguments arguments(argc, argv);
  Set_Program_Name("varnok-format");
  Set_Usage_Text(kFormat_Usage);
  File_System& files = Host_File_System();
  return Run_Program(kFormatter_Banner, [&] {
    if (const std::optional<Format_Request> request =
            Scan_Format_Line(files, arguments.Count(), arguments.Values())) {
      Format_Area(files, *request);
    }
  });
}
