#include "commands/disc_image.h"

#include <memory>

#include "base/messages.h"
#include "commands/host_files.h"
#include "commands/object_size.h"
#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_geometry.h"
#include "discs/interleave.h"

namespace {

using quelbrin::CFS_Drive;

constexpr uint64_t kSector = quelbrin::kSector_Bytes;
constexpr uint8_t kFree_Byte = quelbrin::kFree_Disc_Byte;
constexpr size_t kMost_Drives = 4;

// Per format: the size of a double-sided disc (what an interleaved image is
// converted to) and the largest drive that is processed; a drive whose own
// structures state more is left as it is.
struct Disc_Format {
  uint32_t double_sided_size;
  const char* double_sided_text;
  uint64_t largest_drive;
};
constexpr Disc_Format kDFS_Format = {quelbrin::kDFS_Geometry.disc_bytes,
                                     quelbrin::kDFS_Geometry.disc_text,
                                     quelbrin::kDFS_Largest_Drive_Bytes};
constexpr Disc_Format kADFS_Format = {quelbrin::kADFS_Geometry.disc_bytes,
                                      quelbrin::kADFS_Geometry.disc_text,
                                      quelbrin::kADFS_Largest_Drive_Bytes};

uint64_t Round_Up_To_Sector(uint64_t size) {
  return (size + kSector - 1) / kSector * kSector;
}

void Refuse_If_Too_Large(const Script_Line& line, uint64_t size) {
  Check_Object_Size(line, size, "disc image");
}

std::unique_ptr<CFS_Drive> Open_Drive(bool adfs, const std::vector<uint8_t>& image,
                                      const std::string& host_file_name, uint32_t offset,
                                      bool load_data) {
  if (!image.empty()) {
    const uint32_t length = static_cast<uint32_t>(image.size());
    if (adfs)
      return std::make_unique<quelbrin::CADFS_Drive>(image.data(), length, offset, load_data);
    return std::make_unique<quelbrin::CDFS_Drive>(image.data(), length, offset, load_data);
  }
  if (adfs) return std::make_unique<quelbrin::CADFS_Drive>(host_file_name, offset, load_data);
  return std::make_unique<quelbrin::CDFS_Drive>(host_file_name, offset, load_data);
}

void Process_Drive(CFS_Drive& drive, const Disc_Options& options, const Disc_Format& format) {
  const uint64_t size = uint64_t{drive.Get_Size()} * kSector;
  if (size > format.largest_drive) return;
  const bool compact = options.compact || options.shrink;
  if (options.blow_up && options.target_size <= format.largest_drive &&
      size < options.target_size) {
    if (compact) drive.Compact();
    drive.Set_Size(static_cast<uint32_t>(options.target_size / kSector));
    return;
  }
  if (compact) drive.Compact();
  if (options.shrink) drive.Set_Size(0);
}

}  // namespace

Disc_Image Prepare_Disc_Image(Disc_Options& options, const Script_Line& line,
                              const std::string& host_file_name, uint64_t host_file_size, bool adfs,
                              bool producing) {
  const Disc_Format& format = adfs ? kADFS_Format : kDFS_Format;
  Disc_Image result;
  result.host_size = Round_Up_To_Sector(host_file_size);
  uint64_t start_size = result.host_size;

  // An interleaved image is converted in memory; the drives are then read from
  // the converted image. Otherwise they are read from the host file itself.
  std::vector<uint8_t> start_image;
  if (options.interleaved) {
    if (result.host_size > format.double_sided_size) {
      Line_Error(line, std::string("disc file size should not exceed ") + format.double_sided_text);
    }
    // The bytes behind the file's end are free space. A file that is no longer
    // the size the caller found would be converted into another image.
    std::vector<uint8_t> interleaved;
    Read_Host_File(host_file_name, interleaved);
    if (interleaved.size() != host_file_size) Host_File_Changed(line, host_file_name);
    interleaved.resize(result.host_size, kFree_Byte);
    start_image.assign(format.double_sided_size, kFree_Byte);
    quelbrin::Deinterleave_Disc(adfs, interleaved.data(), static_cast<uint32_t>(interleaved.size()),
                                start_image.data(), format.double_sided_size);
    start_size = format.double_sided_size;
  } else {
    Refuse_If_Too_Large(line, start_size);
  }

  result.image_size = start_size;
  const auto unprocessed = [&]() {
    if (producing) result.image = std::move(start_image);
    return result;
  };
  if (!options.compact && !options.shrink && !options.blow_up) return unprocessed();
  if (start_size == 0) return result;

  std::vector<std::unique_ptr<CFS_Drive>> drives;
  for (uint64_t offset = 0; offset < start_size && drives.size() < kMost_Drives;) {
    drives.push_back(
        Open_Drive(adfs, start_image, host_file_name, static_cast<uint32_t>(offset), producing));
    const quelbrin::Drive_Error error = drives.back()->Check();
    if (error != quelbrin::kDrive_Sound) {
      drives.clear();
      options.compact = options.shrink = options.blow_up = false;
      Line_Warning(line, "drive processing ignored due to drive error '" +
                             quelbrin::Drive_Error_Text(error) + "'");
      return unprocessed();
    }
    offset += uint64_t{drives.back()->Get_Size()} * kSector;
  }

  // Sizes are summed in 64 bits: an opened drive is held to no maximum, and an
  // ADFS map can state almost 4 GiB in a file of a few sectors.
  uint64_t image_size = 0;
  for (const std::unique_ptr<CFS_Drive>& drive : drives) {
    Process_Drive(*drive, options, format);
    image_size += uint64_t{drive->Get_Size()} * kSector;
  }
  Refuse_If_Too_Large(line, image_size);
  result.image_size = image_size;
  if (!producing) return result;

  // Each drive is rendered directly behind the one before; bytes of the start
  // image behind the last drive are not part of the object.
  result.image.resize(image_size);
  uint64_t position = 0;
  for (const std::unique_ptr<CFS_Drive>& drive : drives) {
    drive->Get_Image(result.image.data() + position, kFree_Byte);
    position += uint64_t{drive->Get_Size()} * kSector;
  }
  return result;
}
