// Entry point of varnok-format, the card formatter.
//
//   varnok-format -d<device> [-a<number>] -s<size> [-f]
//
// Varnok itself never formats a card: it refuses an area without a valid
// global header. This program makes one: it writes the global header of one
// area (signature, no entries, the free pointer at the top of the area, which
// is the area's size) and nothing else, through the same card access and
// header encoder that Varnok uses. An image file that is too short for the
// area is extended (sparsely, where the file system allows); a device is never
// extended. An area that already holds a valid global header is only
// formatted again with -f, so that no card is wiped by a slip of the finger.
// Bytes behind the header sector and all other areas are left as they were.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "base/host_open.h"
#include "base/messages.h"
#include "card/card_format.h"
#include "card/card_header.h"
#include "card/flash_card.h"
#include "driver/command_line.h"
#include "driver/program.h"

namespace {

constexpr char kFormat_Usage[] =
    "\n"
    "Usage: varnok-format -d<device> [-a<number>] -s<size> [-f]\n"
    "\n"
    "[option] is one of :\n"
    "-d<device>  : flash card is device <device>\n"
    "-a<number>  : format area <number> (1-99), area 1 if not given\n"
    "-s<size>    : area size: a number followed by K or M, at most 4194303K\n"
    "-f          : format the area even if it holds a catalogue already\n"
    "\n"
    "[x] means x is optional\n"
    "<x> means x is required\n";

struct Format_Options {
  std::string device;
  int32_t area = 1;
  std::string size_text;
  uint64_t size = 0;
  bool force = false;
};

Format_Options Scan_Format_Line(int argc, char** argv) {
  Format_Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty() || argument[0] != '-') {
      Usage_Error("unexpected argument: " + argument);
    }
    const char letter = argument.size() > 1 ? argument[1] : '\0';
    const std::string value = argument.size() > 2 ? argument.substr(2) : std::string();
    switch (letter) {
      case 'f':
        if (!value.empty()) Usage_Error("syntax: -f, used: " + argument);
        options.force = true;
        break;
      case 'd':
        if (value.empty()) Usage_Error("syntax: -d<device>, used: " + argument);
        options.device = value;
        break;
      case 'a':
        if (value.empty()) Usage_Error("syntax: -a<number>, used: " + argument);
        options.area = Convert_Area_Number(value);
        break;
      case 's':
        if (!Parse_Card_Size(value, &options.size)) {
          Usage_Error("syntax: -s<size>, used: " + argument);
        }
        options.size_text = value;
        break;
      default:
        Usage_Error("unknown option: " + argument);
    }
  }
  if (options.device.empty()) Usage_Error("please specify the -d option");
  if (options.area < 1 || options.area > 99) {
    Usage_Error("area number must be between 1 and 99 (inclusive)");
  }
  if (options.size_text.empty()) Usage_Error("please specify the -s option");
  if (options.size < kMinimum_Area_Size || options.size > kMaximum_Area_Size) {
    Usage_Error("size must be between 1K and 4194303K (inclusive)");
  }
  return options;
}

std::string Area_Text(const Format_Options& options) {
  return "area " + std::to_string(options.area) + " of '" + options.device + "'";
}

[[noreturn]] void Cannot_Access(const std::string& device) {
  Fatal_Error("cannot access flash card at '" + device + "'");
}

// The size of a block device, or 0 when it cannot be told.
uint64_t Device_Size(const std::string& device) {
  int descriptor = open(device.c_str(), O_RDONLY);
  if (descriptor < 0) Cannot_Access(device);
  off_t end = lseek(descriptor, 0, SEEK_END);
  close(descriptor);
  return end > 0 ? uint64_t(end) : 0;
}

void Format_Area(const Format_Options& options) {
  const std::string& device = options.device;
  const uint64_t area_offset = Area_Offset(options.area);
  const uint64_t area_end = area_offset + options.size;

  struct stat status;
  const bool exists = stat(device.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) Cannot_Access(device);
  const bool is_device = exists && (S_ISBLK(status.st_mode) || S_ISCHR(status.st_mode));
  uint64_t length = 0;
  if (!exists) {
    // A new image file; it grows to the end of the area below.
    int descriptor = open(device.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) Cannot_Access(device);
    close(descriptor);
  } else if (S_ISBLK(status.st_mode)) {
    length = Device_Size(device);
    if (length != 0 && length < area_end) {
      Fatal_Error("the device '" + device + "' holds " + std::to_string(length) +
                  " bytes, too few for " + Area_Text(options) + " of " +
                  std::to_string(options.size) + " bytes");
    }
  } else if (!is_device) {
    length = uint64_t(status.st_size);
  }
  // Refuse a card that cannot be written before looking any further.
  std::fclose(Open_Card(device, "rb+"));

  Flash_Card card(device, 0, area_offset);
  if (is_device || length >= area_offset + kGlobal_Header_Size) {
    uint8_t sector[kGlobal_Header_Size];
    card.Read(kGlobal_Header_Address, sector, kGlobal_Header_Size);
    if (Has_Global_Header_Signature(sector)) {
      if (!options.force) {
        Fatal_Error(Area_Text(options) + " is already formatted (use -f to format it again)");
      }
      std::cout << "\n!! Discarding the catalogue of " << Area_Text(options) << ", due to '-f' !!"
                << std::endl;
    }
  }
  if (!is_device && length < area_end) {
    if (truncate(device.c_str(), off_t(area_end)) != 0) {
      Fatal_Error("cannot extend the image file '" + device + "' to " + std::to_string(area_end) +
                  " bytes");
    }
  }

  uint8_t sector[kGlobal_Header_Size];
  Encode_Global_Header(kGlobal_Header_Signature, 0, uint32_t(options.size), sector);
  card.Write(kGlobal_Header_Address, sector, kGlobal_Header_Size);
  std::cout << "\nFormatted " << Area_Text(options) << ": " << options.size << " bytes"
            << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  Set_Program_Name("varnok-format");
  Set_Usage_Text(kFormat_Usage);
  return Run_Program("Varnok card formatter 0.82 (3 January 2026)",
                     [&] { Format_Area(Scan_Format_Line(argc, argv)); });
}
