#include "card/card_format.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "base/replacing_file.h"
#include "card/card_header.h"
#include "card/card_probe.h"
#include "card/flash_card.h"

namespace {

// What the card's path is on the host: an existing image file or device, open
// for reading and writing. `length` is an image file's length, or a block
// device's size (0 when it cannot be told).
struct Card_Path {
  std::unique_ptr<File> file;
  bool image_file = true;
  bool block_device = false;
  uint64_t length = 0;
};

[[noreturn]] void Cannot_Extend(const std::string& device, uint64_t length) {
  Fatal_Error("cannot extend the image file " + Quoted_Name(device) + " to " +
              std::to_string(length) + " bytes");
}

[[noreturn]] void Cannot_Write_Header() {
  Card_Failure("failed to write to flash card", kGlobal_Header_Address, kGlobal_Header_Size);
}

// Opens an existing card for writing (refused before anything else is looked
// at) and asks a block device for its size.
Card_Path Open_Card_Path(File_System& files, const std::string& device) {
  Card_Path path;
  path.file = Open_Card_Device(files, device, Open_Mode::kRead_Write);
  Path_Status status;
  const Io_Status known = path.file->Get_Status(&status);
  if (!known.Ok()) Cannot_Access_Card(device, known.error);
  path.image_file = status.kind == Path_Kind::kRegular;
  path.block_device = status.kind == Path_Kind::kBlock_Device;
  if (path.image_file || path.block_device) path.length = status.size;
  return path;
}

// A new image file is made whole under a temporary name and renamed into
// place once formatted, so that a failure (a full disk, a file size limit)
// leaves no image, neither empty nor short. It is as long as the end of the
// area: its last byte is written, which leaves a hole before it where the
// file system allows.
void Format_New_Image(File_System& files, const std::string& device, uint64_t area_offset,
                      uint64_t area_end, const uint8_t* header) {
  Replacing_File image(files, device);
  const Io_Status opened = image.Open();
  if (!opened.Ok()) Cannot_Access_Card(device, opened.error);
  const uint8_t zero = 0;
  if (!image.Write_At(area_end - 1, &zero, 1).Ok()) Cannot_Extend(device, area_end);
  if (!image.Write_At(area_offset + kGlobal_Header_Address, header, kGlobal_Header_Size).Ok() ||
      !image.Commit().Ok()) {
    Cannot_Write_Header();
  }
  // The new name is stable only once its directory is; an image whose name
  // may not survive is taken away again, as one that could not be written.
  Replacing_File_Batch names;
  names.Note_Committed(image);
  std::string unsynced;
  if (!names.Sync_Names(&unsynced).Ok()) {
    static_cast<void>(files.Remove(device));
    Cannot_Write_Header();
  }
}

// Whether an existing image file holds the global header of any of its
// areas: a file that holds none is no card (a disc image, a document named
// by a slip), and is only formatted on request.
bool Holds_A_Card(File& file, uint64_t length) {
  for (uint64_t offset = kGlobal_Header_Address; offset + kGlobal_Header_Size <= length;
       offset += kArea_Span) {
    uint8_t sector[kGlobal_Header_Size];
    size_t count = 0;
    if (file.Read_At(offset, sector, kGlobal_Header_Size, &count).Ok() &&
        count == kGlobal_Header_Size && Has_Global_Header_Signature(sector)) {
      return true;
    }
  }
  return false;
}

// Writes the header into an existing card, extending an image file that is
// too short for the area first. An image that cannot be extended, or whose
// header cannot be written, is cut back to its old length before the failure
// is raised, so that it is left as it was.
void Write_Header(const std::string& device, Card_Path& path, uint64_t area_offset,
                  uint64_t area_end, const uint8_t* header) {
  File& file = *path.file;
  const bool extending = path.image_file && path.length < area_end;
  const auto restore = [&] {
    if (extending) static_cast<void>(file.Truncate(path.length));
  };
  const uint8_t zero = 0;
  if (extending && !file.Write_At(area_end - 1, &zero, 1).Ok()) {
    restore();
    Cannot_Extend(device, area_end);
  }
  Io_Status written =
      file.Write_At(area_offset + kGlobal_Header_Address, header, kGlobal_Header_Size);
  if (written.Ok()) written = file.Sync();
  if (!written.Ok()) {
    restore();
    Cannot_Write_Header();
  }
  if (!file.Close().Ok()) Cannot_Write_Header();
}

std::string Area_Text(const Format_Request& request) {
  return "area " + std::to_string(request.area) + " of " + Quoted_Name(request.device);
}

// The size of an area that reaches as far as the card does, in whole
// kilobytes as -s gives it; refused where the card does not tell.
uint64_t Told_Size(const Format_Request& request, const Card_Path& path, uint64_t area_offset) {
  const uint64_t reach = path.length > area_offset ? path.length - area_offset : 0;
  const uint64_t size = std::min(reach, kMaximum_Area_Size) / 1024 * 1024;
  if (size < kMinimum_Area_Size) {
    Fatal_Error(Quoted_Name(request.device) + " does not tell the size of " + Area_Text(request) +
                ": please specify the -s option");
  }
  return size;
}

// Probes the room of the area that holds data (card/card_probe.h) and
// refuses to format past it.
void Probe(const Format_Request& request, Flash_Card& card, uint64_t size) {
  const uint64_t holding = Probe_Area(card, size);
  if (holding < size) {
    Fatal_Error(Area_Text(request) + " holds data only in its first " + std::to_string(holding) +
                    " bytes, not in all " + std::to_string(size),
                "the card may be failing, or counterfeit (holding less than it\n"
                "reports): format no more than -s" +
                    std::to_string(holding / 1024) + "K of it");
  }
  std::cout << "\nProbed " << Area_Text(request) << ": all " << size << " bytes hold data"
            << std::endl;
}

}  // namespace

