/*
 * Turns a disc image into an ordered list of pieces and condenses such a list into a digest. Plain
 * ranges of the start image and the layouts of processed drives end in the same joining step,
 * Append. A drive's source pieces are sent back through Add_Start_Image_Pieces, so lacing and the
 * end of the host file are dealt with in one place.
 */
#include "commands/disc_pieces.h"

#include <algorithm>

#include "discs/interleaved_image.h"

using quelbrin::kPiece_Fill;
using quelbrin::kPiece_Source;

namespace {

// Every length and offset is below kLargest_Object_Size, checked before.
void Append(Data_Piece piece, std::vector<Data_Piece>& pieces) {
  if (!pieces.empty() && pieces.back().Continued_By(piece)) {
    pieces.back().length += piece.length;
  } else {
    pieces.push_back(std::move(piece));
  }
}

}  // namespace

void Add_Start_Image_Pieces(const Start_Image& start, uint64_t position, uint64_t length,
                            std::vector<Data_Piece>& pieces) {
  const auto add = [&](uint64_t file_position, uint64_t count) {
    if (file_position == quelbrin::kBeyond_File) {
      Append(Data_Piece::Fill(quelbrin::kFree_Disc_Byte, count), pieces);
    } else {
      // The image's own offset is added only here; until then positions count from the image's
      // start, as host_file_size does.
      Append(Data_Piece::Host_File(start.host_file_name, start.host_offset + file_position, count),
             pieces);
    }
  };
  if (start.lacing == Lacing::kInterleaved) {
    quelbrin::Visit_Interleaved_Runs(start.kind, start.host_file_size, position, length, add);
    return;
  }
  // With a 1000-byte file, position 600 and length 424 give 400 bytes held and 24 of fill. A
  // position at or past the end must give 0, since the unsigned subtraction would wrap.
  const uint64_t held =
      position < start.host_file_size ? std::min(length, start.host_file_size - position) : 0;
  if (held != 0) add(position, held);
  if (held != length) add(quelbrin::kBeyond_File, length - held);
}

void Add_Drive_Pieces(const Start_Image& start, const quelbrin::Drive_Chain& drives,
                      std::vector<Data_Piece>& pieces) {
  for (size_t i = 0; i < drives.drives.size(); ++i) {
    for (Data_Piece& piece : drives.drives[i]->Get_Layout(quelbrin::kFree_Disc_Byte)) {
      if (piece.kind == kPiece_Source) {
        // A drive counts its source offsets from its own start; offsets[i] turns them into
        // positions in the start image.
        Add_Start_Image_Pieces(start, drives.offsets[i] + piece.source_offset, piece.length,
                               pieces);
      } else {
        Append(std::move(piece), pieces);
      }
    }
  }
}

// FNV-1a's step over whole 64-bit values, each product folded so that its
// high bits reach the low ones.
uint64_t Layout_Digest(const std::vector<Data_Piece>& pieces) {
  uint64_t digest = 0xCBF29CE484222325;
  const auto mix = [&](uint64_t value) {
    digest = (digest ^ value) * 0x100000001B3;
    digest ^= digest >> 32;
  };
  for (const Data_Piece& piece : pieces) {
    mix(static_cast<uint64_t>(piece.kind));
    mix(piece.length);
    // Fields that a kind does not use count as 0, so a memory piece adds only its kind and length.
    mix(piece.kind == kPiece_Source ? piece.source_offset : 0);
    mix(piece.kind == kPiece_Fill ? piece.fill_byte : 0);
  }
  return digest;
}
