#include "tests/helpers/piece_bytes.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

std::vector<uint8_t> Piece_Bytes(const std::vector<Data_Piece>& pieces) {
  // Each host file is read once, however many ranges of it there are.
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<uint8_t> bytes;
  for (const Data_Piece& piece : pieces) {
    switch (piece.kind) {
      case kPiece_Host_File: {
        auto [file, added] = files.try_emplace(piece.host_file_name);
        if (added) {
          std::ifstream in(piece.host_file_name, std::ios::binary | std::ios::ate);
          file->second.resize(std::max<std::streamoff>(in.tellg(), 0));
          in.seekg(0);
          in.read(reinterpret_cast<char*>(file->second.data()),
                  static_cast<std::streamsize>(file->second.size()));
          file->second.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        }
        const std::vector<uint8_t>& held = file->second;
        const size_t from = std::min<size_t>(piece.host_file_offset, held.size());
        const size_t to = std::min<size_t>(from + piece.length, held.size());
        bytes.insert(bytes.end(), held.begin() + from, held.begin() + to);
        break;
      }
      case kPiece_Memory:
        bytes.insert(bytes.end(), piece.memory, piece.memory + piece.length);
        break;
      case kPiece_Fill:
        bytes.insert(bytes.end(), piece.length, piece.fill_byte);
        break;
    }
  }
  return bytes;
}
