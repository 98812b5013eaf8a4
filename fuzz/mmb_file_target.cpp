// MMB catalogues as ADD MMB reads them (commands/mmb_file.h).
//
// Input: four bytes, little-endian, the file's size in 256-byte units; one
// byte, the chunk number (taken modulo 16); then the catalogue's bytes, of
// any length. Properties:
// - MMB_Chunk_Count is 1 to 16 and reads byte 8 alone;
// - a catalogue shorter than 8192 bytes gives nothing; a whole one gives one
//   disc, empty or unknown slot for each of the 511;
// - the discs come in slot order, numbered on from the chunk's first, each at
//   its place in the file, whole exactly when the file holds its 200K, with
//   a name of at most 12 bytes and no zero byte.
#include <span>
#include <vector>

#include "commands/mmb_file.h"
#include "fuzz/harness.h"

namespace {

constexpr char kTarget[] = "mmb_file";
constexpr size_t kFields = 5;

}  // namespace

void Fuzz_MMB_File(const uint8_t* data, size_t size) {
  if (size < kFields) return;
  const uint64_t file_size = (uint64_t{data[0]} | uint64_t{data[1]} << 8 | uint64_t{data[2]} << 16 |
                              uint64_t{data[3]} << 24) *
                             256;
  const uint32_t chunk = data[4] % kMMB_Most_Chunks;
  const std::span<const uint8_t> catalogue(data + kFields, size - kFields);

  const uint32_t chunks = MMB_Chunk_Count(catalogue);
  Fuzz_Check(kTarget, chunks >= 1 && chunks <= kMMB_Most_Chunks, "chunk count out of range");
  if (catalogue.size() > 8) {
    std::vector<uint8_t> only_byte_8(9, 0);
    only_byte_8[8] = catalogue[8];
    Fuzz_Check(kTarget, MMB_Chunk_Count(only_byte_8) == chunks,
               "chunk count reads more than byte 8");
  }

  const MMB_Chunk_Catalogue read = Read_MMB_Catalogue(catalogue, chunk, file_size);
  const uint64_t slots = read.discs.size() + read.empty_slots + read.unknown_slots;
  Fuzz_Check(kTarget, slots == (catalogue.size() < kMMB_Catalogue_Size ? 0 : kMMB_Discs_Per_Chunk),
             "slots lost or counted twice");
  uint64_t previous = 0;
  for (size_t i = 0; i < read.discs.size(); ++i) {
    const MMB_Disc& disc = read.discs[i];
    const uint64_t slot = disc.number - uint64_t{chunk} * kMMB_Discs_Per_Chunk;
    Fuzz_Check(kTarget,
               disc.number >= uint64_t{chunk} * kMMB_Discs_Per_Chunk && slot < kMMB_Discs_Per_Chunk,
               "a disc numbered outside its chunk");
    Fuzz_Check(kTarget, i == 0 || disc.number > previous, "discs out of slot order");
    previous = disc.number;
    Fuzz_Check(kTarget,
               disc.offset == chunk * kMMB_Chunk_Size + kMMB_Catalogue_Size + slot * kMMB_Disc_Size,
               "a disc at the wrong place");
    Fuzz_Check(kTarget, disc.whole == (disc.offset + kMMB_Disc_Size <= file_size),
               "wholeness misjudged");
    Fuzz_Check(kTarget, disc.name.size() <= 12 && disc.name.find('\0') == std::string::npos,
               "a name beyond its field");
  }
}
