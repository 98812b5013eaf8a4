// Compacting, shrinking and blowing up the drives of a disc image, as the
// disc options of DO ask.
//
// Each drive is processed on its own:
//   - a drive larger than its format's largest processed drive
//     (discs/disc_format.h) is left as it is;
//   - BLOWUP to a target within that largest size and above the drive's own
//     size compacts the drive first if COMPACT or SHRINK is set, then blows it
//     up to the target; SHRINK does not act then;
//   - otherwise COMPACT (and SHRINK, which needs it) compacts the drive, and
//     SHRINK shrinks it to what its contents need.
// Only the catalogues, maps and directories change, and files move: every
// file keeps its bytes.
#ifndef COMMANDS_DRIVE_PROCESSING_H_
#define COMMANDS_DRIVE_PROCESSING_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "base/script_source.h"
#include "commands/disc_options.h"
#include "discs/disc_format.h"
#include "discs/drive.h"

// Processes every drive (all sound) and returns the size of the object they
// make one behind the other; fails on the line for an object too large for
// the card.
uint64_t Process_Drives(const std::vector<std::unique_ptr<quelbrin::CFS_Drive>>& drives,
                        const Disc_Options& options, quelbrin::Disc_Kind kind,
                        const Script_Line& line);

#endif  // COMMANDS_DRIVE_PROCESSING_H_
