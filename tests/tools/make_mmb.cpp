// Writes an MMB file (commands/mmb_file.h) of a few discs, for the
// whole-program tests.
//
//   make-mmb OUT [--chunks N] SLOT:NAME:FILE[:ro]...
//
// Disc SLOT (counted over all chunks, 511 a chunk) is named NAME and holds
// the first 200K of FILE, padded with 0xE5; "ro" marks it read-only. Every
// other slot is unformatted. With --chunks N (2 to 16) the first catalogue
// announces N chunks, and each chunk has a catalogue of its own. The file
// ends with the last disc or catalogue written: `head -c` cuts it shorter.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kCatalogue = 8192;
constexpr uint64_t kDisc = 204800;
constexpr uint64_t kSlots = 511;
constexpr uint64_t kChunk = kCatalogue + kSlots * kDisc;

[[noreturn]] void Fail(const std::string& text) {
  std::cerr << "make-mmb: " << text << "\n";
  std::exit(2);
}

void Write_At(std::fstream& out, uint64_t offset, const std::vector<uint8_t>& bytes) {
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: make-mmb OUT [--chunks N] SLOT:NAME:FILE[:ro]...");
  uint64_t chunks = 1;
  int first = 2;
  if (argc > 3 && std::string(argv[2]) == "--chunks") {
    chunks = std::strtoull(argv[3], nullptr, 10);
    if (chunks < 1 || chunks > 16) Fail("--chunks takes 1 to 16");
    first = 4;
  }
  std::vector<std::vector<uint8_t>> catalogues(chunks, std::vector<uint8_t>(kCatalogue, 0));
  for (std::vector<uint8_t>& catalogue : catalogues) {
    for (uint64_t slot = 0; slot < kSlots; ++slot) catalogue[16 + slot * 16 + 15] = 0xF0;
  }
  if (chunks > 1) catalogues[0][8] = static_cast<uint8_t>(0xA0 + chunks - 1);
  std::fstream out(argv[1], std::ios::out | std::ios::binary | std::ios::trunc);
  if (!out) Fail(std::string("cannot open ") + argv[1]);
  for (int i = first; i < argc; ++i) {
    const std::string entry = argv[i];
    const size_t colon = entry.find(':');
    const size_t second = entry.find(':', colon + 1);
    if (colon == std::string::npos || second == std::string::npos) Fail("bad disc: " + entry);
    const uint64_t number = std::strtoull(entry.substr(0, colon).c_str(), nullptr, 10);
    const std::string name = entry.substr(colon + 1, second - colon - 1);
    std::string file = entry.substr(second + 1);
    bool read_only = false;
    if (file.size() > 3 && file.substr(file.size() - 3) == ":ro") {
      read_only = true;
      file.resize(file.size() - 3);
    }
    if (number >= chunks * kSlots || name.size() > 12) Fail("bad disc: " + entry);
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail("cannot read " + file);
    std::vector<uint8_t> disc((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    disc.resize(kDisc, 0xE5);
    const uint64_t chunk = number / kSlots;
    const uint64_t slot = number % kSlots;
    uint8_t* record = &catalogues[chunk][16 + slot * 16];
    for (size_t c = 0; c < name.size(); ++c) record[c] = static_cast<uint8_t>(name[c]);
    record[15] = read_only ? 0x00 : 0x0F;
    const uint64_t offset = chunk * kChunk + kCatalogue + slot * kDisc;
    Write_At(out, offset, disc);
  }
  for (uint64_t chunk = 0; chunk < chunks; ++chunk)
    Write_At(out, chunk * kChunk, catalogues[chunk]);
  out.close();
  return out ? 0 : 2;
}
