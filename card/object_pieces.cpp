#include "card/object_pieces.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"

using quelbrin::kPiece_Fill;
using quelbrin::kPiece_Memory;
using quelbrin::kPiece_Source;

namespace {

// Produces an object's bytes from its pieces, in order, however the card
// cuts them into steps.
class Piece_Stream {
 public:
  Piece_Stream(File_System& files, const std::vector<Data_Piece>& pieces)
      : files_(files), pieces_(pieces) {}

  // Passes over the first `count` bytes of the first piece, which the host
  // has copied already.
  void Skip_Copied(uint32_t count) { done_ = count; }

  void Produce(uint8_t* target, uint32_t count) {
    while (count > 0) {
      if (next_ == pieces_.size()) {
        std::memset(target, kCard_Pad_Byte, count);
        return;
      }
      const Data_Piece& piece = pieces_[next_];
      const uint32_t step = static_cast<uint32_t>(std::min<uint64_t>(count, piece.length - done_));
      if (step == 0) {
        ++next_;
        done_ = 0;
        continue;
      }
      switch (piece.kind) {
        case kPiece_Source: {
          size_t got = 0;
          const Io_Status read = Host_File(piece.host_file_name)
                                     .Read_At(piece.source_offset + done_, target, step, &got);
          if (!read.Ok() || got < step) {
            Fatal_Error("cannot read file " + Quoted_Name(piece.host_file_name));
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

  // Consecutive pieces often come from one host file -- the files of a
  // processed disc image, with the rebuilt structures and free space between
  // them -- so it stays open for them all rather than opened once a piece.
  File& Host_File(const std::string& name) {
    if (file_ == nullptr || name != file_name_) {
      file_ = Open_Host_File(files_, name, Open_Mode::kRead);
      file_name_ = name;
    }
    return *file_;
  }

 private:
  File_System& files_;
  const std::vector<Data_Piece>& pieces_;
  size_t next_ = 0;
  uint32_t done_ = 0;  // bytes of pieces_[next_] already produced
  std::string file_name_;
  std::unique_ptr<File> file_;
};

// An object stored as its host file holds -- one range of a host file at its
// start, long enough to be worth a copy, and no rebuilt blocks (not a
// processed disc image, whose pieces keep going through the process) -- has
// the host copy that range's whole sectors straight to the card.
bool Wants_Host_Copy(const File_System& files, const std::vector<Data_Piece>& pieces,
                     uint32_t data_length) {
  return files.Copies_Between_Files() && !pieces.empty() && pieces.front().kind == kPiece_Source &&
         std::min<uint64_t>(pieces.front().length, data_length) >= kHost_Copy_Minimum &&
         std::none_of(pieces.begin(), pieces.end(),
                      [](const Data_Piece& piece) { return piece.kind == kPiece_Memory; });
}

}  // namespace

void Write_Pieces(Flash_Card& card, uint32_t address, uint32_t data_length,
                  const std::vector<Data_Piece>& pieces) {
  Piece_Stream stream(card.Get_File_System(), pieces);
  uint32_t copied = 0;
  if (Wants_Host_Copy(card.Get_File_System(), pieces, data_length)) {
    const Data_Piece& first = pieces.front();
    const uint32_t whole = static_cast<uint32_t>(std::min<uint64_t>(first.length, data_length) /
                                                 kCard_Sector_Size * kCard_Sector_Size);
    copied = uint32_t(card.Copy_From_Host(stream.Host_File(first.host_file_name),
                                          first.source_offset, address, whole));
    stream.Skip_Copied(copied);
  }
  card.Write_Padded(address + copied, data_length - copied,
                    [&stream](uint8_t* target, uint32_t count) { stream.Produce(target, count); });
}
