// Where a run of bytes comes from, without the bytes.
//
// Two things are described this way rather than assembled in memory: the
// image a disc drive renders (discs/drive.h, Get_Layout), whose bytes are
// mostly file contents that lie unchanged in the image the drive was read
// from, and a new object on the card (card/object_pieces.h), produced only
// while it is written. Both are a list of pieces, in order, each one of three
// kinds:
//
//   Kind           Stands for                            Fields
//   kPiece_Source  `length` bytes of a source, from      source_offset; host_file_name: the host
//                  byte `source_offset` on               file, or empty for the source a drive
//                                                        was opened from (a drive's layout)
//   kPiece_Memory  `length` bytes at `memory`            memory: owned by whoever made the
//                                                        piece (a drive's part, a command)
//   kPiece_Fill    `length` times one byte               fill_byte
//
// Lengths and offsets are 64-bit: a drive's layout is counted in 64 bits, as
// everything derived from values read off a disc is. A card object is below
// 4 GiB, so its pieces' lengths and offsets fit 32 bits.
#ifndef SUPPORT_DATA_PIECE_H_
#define SUPPORT_DATA_PIECE_H_

#include <cstdint>
#include <string>

namespace quelbrin {

enum Piece_Kind : int32_t { kPiece_Source = 0, kPiece_Memory = 1, kPiece_Fill = 2 };

struct Data_Piece {
  Piece_Kind kind = kPiece_Fill;
  uint64_t length = 0;
  uint64_t source_offset = 0;
  std::string host_file_name;
  const uint8_t* memory = nullptr;
  uint8_t fill_byte = 0;

  // Bytes of the source a drive was opened from, counted from its sector 0.
  static Data_Piece Source(uint64_t offset, uint64_t length);
  static Data_Piece Host_File(const std::string& name, uint64_t offset, uint64_t length);
  static Data_Piece Memory(const uint8_t* memory, uint64_t length);
  static Data_Piece Fill(uint8_t byte, uint64_t length);

  // The piece without its first `count` bytes; `count` is at most the length.
  Data_Piece Without_First(uint64_t count) const;
  // Whether `next` holds the bytes that follow this piece's: the next bytes of
  // the same source, or the same fill byte. Memory pieces never join: where
  // two buffers lie is the allocator's choice, not the disc's.
  bool Continued_By(const Data_Piece& next) const;
};

}  // namespace quelbrin

#endif  // SUPPORT_DATA_PIECE_H_
