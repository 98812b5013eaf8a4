// Where a new object's bytes come from, and writing them to the card.
//
// ADD and NEW never assemble an object in memory. They describe it as a list
// of pieces (support/data_piece.h), in order: ranges of a host file (a ROM, a
// tape, a disc image's files), blocks of memory (a tape built from a UEF file,
// the structures a disc's drives rebuilt) and runs of one byte (a disc's free
// space). The object is produced from them only while it is written, a chunk
// at a time, straight into the card's write buffer or into one transfer block.
// Every source piece of an object names its host file.
//
// Host files are read here and nowhere else while objects are written. A file
// that has become shorter than its piece says ends the run with "cannot read
// file '<name>'": the commands checked their host files when they read the
// script, and a file that shrank since must not leave stale bytes on the card.
#ifndef CARD_OBJECT_PIECES_H_
#define CARD_OBJECT_PIECES_H_

#include <cstdint>
#include <vector>

#include "card/flash_card.h"
#include "support/data_piece.h"

// The card and the commands name the piece plainly, as they do their own types.
using quelbrin::Data_Piece;

// A host file range at least this long, at the start of an object that
// holds nothing else, is copied by the host (see Write_Pieces).
constexpr uint32_t kHost_Copy_Minimum = 0x10000;

// Writes `data_length` bytes taken from the pieces in order at `address`,
// padded with 0x7A to a whole number of sectors (Flash_Card::Write_Padded).
// Host files are read through the card's file system. Pieces beyond the data
// length are cut or skipped (a skipped host file is not even opened); when
// the pieces end before it, 0x7A bytes fill up. An object stored as its host
// file holds (a ROM, a tape, an unprocessed disc image) has the host copy the
// file's whole sectors to the card where it can (Flash_Card::Copy_From_Host);
// the rest, and every processed disc image, is produced through the process
// as above.
void Write_Pieces(Flash_Card& card, uint32_t address, uint32_t data_length,
                  const std::vector<Data_Piece>& pieces);

#endif  // CARD_OBJECT_PIECES_H_
