/*
 * Computes a CRC-32 over ROM bytes, looks it up in FS_Table, and turns the result into an FS
 * number, a name or a decision on the number a user gave. Recognise_FS supplies the detected
 * number, 0 meaning unknown, and Choose_FS_Number weighs it against the given one through
 * FS_Number_Fits.
 */
#include "commands/fs_rom.h"

#include <array>

#include "base/messages.h"
#include "support/make_string.h"

// Row n must stay at index n - 1, because FS_Name indexes by number without looking at fs_number.
const FS_Row FS_Table[kFS_Table_Rows] = {
    {1, "DNFS 1.20", 0xACCC86B2, 0x7CCC9F1A, 0, 0},
    {2, "DFS 2.26", 0xC82A53DF, 0x2DCAF65B, 0, 0},
    {3, "ADFS 1.30", 0x946F788C, 0xD16A5ABF, 0, 0},
    {4, "DFS 2.24", 0x956C2D33, 0xEC932606, 0, 0},
    {5, "ADFS 1.50", 0x3367E5F7, 0xEA032EC9, 0, 0},
    {6, "DFS 2.45", 0x137CF3BB, 0x9A64C2A3, 0, 0},
    {7, "ADFS 2.03", 0x7ABDCA61, 0x6BB8C053, 0, 0},
    {8, "WE DFS 1.44", 0x2816553E, 0xD31610C8, 0, 0},
    {9, "ACP DFS 1.00", 0x5390CD46, 0x2502A5BC, 0, 0},
    {10, "ACP DFS 2.20", 0x459DDFD3, 0x454F5602, 0, 0},
    {11, "ADFS 1.00", 0xBE045D4D, 0xB3C09D1E, 0, 0},
    // Bytes 9 to 14 are the start of the ROM's title string, the same in
    // every TELFS version; there is no plain build.
    {12, "TELFS X.YZ", 0xBAE0A2AF, 0, 9, 6},
};

namespace {

constexpr uint32_t kPolynomial = 0x04C11DB7;

// One byte at a time: entry i is the register after shifting the byte i
// through a register that was zero.
constexpr std::array<uint32_t, 256> Make_Crc_Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    // The byte starts at the top because the register shifts left, and eight shifts push it out.
    // Entry 1 reaches the top bit after seven shifts, so the eighth leaves the polynomial itself.
    uint32_t crc = i << 24;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
    }
    table[i] = crc;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrc_Table = Make_Crc_Table();

}  // namespace

uint32_t Rom_Crc32_Update(uint32_t crc, std::span<const uint8_t> bytes) {
  for (uint8_t byte : bytes) crc = (crc << 8) ^ kCrc_Table[((crc >> 24) ^ byte) & 0xFF];
  return crc;
}

uint32_t Rom_Crc32(std::span<const uint8_t> bytes) {
  return Rom_Crc32_Update(0, bytes);
}

uint32_t Recognise_FS(std::span<const uint8_t> rom) {
  // This also keeps the subspan below within the ROM.
  if (rom.size() != kFS_Rom_Size) return 0;
  const uint32_t whole = Rom_Crc32(rom);
  for (const FS_Row& row : FS_Table) {
    const uint32_t value = row.checked_start == 0
                               ? whole
                               : Rom_Crc32(rom.subspan(row.checked_start, row.checked_count));
    // Without the test for 0, a ROM with zeros in bytes 9 to 14 would have checksum 0 there and
    // match the missing plain build of row 12.
    if (row.adapted_checksum != 0 && row.adapted_checksum == value) return row.fs_number;
    if (row.plain_checksum != 0 && row.plain_checksum == value) {
      return row.fs_number + kFS_Plain_Offset;
    }
  }
  return 0;
}

std::string FS_Name(uint32_t fs_number) {
  if (fs_number >= 1 && fs_number <= kFS_Table_Rows) {
    return std::string(FS_Table[fs_number - 1].name) + " (Vekto)";
  }
  // 80 itself names no row, so the comparison is strict: 81 gives index 0, but 80 would wrap below
  // it.
  if (fs_number > kFS_Plain_Offset && fs_number <= kFS_Plain_Offset + kFS_Table_Rows) {
    return FS_Table[fs_number - kFS_Plain_Offset - 1].name;
  }
  return "<unknown FS>";
}

namespace {

bool Names_Table_Row(uint32_t fs_number) {
  return (fs_number >= 1 && fs_number <= kFS_Table_Rows) ||
         (fs_number > kFS_Plain_Offset && fs_number <= kFS_Plain_Offset + kFS_Table_Rows);
}

}  // namespace

bool FS_Number_Fits(uint32_t fs_number, uint32_t detected) {
  return fs_number == detected || (!Names_Table_Row(fs_number) && detected == 0);
}

uint32_t Choose_FS_Number(const Script_Line& line, uint32_t given, uint32_t detected) {
  // Detection has to come first. FS_Number_Fits(0, 0) is true, as 0 names no row, so an unknown
  // ROM would otherwise be given number 0.
  if (given == 0) {
    if (detected == 0) {
      Line_Error(line, "FS file not recognized as any known FS",
                 "to add it as it is, give it a number outside 1-12 and 81-92, e.g. ADD FS 40 "
                 "<file>");
    }
    return detected;
  }
  if (!FS_Number_Fits(given, detected)) {
    quelbrin::Make_String::Start()
        << "FS number incorrect (specified " << given << ", detected " << detected << ")";
    Line_Error(line, quelbrin::Make_String::Take());
  }
  return given;
}
