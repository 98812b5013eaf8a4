#include "discs/drive_chain.h"

namespace quelbrin {

namespace {

// Whether an object of `length` bytes is laid out as whole sides: one side,
// or a double-sided disc side after side.
bool Whole_Sides(uint64_t length, uint64_t side_bytes) {
  return length == side_bytes || length == 2 * side_bytes;
}

}  // namespace

Drive_Chain Open_Drive_Chain(Disc_Kind kind, uint64_t length,
                             const std::function<std::unique_ptr<CFS_Drive>(uint32_t)>& open) {
  const uint64_t side_bytes = Format_Of(kind).geometry.side_bytes;
  Drive_Chain chain;
  for (uint64_t offset = 0; offset < length && chain.drives.size() < kMost_Drives;) {
    std::unique_ptr<CFS_Drive> drive = open(static_cast<uint32_t>(offset));
    Drive_Error error = drive->Check();
    // Behind a drive that began at a side's start and ends inside that side
    // lies the rest of the side: when no drive opens there, it is free space,
    // and the next drive is the next side's.
    const bool rest_of_side = !chain.drives.empty() && chain.offsets.back() % side_bytes == 0 &&
                              offset / side_bytes == chain.offsets.back() / side_bytes &&
                              Whole_Sides(length, side_bytes);
    if (error != kDrive_Sound && rest_of_side) {
      const uint64_t next_side = (offset / side_bytes + 1) * side_bytes;
      if (next_side >= length) break;
      std::unique_ptr<CFS_Drive> second_side = open(static_cast<uint32_t>(next_side));
      if (second_side->Check() == kDrive_Sound) {
        drive = std::move(second_side);
        offset = next_side;
        error = kDrive_Sound;
      }
    }
    chain.drives.push_back(std::move(drive));
    chain.offsets.push_back(offset);
    if (error != kDrive_Sound) {
      chain.error = error;
      break;
    }
    if (chain.drives.back()->Get_Size() == 0) break;
    offset += uint64_t{chain.drives.back()->Get_Size()} * kSector_Bytes;
  }
  return chain;
}

Drive_Chain Open_Drive_Chain(Disc_Kind kind, File& file, uint64_t length, File_Contents contents) {
  return Open_Drive_Chain(kind, length, [&](uint32_t offset) {
    return Open_Drive(kind, file, length, offset, contents);
  });
}

}  // namespace quelbrin
