// Preparing a DFS or ADFS disc image for the card.
//
// ADD DFS DISC and ADD ADFS DISC do not always store the host file as it is.
// An interleaved double-sided image is converted to the card's side-after-side
// layout; with the disc options of DO the image's drives are compacted, shrunk
// to what their contents need or blown up to a target size, and the object is
// rebuilt from the processed drives.
//
// Processing keeps every file's bytes: only the DFS catalogues, the ADFS maps
// and directories change, and files move. So the object is never assembled in
// memory. It is described as pieces (card/object_pieces.h): ranges of
// the host file (a file's contents; for an interleaved image one range per
// track, since a stretch of the side-after-side disc lies in several places of
// the interleaved file), the structures rebuilt by the drives (held by the
// drives kept in the result) and runs of 0xE5 (free space, the tail of a
// file's last sector, bytes the host file does not hold). The drives are
// opened without their files' contents, so the memory used is bounded by the
// discs' structures, whatever the image's size.
//
// ADD calls Prepare_Disc_Image twice with the same options: while its line is
// read, to learn the entry's size, and while it executes, to obtain the pieces
// to write. Both calls open the drives afresh and take the same decisions, so
// the object written is the object placed -- as long as the host file has not
// changed in between, which the caller checks by the size and the layout.
//
// An image whose drives are not sound is stored unprocessed: the reading call
// warns once and clears compact, shrink and blow up in the command's options,
// so that the executing call stores the same unprocessed image without
// opening its drives again. The executing call opens drives only when all of
// them were sound while the line was read; one that is not sound now means
// that the host file has changed.
#ifndef COMMANDS_DISC_PREPARATION_H_
#define COMMANDS_DISC_PREPARATION_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/script_source.h"
#include "card/object_pieces.h"
#include "commands/disc_options.h"
#include "discs/drive.h"
#include "discs/drive_chain.h"

struct Disc_Image {
  // The host file's size rounded up to a multiple of 256.
  uint64_t host_size = 0;
  // The size of the object to store, in bytes.
  uint64_t image_size = 0;
  // Where the object's bytes come from: image_size bytes, in order. A piece
  // joins its neighbour where it continues it.
  std::vector<Data_Piece> pieces;
  // A digest of the pieces -- their kinds, lengths, host file offsets and fill
  // bytes, not the bytes of the structures -- that is the same for both calls
  // as long as the host file lays out the same object.
  uint64_t layout = 0;
  // The processed drives, which own the structures that memory pieces name.
  std::vector<std::unique_ptr<quelbrin::CFS_Drive>> drives;
};

// `host_file_size` is the host file's size as the reading phase found it;
// `executing` marks ADD's second call. Fails on the command's line for an
// interleaved image larger than a double-sided disc and for an object too
// large for the card (beyond kLargest_Object_Size). An interleaved image that
// is processed must still be `host_file_size` bytes long, and an executing
// call must find the drives sound; otherwise the host file has changed
// (Host_File_Changed). Host files that cannot be found end the run as
// everywhere else.
Disc_Image Prepare_Disc_Image(File_System& files, Disc_Options& options, const Script_Line& line,
                              const std::string& host_file_name, uint64_t host_file_size, bool adfs,
                              bool executing);

// The steps of Prepare_Disc_Image that the reference renderer of the tests
// (tests/helpers/rendered_disc_image.h) takes as well: it makes the object
// its own way, whole in memory, but must size, open, warn, process and refuse
// exactly as ADD does.

// The size of the image ADD starts from, side after side, for a host file of
// `host_size` bytes rounded up to whole sectors: that size, or a whole
// double-sided disc for an interleaved file (which must not hold more). Fails
// on the line for a size that cannot be stored.
uint64_t Disc_Start_Size(const Disc_Options& options, const Script_Line& line, bool adfs,
                         uint64_t host_size);
// Whether the options ask for the drives to be processed at all.
bool Processing(const Disc_Options& options);

// Whether the host file, read as a DFS or ADFS disc (`adfs`) with the given
// lacing, opens sound in every drive: what the warnings above and ADD FOLDER
// choose a reading by. An empty file, or one too large for the reading,
// does not.
bool Reads_Sound(File_System& files, const std::string& host_file_name, uint64_t host_file_size,
                 bool adfs, bool interleaved);

// The drives of the start image, structures only; none after an error.
using Opened_Drives = quelbrin::Drive_Chain;

// Opens and checks the drives that lie one behind the other in the start
// image (discs/drive_chain.h); `open` opens the one at a given offset.
Opened_Drives Open_Drives(
    bool adfs, uint64_t start_size,
    const std::function<std::unique_ptr<quelbrin::CFS_Drive>(uint32_t)>& open);
// Warns about an image whose drives do not all open sound, and gives up any
// processing: such an image is stored as it is.
void Warn_Unsound(File_System& files, Disc_Options& options, const Script_Line& line,
                  const std::string& host_file_name, uint64_t host_file_size, bool adfs,
                  quelbrin::Drive_Error error);
// Processes every drive and returns the size of the object they make one
// behind the other; fails on the line for an object too large for the card.
uint64_t Process_Drives(const std::vector<std::unique_ptr<quelbrin::CFS_Drive>>& drives,
                        const Disc_Options& options, bool adfs, const Script_Line& line);

#endif  // COMMANDS_DISC_PREPARATION_H_
