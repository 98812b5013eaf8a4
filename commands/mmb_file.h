// MMB files: many single-sided DFS discs in one host file, as SD-card
// filing systems of the same computers keep them.
//
// An MMB file is a catalogue of 8192 bytes followed by 511 discs of 200K
// each (80 tracks of ten sectors), disc n at 8192 + n x 204800. An extended
// MMB file is several of these chunks one after the other, each with its own
// catalogue; the first catalogue says how many follow.
//
// Catalogue layout (8192 bytes):
//
//   offset  width     field
//   0       4         low bytes of the four disc numbers mounted at start-up
//   4       4         their high bytes
//   8       1         0xA0 + N in the first chunk of an extended file: N more
//                     chunks follow (N from 1 to 15); anything else: none
//   9       1         the chunk mounted at start-up (ignored here)
//   10      6         unused
//   16      511 x 16  one entry per disc:
//     +0    12          the disc's name, padded with zero bytes
//     +12   3           unused
//     +15   1           status: 0x00 read-only, 0x0F read-write,
//                       0xF0 unformatted, 0xFF invalid
//
// Only the first two states are discs; the rest are empty slots. Any other
// status byte is none of them and counted apart, so that a file that is no
// MMB file (and reads as a catalogue of garbage) can be told.
//
// Everything here works on bytes in memory; reading the host file is the
// caller's business.
#ifndef COMMANDS_MMB_FILE_H_
#define COMMANDS_MMB_FILE_H_

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

constexpr uint64_t kMMB_Catalogue_Size = 8192;
constexpr uint64_t kMMB_Disc_Size = 204800;
constexpr uint32_t kMMB_Discs_Per_Chunk = 511;
constexpr uint64_t kMMB_Chunk_Size = kMMB_Catalogue_Size + kMMB_Discs_Per_Chunk * kMMB_Disc_Size;
constexpr uint32_t kMMB_Most_Chunks = 16;

struct MMB_Disc {
  uint32_t number = 0;  // counted over all chunks from 0: chunk x 511 + slot
  std::string name;     // the catalogue's bytes up to the first zero, as they are
  bool read_only = false;
  uint64_t offset = 0;  // where the disc starts in the file
  // The file holds the disc's 200K whole (a truncated file does not).
  bool whole = false;
};

struct MMB_Chunk_Catalogue {
  std::vector<MMB_Disc> discs;  // the formatted discs, in slot order
  uint32_t empty_slots = 0;     // unformatted or invalid
  uint32_t unknown_slots = 0;   // a status byte that names no state
};

// The number of chunks the first catalogue states: 1 for a plain MMB file.
// `catalogue` holds at least the first 16 bytes.
uint32_t MMB_Chunk_Count(std::span<const uint8_t> catalogue);

// The discs of chunk `chunk`, whose catalogue is `catalogue` (at least
// kMMB_Catalogue_Size bytes; fewer give no discs), in a file of `file_size`
// bytes.
MMB_Chunk_Catalogue Read_MMB_Catalogue(std::span<const uint8_t> catalogue, uint32_t chunk,
                                       uint64_t file_size);

#endif  // COMMANDS_MMB_FILE_H_