void Format_Area(File_System& files, const Format_Request& given) {
  Format_Request request = given;
  const std::string& device = request.device;
  const uint64_t area_offset = Area_Offset(request.area);

  const Path_Kind kind = files.Get_Status(device).kind;
  if (kind == Path_Kind::kDirectory) Cannot_Access_Card(device, EISDIR);
  if (kind == Path_Kind::kMissing) {
    if (request.probe) {
      Fatal_Error("there is no card at " + Quoted_Name(device) + " to probe");
    }
    uint8_t header[kGlobal_Header_Size];
    Encode_Global_Header(kGlobal_Header_Signature, 0, uint32_t(request.size), header);
    Format_New_Image(files, device, area_offset, area_offset + request.size, header);
  } else {
    Card_Path path = Open_Card_Path(files, device);
    // Held from before the header is looked at until the area is formatted:
    // a run of Varnok on the card meanwhile would write into an area being
    // wiped.
    const std::unique_ptr<File_Lock> lock = Lock_Card_Device(files, device);
    if (request.size == 0) request.size = Told_Size(request, path, area_offset);
    const uint64_t area_end = area_offset + request.size;
    uint8_t header[kGlobal_Header_Size];
    Encode_Global_Header(kGlobal_Header_Signature, 0, uint32_t(request.size), header);
    const bool is_device = !path.image_file;
    if (path.block_device && path.length != 0 && path.length < area_end) {
      Fatal_Error("the device " + Quoted_Name(device) + " holds " + std::to_string(path.length) +
                  " bytes, too few for " + Area_Text(request) + " of " +
                  std::to_string(request.size) + " bytes");
    }
    if (path.image_file && path.length > 0 && !request.force &&
        !Holds_A_Card(*path.file, path.length)) {
      Fatal_Error(Quoted_Name(device) + " is a file of " + std::to_string(path.length) +
                      " bytes that holds no flash card",
                  "formatting would overwrite its start; check the name given with -d, or add -f "
                  "to format it all the same\n"
                  "if it is a damaged card, run varnok with --rescue instead");
    }
    if (path.image_file && path.length > 0 && path.length < area_end && !request.force) {
      Fatal_Error(Quoted_Name(device) + " is a file of " + std::to_string(path.length) +
                      " bytes, too short for " + Area_Text(request) + " of " +
                      std::to_string(request.size) + " bytes",
                  "formatting would extend the file; check the size given with -s, or add -f to "
                  "extend it");
    }
    Flash_Card card(files, device, 0, area_offset);
    // An image file that ends before the area's header sector has no header
    // to look at; a device is always asked.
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
    if (request.probe) Probe(request, card, request.size);
    Write_Header(device, path, area_offset, area_end, header);
  }
  std::cout << "\nFormatted " << Area_Text(request) << ": " << request.size << " bytes"
            << std::endl;
}
