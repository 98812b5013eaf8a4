#include "support/data_piece.h"

namespace quelbrin {

namespace {

Data_Piece Piece_Of(Piece_Kind kind, uint64_t length) {
  Data_Piece piece;
  piece.kind = kind;
  piece.length = length;
  return piece;
}

}  // namespace

Data_Piece Data_Piece::Source(uint64_t offset, uint64_t length) {
  Data_Piece piece = Piece_Of(kPiece_Source, length);
  piece.source_offset = offset;
  return piece;
}

Data_Piece Data_Piece::Host_File(const std::string& name, uint64_t offset, uint64_t length) {
  Data_Piece piece = Source(offset, length);
  piece.host_file_name = name;
  return piece;
}

Data_Piece Data_Piece::Memory(const uint8_t* memory, uint64_t length) {
  Data_Piece piece = Piece_Of(kPiece_Memory, length);
  piece.memory = memory;
  return piece;
}

Data_Piece Data_Piece::Fill(uint8_t byte, uint64_t length) {
  Data_Piece piece = Piece_Of(kPiece_Fill, length);
  piece.fill_byte = byte;
  return piece;
}

Data_Piece Data_Piece::Without_First(uint64_t count) const {
  Data_Piece rest = *this;
  rest.length -= count;
  if (kind == kPiece_Source) rest.source_offset += count;
  if (kind == kPiece_Memory) rest.memory += count;
  return rest;
}

bool Data_Piece::Continued_By(const Data_Piece& next) const {
  if (kind != next.kind) return false;
  switch (kind) {
    case kPiece_Source:
      return host_file_name == next.host_file_name && source_offset + length == next.source_offset;
    case kPiece_Memory:
      // Never: two buffers that happen to lie side by side would join or not
      // as the allocator placed them, and the layout and its digest would
      // differ between two openings of the same disc.
      return false;
    case kPiece_Fill:
      return fill_byte == next.fill_byte;
  }
  return false;
}

}  // namespace quelbrin
