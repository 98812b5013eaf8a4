/*
 * Builds small tape, ROM and disc files in memory. UEF_Tape assembles a header and chunks through
 * Put_Chunk, which relies on Put_Little_Endian for its fields; Host_Files pairs that tape, its
 * Gzip form and other contents with file names. A zlib failure in packing aborts the process
 * instead of handing back a broken sample.
 */
#include "fuzz/sample_files.h"

#include <zlib.h>

#include <cstdlib>

#include "commands/fs_rom.h"
#include "tests/helpers/disc_images.h"
#include "tests/tools/rom_forge.h"

namespace fuzz_samples {
void Put_Little_Endian(Bytes& bytes, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

namespace {

// A chunk is a two-byte identifier, a four-byte length and the data; the length leaves out these
// six bytes.
void Put_Chunk(Bytes& uef, uint16_t identifier, const Bytes& data) {
  Put_Little_Endian(uef, identifier, 2);
  Put_Little_Endian(uef, static_cast<uint32_t>(data.size()), 4);
  uef.insert(uef.end(), data.begin(), data.end());
}

}  // namespace

Bytes UEF_Tape() {
  const char magic[] = "UEF File!";
  // sizeof counts the closing zero, so ten bytes go in; the two version bytes below complete a
  // 12-byte header.
  Bytes uef(magic, magic + sizeof magic);
  uef.push_back(10);  // format version
  uef.push_back(0);
  Put_Chunk(uef, 0x0110, {0xDC, 0x05});  // carrier tone
  Put_Chunk(uef, 0x0100, {0x2A, 'G', 'A', 'M', 'E', 0x00, 0x00, 0x19, 0x00, 0x00});
  Put_Chunk(uef, 0x0100, {0x2A, 0x41, 0x42, 0x43});
  Put_Chunk(uef, 0x0100, {0x01, 0x02, 0x03});  // no sync byte: left out
  Put_Chunk(uef, 0x0102, {0x55});              // explicit start/stop bits: left out
  return uef;
}

Bytes Gzip(const Bytes& bytes) {
  z_stream stream{};
  // 15 window bits, +16: a gzip wrapper.
  if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
  // deflate runs only once, so the buffer must have room for the whole stream up front.
  Bytes packed(deflateBound(&stream, bytes.size()) + 32);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

Bytes File_With_Header(const std::string& name, uint16_t load, uint16_t exec, uint16_t length) {
  Bytes file(16, 0);
  // A shorter name keeps zero padding and a longer one is cut at 16 bytes; HELLO leaves eleven
  // zeros.
  for (size_t i = 0; i < name.size() && i < file.size(); ++i)
    file[i] = static_cast<uint8_t>(name[i]);
  Put_Little_Endian(file, load, 2);
  Put_Little_Endian(file, exec, 2);
  Put_Little_Endian(file, length, 2);
  for (uint32_t i = 0; i < length; ++i) file.push_back(static_cast<uint8_t>(i * 7));
  return file;
}

std::vector<std::pair<std::string, Bytes>> Host_Files() {
  using quelbrin::testing::Make_ADFS_Image;
  using quelbrin::testing::Make_DFS_Image;
  const Bytes tape = UEF_Tape();
  Bytes raw = {0x2A};
  raw.resize(300, 0x41);
  return {
      {"uef", tape},
      {"gz", Gzip(tape)},
      {"raw", raw},
      {"empty", {}},
      {"file", File_With_Header("HELLO", 0x1900, 0x8023, 40)},
      {"rom", rom_forge::Make_Rom(2)},
      {"rom0", rom_forge::Make_Rom(0)},
      {"ue", Bytes(4096, 0xFF)},
      {"dfs", Make_DFS_Image(10, {{2, 300, 1}, {5, 0, 2}})},
      {"adfs", Make_ADFS_Image(16, {{7, 300, 1, false, {}}})},
  };
}

}  // namespace fuzz_samples
