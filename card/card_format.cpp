#include "card/card_format.h"

#include <iostream>
#include <memory>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "card/card_header.h"
#include "card/flash_card.h"

namespace {

// What the card's path is on the host. `length` is an image file's length, or
// a block device's size (0 when it cannot be told).
struct Card_Path {
  bool image_file = true;
  bool block_device = false;
  uint64_t length = 0;
};

[[noreturn]] void Cannot_Access(const std::string& device) {
  Fatal_Error("cannot access flash card at '" + device + "'");
}

// The host side of formatting, kept together: looks at the path, creates a
// missing image file (empty: it grows to the end of the area later) and asks
// a block device for its size. A directory, or a file or device that cannot
// be opened for writing, cannot be accessed.
Card_Path Inspect_Card_Path(const std::string& device) {
  File_System& files = Active_File_System();
  Card_Path path;
  std::unique_ptr<File> file;
  const Path_Kind kind = files.Get_Status(device).kind;
  if (kind == Path_Kind::kDirectory) Cannot_Access(device);
  const Open_Mode mode =
      kind == Path_Kind::kMissing ? Open_Mode::kCreate_Write : Open_Mode::kRead_Write;
  if (!files.Open(device, mode, &file).Ok()) Cannot_Access(device);
  Path_Status status;
  if (!file->Get_Status(&status).Ok()) Cannot_Access(device);
  path.image_file = status.kind == Path_Kind::kRegular;
  path.block_device = status.kind == Path_Kind::kBlock_Device;
  if (path.image_file || path.block_device) path.length = status.size;
  return path;
}

// Extends an image file to `length` bytes by writing its last byte, which
// leaves a hole before it where the file system allows.
void Extend_Image_File(const std::string& device, uint64_t length) {
  std::unique_ptr<File> file;
  const uint8_t zero = 0;
  if (!Active_File_System().Open(device, Open_Mode::kRead_Write, &file).Ok() ||
      !file->Write_At(length - 1, &zero, 1).Ok() || !file->Close().Ok()) {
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
  // Held from before the header is looked at until the area is formatted: a
  // run of Varnok on the card meanwhile would write into an area being wiped.
  const std::unique_ptr<File_Lock> lock = Lock_Card_Device(device);
  const bool is_device = !path.image_file;
  if (path.block_device && path.length != 0 && path.length < area_end) {
    Fatal_Error("the device '" + device + "' holds " + std::to_string(path.length) +
                " bytes, too few for " + Area_Text(request) + " of " +
                std::to_string(request.size) + " bytes");
  }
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
