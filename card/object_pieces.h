// Where a new object's bytes come from, and writing them to the card.
//
// ADD and NEW never assemble an object in memory. They describe it as a list
// of pieces, in order: ranges of a host file (a ROM, a tape, a disc image's
// files), blocks of memory (a tape built from a UEF file, the structures a
// disc's drives rebuilt) and runs of one byte (a disc's free space). The
// object is produced from them only while it is written, a chunk at a time,
// straight into the card's write buffer or into one transfer block.
//
// Host files are read here and nowhere else while objects are written. A file
// that has become shorter than its piece says ends the run with "cannot read
// file '<name>'": the commands checked their host files when they read the
// script, and a file that shrank since must not leave stale bytes on the card.
#ifndef CARD_OBJECT_PIECES_H_
#define CARD_OBJECT_PIECES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "card/flash_card.h"

enum Piece_Kind : int32_t { kPiece_Host_File = 0, kPiece_Memory = 1, kPiece_Fill = 2 };

// One element of a piece list: where a stretch of an object's bytes comes
// from. The memory block belongs to the caller and must hold `length` bytes.
struct Data_Piece {
  Piece_Kind kind = kPiece_Fill;
  uint32_t length = 0;
  uint32_t host_file_offset = 0;
  std::string host_file_name;
  const uint8_t* memory = nullptr;
  uint8_t fill_byte = 0;

  static Data_Piece Host_File(const std::string& name, uint32_t offset, uint32_t length);
  static Data_Piece Memory(const uint8_t* memory, uint32_t length);
  static Data_Piece Fill(uint8_t byte, uint32_t length);
};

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
