// Recognising filing system ROM images by checksum.
//
// ADD FS takes a 16K sideways ROM image and must know which filing system it
// holds: the card interface boots an FS by its number, and the entry is named
// after it. A ROM is identified by a CRC-32 over its bytes, compared with the
// known checksums in FS_Table. Each known FS exists in two builds: the version
// adapted to the Vekto card interface (FS numbers 1 to 12) and the plain ROM
// as it was released (FS numbers 81 to 92, that is row number + 80).
//
// Everything here works on bytes in memory; reading the host file is the
// caller's business.
#ifndef COMMANDS_FS_ROM_H_
#define COMMANDS_FS_ROM_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/script_source.h"

// A sideways ROM image is exactly this long.
constexpr size_t kFS_Rom_Size = 16384;

// FS numbers at or above this one are plain (not adapted) ROMs.
constexpr uint32_t kFS_Plain_Offset = 80;

struct FS_Row {
  uint32_t fs_number;  // 1 to 12; the plain build is fs_number + kFS_Plain_Offset
  const char* name;
  uint32_t adapted_checksum;  // 0: never matches
  uint32_t plain_checksum;    // 0: never matches
  // The bytes the checksum covers. A start of 0 means the whole ROM; a ROM
  // family whose versions differ everywhere but in their title is recognised
  // by a few bytes of the title alone.
  uint16_t checked_start;
  uint16_t checked_count;
};

constexpr size_t kFS_Table_Rows = 12;
extern const FS_Row FS_Table[kFS_Table_Rows];

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, initial value
// 0, no reflection and no final inversion ("123456789" gives 0x89A1897F). This
// is the checksum the ROM table was made with, not the common zip CRC.
uint32_t Rom_Crc32(std::span<const uint8_t> bytes);

// Continues a Rom_Crc32 computation: Rom_Crc32(a + b) ==
// Rom_Crc32_Update(Rom_Crc32(a), b).
uint32_t Rom_Crc32_Update(uint32_t crc, std::span<const uint8_t> bytes);

// The FS number of a ROM image: the row's number for an adapted build, the
// row's number + 80 for a plain one, 0 when no row matches. Rows are tried in
// table order. Anything but exactly kFS_Rom_Size bytes is not recognised.
uint32_t Recognise_FS(std::span<const uint8_t> rom);

// The name an FS entry carries: "DFS 2.26 (Vekto)" for 2, "DFS 2.26" for 82,
// "<unknown FS>" for numbers that name no row.
std::string FS_Name(uint32_t fs_number);

// Whether a ROM that Recognise_FS found to be `detected` may carry
// `fs_number`: a known ROM only its own number, and a number that names a
// table row only that row's ROM. ADD FS refuses what does not fit, and the
// check of a card reports it.
bool FS_Number_Fits(uint32_t fs_number, uint32_t detected);

// The FS number that ADD FS stores, from the number the user gave (0 asks for
// detection) and the one Recognise_FS found. A known ROM must carry its own
// number, and a number that names a table row must name the ROM found; only a
// ROM of unknown origin may be added under a free number outside the table.
// A refusal fails on the command's line.
uint32_t Choose_FS_Number(const Script_Line& line, uint32_t given, uint32_t detected);

#endif  // COMMANDS_FS_ROM_H_
