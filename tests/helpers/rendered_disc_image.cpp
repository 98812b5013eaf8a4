#include "tests/helpers/rendered_disc_image.h"

#include <memory>
#include <utility>

#include "commands/drive_processing.h"
#include "commands/host_drives.h"
#include "commands/host_files.h"
#include "discs/interleave.h"

namespace {

constexpr uint8_t kFree_Byte = quelbrin::kFree_Disc_Byte;

}  // namespace

Rendered_Disc_Image Render_Disc_Image(File_System& files, Disc_Options& options,
                                      const Script_Line& line, const std::string& host_file_name,
                                      uint64_t host_file_size, quelbrin::Disc_Kind kind,
                                      Add_Phase phase) {
  const bool producing = phase == Add_Phase::kExecuting;
  Rendered_Disc_Image result;
  result.host_size = quelbrin::Round_Up_To_Disc_Sector(host_file_size);
  const uint64_t start_size = Disc_Start_Size(options, line, kind, result.host_size);

  // An interleaved image is converted in memory; the drives are then read from
  // the converted image. Otherwise they are read from the host file itself.
  std::vector<uint8_t> start_image;
  if (options.lacing == Lacing::kInterleaved) {
    // The bytes behind the file's end are free space. A file that is no longer
    // the size the caller found would be converted into another image.
    std::vector<uint8_t> interleaved;
    Read_Host_File(files, host_file_name, interleaved);
    if (interleaved.size() != host_file_size) Host_File_Changed(line, host_file_name);
    interleaved.resize(result.host_size, kFree_Byte);
    start_image.assign(start_size, kFree_Byte);
    quelbrin::Deinterleave_Disc(kind, interleaved.data(), static_cast<uint32_t>(interleaved.size()),
                                start_image.data(), static_cast<uint32_t>(start_size));
  }

  result.image_size = start_size;
  const auto unprocessed = [&]() {
    if (producing) result.image = std::move(start_image);
    return result;
  };
  if (start_size == 0) return result;
  if (!options.Processes_Drives() && producing) return unprocessed();

  const quelbrin::File_Contents contents =
      producing ? quelbrin::File_Contents::kLoaded : quelbrin::File_Contents::kLeft_Out;
  quelbrin::Drive_Chain opened = quelbrin::Open_Drive_Chain(kind, start_size, [&](uint32_t offset) {
    if (start_image.empty()) {
      return quelbrin::Open_Drive(kind, files, host_file_name, offset, contents);
    }
    return quelbrin::Open_Drive(kind, start_image.data(), static_cast<uint32_t>(start_image.size()),
                                offset, contents);
  });
  if (opened.error != quelbrin::kDrive_Sound) {
    Warn_Unsound(files, options, line, host_file_name, host_file_size, kind, opened.error);
    return unprocessed();
  }
  if (!options.Processes_Drives()) return unprocessed();
  result.image_size = Process_Drives(opened.drives, options, kind, line);
  if (!producing) return result;

  // Each drive is rendered directly behind the one before; bytes of the start
  // image behind the last drive are not part of the object.
  result.image.resize(result.image_size);
  uint64_t position = 0;
  for (const std::unique_ptr<quelbrin::CFS_Drive>& drive : opened.drives) {
    drive->Get_Image(result.image.data() + position, kFree_Byte);
    position += uint64_t{drive->Get_Size()} * quelbrin::kSector_Bytes;
  }
  return result;
}
