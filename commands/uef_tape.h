// Recognising tape files and taking the tape data out of UEF files.
//
// ADD TAPE accepts a UEF file (the usual container for tape images) or raw
// tape data, either of them also gzip-compressed (the usual form in which UEF
// files are passed around). The card interface plays back only the data
// blocks of a tape, so from a UEF file the data of its "implicit start/stop
// bit tape data" chunks is taken, in file order, and everything else (carrier
// tones, gaps, metadata) is dropped. The stored tape ends with one byte 0x7A.
//
// UEF file layout (numbers little-endian):
//
//   offset  width  field
//   0       10     "UEF File!" and a zero byte
//   10      2      format version (ignored)
//   12      ...    chunks, one after another to the end of the file:
//     +0    2      chunk identifier; 0x0100 is tape data in bytes
//     +2    4      length of the chunk's data
//     +6    length the chunk's data
//
// A block of tape data starts with the synchronisation byte 0x2A ("*"), so a
// 0x0100 chunk is taken only when its data starts with it; raw tape data files
// start with it too. Data in any other form -- a 0x0100 chunk without the
// sync byte (custom loaders), or the other data chunks 0x0101, 0x0102 and
// 0x0104 -- cannot be held by the card's tape format and is left out; the
// caller warns about it, and refuses a file that leaves no block at all (a
// snapshot, say), which would be stored as a tape of one byte.
//
// EXTRACT writes a stored tape back as a UEF file that ADD TAPE reads to the
// same tape: the header (format version 0.10), an origin chunk 0x0000
// naming Varnok, then for each tape block a carrier tone chunk 0x0110 (what
// players expect between blocks; longer before the first block of a file)
// and the block in a 0x0100 chunk of its own. The stored tape's end byte is
// left out, since ADD TAPE adds it back. Blocks are found by their layout:
//
//   offset  width  field
//   0       1      0x2A, the synchronisation byte
//   1       1-10   the file name, ended by a zero byte
//   +0      4      load address
//   +4      4      exec address
//   +8      2      block number (0: the file's first block)
//   +10     2      data length
//   +12     1      block flag
//   +13     4      next file's address (spare)
//   +17     2      header CRC
//   +19     length data, then a 2-byte data CRC when the length is not 0
//
// Where the stored bytes do not continue as such blocks (data of custom
// loaders, or damage), the rest goes into one last 0x0100 chunk, so that
// whatever the bytes, the chunks taken back are exactly the stored tape.
//
// Everything here works on bytes in memory; reading the host file is the
// caller's business.
#ifndef COMMANDS_UEF_TAPE_H_
#define COMMANDS_UEF_TAPE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/script_source.h"

enum class Tape_Format {
  kUEF,      // starts with "UEF File!" and a zero byte
  kRaw,      // starts with 0x2A: tape data as it is stored
  kGzip,     // a gzip stream (UEF files are often distributed compressed)
  kUnknown,  // none of these, or empty
};

// Classify_Tape looks at no more than this many bytes of the start of a file.
constexpr size_t kTape_Classify_Length = 10;

Tape_Format Classify_Tape(std::span<const uint8_t> file);

// The marker that ends every stored tape.
constexpr uint8_t kTape_End_Byte = 0x7A;

// The message for the command's line when Extract_Tape_Blocks finds the file
// truncated.
extern const char kTape_Truncated_Message[];

struct Tape_Blocks {
  // The file ends inside its header, inside a chunk header or inside the data a
  // chunk header announces. Such a file is refused rather than stored as a
  // shorter tape: it is almost always an interrupted download or copy, and the
  // user would not notice the missing blocks until the tape fails to load.
  bool truncated = false;
  // Bytes of the stored tape: the data of the chunks taken plus the end byte.
  // Meaningful only when not truncated.
  uint64_t count = 0;
  // Data chunks taken, and data chunks left out with their bytes.
  uint64_t taken_chunks = 0;
  uint64_t dropped_chunks = 0;
  uint64_t dropped_bytes = 0;
};

// What a pass over a UEF file does: count the stored tape's bytes and what is
// left out, leaving the file as it is, or also produce the tape.
enum class Tape_Pass { kCount, kProduce };

// Scans the chunks of a whole UEF file. When producing, the data of the
// chunks taken is moved to the front of `file`, each directly behind the one
// before, followed by the end byte, so that the first `count` bytes are the
// tape to store (this always fits: every chunk taken has a six-byte header
// that is dropped). Never reads or writes outside `file`.
Tape_Blocks Extract_Tape_Blocks(std::span<uint8_t> file, Tape_Pass pass);

// The bytes of a gzip file (one or more members), unpacked. A damaged or
// truncated stream fails on the line with "tape file is not a sound gzip
// stream (<what zlib found>)".
std::vector<uint8_t> Unpack_Gzip(const Script_Line& line, std::span<const uint8_t> packed);

struct UEF_File {
  std::vector<uint8_t> bytes;
  uint64_t data_chunks = 0;  // 0x0100 chunks written
  // The stored tape ended with kTape_End_Byte, which is left out. A tape
  // that does not gains one when read back.
  bool had_end_byte = false;
};

// The UEF file of a stored tape. A tape that does not start with the
// synchronisation byte gives no data chunk: ADD TAPE would take nothing
// from it, so the caller refuses it.
UEF_File Make_UEF_File(std::span<const uint8_t> tape);

#endif  // COMMANDS_UEF_TAPE_H_
