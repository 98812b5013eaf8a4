// The pieces ADD writes a disc image from, and the digest that tells whether
// two preparations lay out the same object.
//
// An unprocessed image is its start image (commands/host_drives.h): the host
// file, or the tracks of an interleaved one, one piece per track, since a
// stretch of the side-after-side disc lies in several places of the
// interleaved file; bytes the file does not hold are free space, 0xE5. A
// processed image is its drives one behind the other, each laid out by the
// drive (CFS_Drive::Get_Layout): the structures it rebuilt as memory pieces,
// which the drive owns, its files' bytes from their places in the start
// image, and fill.
//
// A piece joins the one before where it continues it: the next bytes of the
// host file, or the same fill byte. Memory pieces are never joined, so that
// the pieces -- and the digest -- do not depend on where the drives' blocks
// happen to lie in memory.
#ifndef COMMANDS_DISC_PIECES_H_
#define COMMANDS_DISC_PIECES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "card/object_pieces.h"
#include "commands/disc_options.h"
#include "discs/disc_format.h"
#include "discs/drive_chain.h"

// The image ADD starts from, side after side.
struct Start_Image {
  const std::string& host_file_name;
  uint64_t host_file_size;
  quelbrin::Disc_Kind kind;
  Lacing lacing;
  uint64_t host_offset = 0;  // where the image starts in the host file
};

// Appends the pieces of the start image's `length` bytes from `position` on.
void Add_Start_Image_Pieces(const Start_Image& start, uint64_t position, uint64_t length,
                            std::vector<Data_Piece>& pieces);

// Appends the pieces of each drive of `drives`, read from `start`, rendered
// behind the one before.
void Add_Drive_Pieces(const Start_Image& start, const quelbrin::Drive_Chain& drives,
                      std::vector<Data_Piece>& pieces);

// A digest of the pieces -- their kinds, lengths, host file offsets and fill
// bytes, not the bytes of the structures -- that is the same for two lists as
// long as they lay out the same object from the same host file. It is only
// ever compared within one run.
uint64_t Layout_Digest(const std::vector<Data_Piece>& pieces);

#endif  // COMMANDS_DISC_PIECES_H_
