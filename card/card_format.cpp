#include "card/card_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "base/host_open.h"
#include "base/messages.h"
#include "card/card_header.h"
#include "card/flash_card.h"

namespace {

enum class Path_Kind { kImage_File, kBlock_Device, kCharacter_Device };

// What the card's path is on the host. `length` is an image file's length, or
// a block device's size (0 when it cannot be told).
struct Card_Path {
  Path_Kind kind = Path_Kind::kImage_File;
  uint64_t length = 0;
};

[[noreturn]] void Cannot_Access(const std::string& device) {
  Fatal_Error("cannot access flash card at '" + device + "'");
}

// The host side of formatting, kept together: looks at the path, creates a
// missing image file (empty: it grows to the end of the area later) and asks
// a block device for its size. A directory, or a file or device that cannot
// be opened, cannot be accessed.
Card_Path Inspect_Card_Path(const std::string& device) {
  Card_Path path;
  struct stat status;
  if (stat(device.c_str(), &status) != 0) {
    const int descriptor = open(device.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) Cannot_Access(device);
    close(descriptor);
    return path;
  }
  if (S_ISDIR(status.st_mode)) Cannot_Access(device);
  if (S_ISCHR(status.st_mode)) {
    path.kind = Path_Kind::kCharacter_Device;
  } else if (S_ISBLK(status.st_mode)) {
    path.kind = Path_Kind::kBlock_Device;
    const int descriptor = open(device.c_str(), O_RDONLY);
    if (descriptor < 0) Cannot_Access(device);
    const off_t end = lseek(descriptor, 0, SEEK_END);
    close(descriptor);
    path.length = end > 0 ? uint64_t(end) : 0;
  } else {
    path.length = uint64_t(status.st_size);
  }
  return path;
}

// Extends an image file to `length` bytes, sparsely where the file system
// allows.
void Extend_Image_File(const std::string& device, uint64_t length) {
  if (truncate(device.c_str(), off_t(length)) != 0) {
    Fatal_Error("cannot extend the image file '" + device + "' to " + std::to_string(length) +
                " bytes");
  }
}

std::string Area_Text(const Format_Request& request) {
  return "area " + std::to_string(request.area) + " of '" + request.device + "'";
}

}  // namespace

void Format_Area(const Format_Request& request) {
  const std::string& device = request.device;
  const uint64_t area_offset = Area_Offset(request.area);
  const uint64_t area_end = area_offset + request.size;

  const Card_Path path = Inspect_Card_Path(device);
  const bool is_device = path.kind != Path_Kind::kImage_File;
  if (path.kind == Path_Kind::kBlock_Device && path.length != 0 && path.length < area_end) {
    Fatal_Error("the device '" + device + "' holds " + std::to_string(path.length) +
                " bytes, too few for " + Area_Text(request) + " of " +
                std::to_string(request.size) + " bytes");
  }
  // Refuse a card that cannot be written before looking any further.
  std::fclose(Open_Card(device, "rb+"));

  Flash_Card card(device, 0, area_offset);
  // An image file that ends before the area's header sector has no header to
  // look at; a device is always asked.
  if (is_device || path.length >= area_offset + kGlobal_Header_Size) {
    uint8_t sector[kGlobal_Header_Size];
    card.Read(kGlobal_Header_Address, sector, kGlobal_Header_Size);
    if (Has_Global_Header_Signature(sector)) {
      if (!request.force) {
        Fatal_Error(Area_Text(request) + " is already formatted (use -f to format it again)");
      }
      std::cout << "\n!! Discarding the catalogue of " << Area_Text(request) << ", due to '-f' !!"
                << std::endl;
    }
  }
  if (!is_device && path.length < area_end) Extend_Image_File(device, area_end);

  uint8_t sector[kGlobal_Header_Size];
  Encode_Global_Header(kGlobal_Header_Signature, 0, uint32_t(request.size), sector);
  card.Write(kGlobal_Header_Address, sector, kGlobal_Header_Size);
  std::cout << "\nFormatted " << Area_Text(request) << ": " << request.size << " bytes"
            << std::endl;
}
