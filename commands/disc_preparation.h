// Preparing a DFS or ADFS disc image for the card.
//
// ADD DFS DISC and ADD ADFS DISC do not always store the host file as it is.
// An interleaved double-sided image is converted to the card's side-after-side
// layout; with the disc options of DO the image's drives are compacted, shrunk
// to what their contents need or blown up to a target size, and the object is
// rebuilt from the processed drives. The jobs lie in their own files:
//
//   discs/disc_format.h         the two formats and the drive factory
//   commands/host_drives.h      the start image, its drives read from the host
//                               file, the warning about an unsound reading
//   commands/drive_processing.h compacting, shrinking, blowing up
//   commands/disc_pieces.h      the object as pieces, and their digest
//
// Processing keeps every file's bytes: only the DFS catalogues, the ADFS maps
// and directories change, and files move. So the object is never assembled in
// memory. It is described as pieces (support/data_piece.h): ranges of the
// host file, the structures rebuilt by the drives (held by the drives kept in
// the result) and runs of 0xE5. The drives are opened without their files'
// contents, so the memory used is bounded by the discs' structures, whatever
// the image's size.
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
#include <memory>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/script_source.h"
#include "card/object_pieces.h"
#include "commands/disc_options.h"
#include "discs/disc_format.h"
#include "discs/drive.h"

// Which of ADD's two calls this is.
enum class Add_Phase { kReading, kExecuting };

// What becomes of an image whose drives do not all open sound: warned about
// (naming another reading of the host file that is sound) and stored as it
// is, or refused.
enum class Unsound_Image { kWarned_And_Stored, kRefused };

struct Disc_Image {
  // The host file's size rounded up to whole disc sectors.
  uint64_t host_size = 0;
  // The size of the object to store, in bytes.
  uint64_t image_size = 0;
  // Where the object's bytes come from: image_size bytes, in order.
  std::vector<Data_Piece> pieces;
  // The pieces' digest (Layout_Digest), the same for both calls as long as
  // the host file lays out the same object.
  uint64_t layout = 0;
  // The processed drives, which own the structures that memory pieces name.
  std::vector<std::unique_ptr<quelbrin::CFS_Drive>> drives;
};

// `host_file_size` is the host file's size as the reading phase found it.
// Fails on the command's line for an interleaved image larger than a
// double-sided disc and for an object too large for the card (beyond
// kLargest_Object_Size). An interleaved image that is processed must still be
// `host_file_size` bytes long, and an executing call must find the drives
// sound; otherwise the host file has changed (Host_File_Changed). Host files
// are reached through `files`; those that cannot be found end the run as
// everywhere else. An unsound image is refused, where `unsound` says so, with
// "it does not read as a sound DFS disc" (ADFS), a failure without the line's
// position. An image that is part of a larger host file (a disc of an MMB
// file) starts at `host_offset` and is `host_file_size` long; it is refused
// when unsound, since the warning's other readings read the whole host file.
Disc_Image Prepare_Disc_Image(File_System& files, Disc_Options& options, const Script_Line& line,
                              const std::string& host_file_name, uint64_t host_file_size,
                              quelbrin::Disc_Kind kind, Add_Phase phase, uint64_t host_offset = 0,
                              Unsound_Image unsound = Unsound_Image::kWarned_And_Stored);

#endif  // COMMANDS_DISC_PREPARATION_H_
