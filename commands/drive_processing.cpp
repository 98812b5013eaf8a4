#include "commands/drive_processing.h"

#include "commands/host_drives.h"

namespace {

constexpr uint64_t kSector = quelbrin::kSector_Bytes;

void Process_Drive(quelbrin::CFS_Drive& drive, const Disc_Options& options,
                   uint64_t largest_drive) {
  const uint64_t size = uint64_t{drive.Get_Size()} * kSector;
  if (size > largest_drive) return;
  const bool compact = options.compact || options.shrink;
  if (options.blow_up && options.target_size <= largest_drive && size < options.target_size) {
    if (compact) drive.Compact();
    drive.Set_Size(static_cast<uint32_t>(options.target_size / kSector));
    return;
  }
  if (compact) drive.Compact();
  if (options.shrink) drive.Set_Size(0);
}

}  // namespace

// Sizes are summed in 64 bits: an opened drive is held to no maximum, and an
// ADFS map can state almost 4 GiB in a file of a few sectors.
uint64_t Process_Drives(const std::vector<std::unique_ptr<quelbrin::CFS_Drive>>& drives,
                        const Disc_Options& options, quelbrin::Disc_Kind kind,
                        const Script_Line& line) {
  uint64_t image_size = 0;
  for (const std::unique_ptr<quelbrin::CFS_Drive>& drive : drives) {
    Process_Drive(*drive, options, quelbrin::Format_Of(kind).largest_drive);
    image_size += uint64_t{drive->Get_Size()} * kSector;
  }
  Check_Disc_Image_Size(line, image_size);
  return image_size;
}
