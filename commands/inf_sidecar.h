// The .inf sidecar: how the Acorn disc tools keep a file's name and
// addresses beside its data on a host file system that has no room for them.
// The sidecar is the data file's name with ".inf" added, and holds one line
// of words separated by blanks, the numbers in hexadecimal:
//
//   $.ELITE  FFFF1900 FFFF8023 00002000 08 CRC=1A2B
//
//   word  field         read                                written
//   1     name          as it stands, the directory with    the file's own name,
//                       it ("$.ELITE", "GAMES.ELITE")       exactly
//   2     load address  up to 8 digits; digits above the    8 digits
//                       low four that are all F (FF1900,
//                       FFFF1900) mean the machine's own
//                       memory and read as FFFFxxxx
//   3     exec address  as the load address                 8 digits
//   4     length        optional, up to 8 digits            8 digits
//   5     access        optional: a hex byte, or "L" or     2 digits
//                       "Locked" for 08 (locked)
//   ...   KEY=value     CRC= the tape CRC of the data       CRC= 4 digits
//                       (support/tape_crc.h), checked by
//                       the caller; other keys, and words
//                       that follow the access, ignored
//
// The older tools write the length and the access only when they have them
// (and "Locked" for the access), the newer always, with more KEY=value words
// behind: every form reads. Only a line without a name and two addresses is
// no sidecar at all. Everything here works on text in memory; reading and
// writing the sidecar file is the caller's business.
#ifndef COMMANDS_INF_SIDECAR_H_
#define COMMANDS_INF_SIDECAR_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Inf_Record {
  std::string name;
  uint32_t load_address = 0;
  uint32_t exec_address = 0;
  std::optional<uint32_t> length;
  std::optional<uint8_t> access;  // Access_Bit values (discs/disc_view.h)
  std::optional<uint16_t> crc;

  bool operator==(const Inf_Record&) const = default;
};

// The record of the sidecar's first line; none when it has no name and two
// addresses of at most 8 hexadecimal digits.
std::optional<Inf_Record> Parse_Inf_Record(std::string_view text);

// The sidecar line of the record, ending with a newline: every field it has,
// in the written form of the table above. Without a length (which a reader
// takes the first plain number for) only a locked access can be written, as
// "Locked"; every record Parse_Inf_Record gives reads back as it was.
std::string Format_Inf_Record(const Inf_Record& record);

#endif  // COMMANDS_INF_SIDECAR_H_
