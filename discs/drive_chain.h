// Where the drives of a stored DFS or ADFS disc lie.
//
// A disc object holds up to four drives one behind the other: the sides of a
// double-sided floppy, or discs that ADD rebuilt from processed drives, each
// directly behind the one before. One layout breaks that rule: a double-sided
// image converted from an interleaved file keeps each side at its place in an
// 80-track layout, so when the first side is a 40-track disc its second side
// begins at the side boundary, not where the first side's catalogue ends:
//
//   offset   0          first side (e.g. 400 sectors: 40 tracks)
//            side end   0xE5 up to the side boundary (or whatever the file held)
//            side bytes second side
//
// The same holds for a 40-track disc kept in one 80-track side (a 200K
// single-sided image): behind its 400 sectors lies free space, no drive.
//
// Open_Drive_Chain walks the drives as every reader of a disc object must:
// each drive right behind the one before. In an object of whole sides (200K
// or 400K for DFS), when no drive opens sound behind a drive that began at a
// side's start and ended inside it, the rest of that side is free space: the
// next drive is the next side's, and after the last side the chain ends. Any
// chain that opened sound before still opens the same way.
#ifndef DISCS_DRIVE_CHAIN_H_
#define DISCS_DRIVE_CHAIN_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "discs/disc_format.h"
#include "discs/drive.h"

namespace quelbrin {

// A disc object holds at most this many drives.
constexpr size_t kMost_Drives = 4;

struct Drive_Chain {
  // kDrive_Sound, or the error of the last drive, which failed its check.
  Drive_Error error = kDrive_Sound;
  // The drives in order; after an error the failing one is the last.
  std::vector<std::unique_ptr<CFS_Drive>> drives;
  // Where each drive's sector 0 lies in the object.
  std::vector<uint64_t> offsets;
};

// Opens and checks the drives of an object of `kind` and `length` bytes;
// `open` opens the drive whose sector 0 lies at a given offset (Open_Drive,
// disc_format.h). A sound drive of no sectors ends the chain.
Drive_Chain Open_Drive_Chain(Disc_Kind kind, uint64_t length,
                             const std::function<std::unique_ptr<CFS_Drive>(uint32_t)>& open);
// The chain of the `length` bytes of `file`, each drive opened by Open_Drive.
Drive_Chain Open_Drive_Chain(Disc_Kind kind, File& file, uint64_t length, File_Contents contents);

}  // namespace quelbrin

#endif  // DISCS_DRIVE_CHAIN_H_
