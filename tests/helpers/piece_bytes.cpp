/*
 * Turns a piece list into the bytes it stands for, appending piece after piece and keeping each
 * host file in memory after its first use. Trouble with a host file is not reported but shows as
 * missing bytes in the result.
 */
#include "tests/helpers/piece_bytes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "base/file_system.h"

namespace {

// The whole file, read through `files`; empty when it cannot be opened.
std::vector<uint8_t> Whole_File(File_System& file_system, const std::string& name) {
  std::unique_ptr<File> file;
  Path_Status status;
  std::vector<uint8_t> bytes;
  if (!file_system.Open(name, Open_Mode::kRead, &file).Ok() || !file->Get_Status(&status).Ok()) {
    return bytes;
  }
  bytes.resize(status.size);
  size_t count = 0;
  (void)file->Read_At(0, bytes.data(), bytes.size(), &count);
  // The count read decides the size, not the status: a short read leaves only the bytes that
  // arrived.
  bytes.resize(count);
  return bytes;
}

}  // namespace

std::vector<uint8_t> Piece_Bytes(File_System& file_system, const std::vector<Data_Piece>& pieces) {
  // Each host file is read once, however many ranges of it there are.
  std::map<std::string, std::vector<uint8_t>> files;
  uint64_t total = 0;
  for (const Data_Piece& piece : pieces) total += piece.length;
  std::vector<uint8_t> bytes;
  bytes.reserve(total);
  for (const Data_Piece& piece : pieces) {
    switch (piece.kind) {
      case quelbrin::kPiece_Source: {
        // A file that could not be read stays in the map as empty and is not tried again.
        auto [file, added] = files.try_emplace(piece.host_file_name);
        if (added) file->second = Whole_File(file_system, piece.host_file_name);
        const std::vector<uint8_t>& held = file->second;
        // Both ends are held within the file, so `to` is never below `from`. Of 100 bytes held, 20
        // from offset 90 give 10, and a range from 150 gives none; later pieces still follow.
        const size_t from =
            static_cast<size_t>(std::min<uint64_t>(piece.source_offset, held.size()));
        const size_t to = static_cast<size_t>(std::min<uint64_t>(from + piece.length, held.size()));
        bytes.insert(bytes.end(), held.begin() + from, held.begin() + to);
        break;
      }
      case quelbrin::kPiece_Memory:
        bytes.insert(bytes.end(), piece.memory, piece.memory + piece.length);
        break;
      case quelbrin::kPiece_Fill:
        bytes.insert(bytes.end(), piece.length, piece.fill_byte);
        break;
    }
  }
  return bytes;
}
