#include "card/object_pieces.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"

Data_Piece Data_Piece::Host_File(const std::string& name, uint32_t offset, uint32_t length) {
  Data_Piece piece;
  piece.kind = kPiece_Host_File;
  piece.length = length;
  piece.host_file_offset = offset;
  piece.host_file_name = name;
  return piece;
}

Data_Piece Data_Piece::Memory(const uint8_t* memory, uint32_t length) {
  Data_Piece piece;
  piece.kind = kPiece_Memory;
  piece.length = length;
  piece.memory = memory;
  return piece;
}

Data_Piece Data_Piece::Fill(uint8_t byte, uint32_t length) {
  Data_Piece piece;
  piece.kind = kPiece_Fill;
  piece.length = length;
  piece.fill_byte = byte;
  return piece;
}

namespace {

// Produces an object's bytes from its pieces, in order, however the card
// cuts them into steps.
class Piece_Stream {
 public:
  explicit Piece_Stream(const std::vector<Data_Piece>& pieces) : pieces_(pieces) {}

  void Produce(uint8_t* target, uint32_t count) {
    while (count > 0) {
      if (next_ == pieces_.size()) {
        std::memset(target, kCard_Pad_Byte, count);
        return;
      }
      const Data_Piece& piece = pieces_[next_];
      const uint32_t step = std::min(count, piece.length - done_);
      if (step == 0) {
        ++next_;
        done_ = 0;
        continue;
      }
      switch (piece.kind) {
        case kPiece_Host_File: {
          size_t got = 0;
          const Io_Status read =
              Host_File(piece.host_file_name)
                  .Read_At(uint64_t{piece.host_file_offset} + done_, target, step, &got);
          if (!read.Ok() || got < step) {
            Fatal_Error("cannot read file '" + Shortened_Name(piece.host_file_name) + "'");
          }
          break;
        }
        case kPiece_Memory:
          std::memcpy(target, piece.memory + done_, step);
          break;
        case kPiece_Fill:
          std::memset(target, piece.fill_byte, step);
          break;
      }
      done_ += step;
      target += step;
      count -= step;
    }
  }

 private:
  // Consecutive pieces often come from one host file -- the files of a
  // processed disc image, with the rebuilt structures and free space between
  // them -- so it stays open for them all rather than opened once a piece.
  File& Host_File(const std::string& name) {
    if (file_ == nullptr || name != file_name_) {
      file_ = Open_Host_File(name, Open_Mode::kRead);
      file_name_ = name;
    }
    return *file_;
  }

  const std::vector<Data_Piece>& pieces_;
  size_t next_ = 0;
  uint32_t done_ = 0;  // bytes of pieces_[next_] already produced
  std::string file_name_;
  std::unique_ptr<File> file_;
};

}  // namespace

void Write_Pieces(Flash_Card& card, uint32_t address, uint32_t data_length,
                  const std::vector<Data_Piece>& pieces) {
  Piece_Stream stream(pieces);
  card.Write_Padded(address, data_length,
                    [&stream](uint8_t* target, uint32_t count) { stream.Produce(target, count); });
}
