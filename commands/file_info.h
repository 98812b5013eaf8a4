// The information header of a host file, and the arguments of ADD FILE.
//
// Files taken off an Acorn machine are often kept on the host with their
// name and addresses in a 22-byte header in front of the data, so that ADD
// FILE can be told "-" for the name or an address and take them from there.
//
// File information header (numbers little-endian):
//
//   offset  width  field
//   0       16     file name, padded with zero bytes (ends at the first zero)
//   16      2      load address
//   18      2      exec address
//   20      2      length of the file data that follows the header
//
// Nothing marks a header as such, so a file has one only when the length field
// accounts exactly for the rest of the file: size - length == 22.
//
// Other disc tools keep the same facts in a sidecar file instead, the file's
// name with ".inf" added (commands/inf_sidecar.h has the format). A card file
// reads and writes it so:
//
//   $.ELITE  FF1900 FF8023 002000 Locked
//
//   word  field         read (ADD FILE)                    written (EXTRACT --inf)
//   1     name          a "$." in front (the DFS           "$." and the name
//                       directory) dropped
//   2     load address  the machine's own memory           8 digits
//                       (FFFFxxxx, FF1900) gives the low
//                       16 bits
//   3     exec address  as the load address                8 digits
//   4     length        ignored                            6 digits
//   5...  attributes    ignored                            none
//
// ADD FILE takes a sidecar when the file has no header of its own. The name
// is always written with "$." in front, so that a name that itself begins
// "$." comes back whole. Names on the card are single words of printable
// characters, so every name a sidecar is written for reads back as it was.
//
// Everything here works on bytes in memory; reading the host file is the
// caller's business.
#ifndef COMMANDS_FILE_INFO_H_
#define COMMANDS_FILE_INFO_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/script_source.h"

constexpr uint32_t kFile_Info_Header_Length = 22;

// A file entry on the card holds 16-bit load and exec addresses.
constexpr uint32_t kFile_Address_Limit = 0xFFFF;

// A file entry's length field is 24 bits wide.
constexpr uint64_t kFile_Length_Limit = 0xFFFFFF;

struct File_Info_Header {
  std::string name;
  uint32_t load_address = 0;
  uint32_t exec_address = 0;
  uint32_t length = 0;
};

// The header at the start of a file of `file_size` bytes, given (at least)
// the file's first 22 bytes in `start`; none when the file has no valid header.
std::optional<File_Info_Header> Read_File_Info_Header(std::span<const uint8_t> start,
                                                      uint64_t file_size);

// The file's ".inf" sidecar read from its text; none when the first line
// does not hold a name and two hexadecimal addresses. Its length is 0.
std::optional<File_Info_Header> Parse_Inf_Sidecar(std::string_view text);

// The sidecar line for the file `info` describes, ending with a newline; what
// Parse_Inf_Sidecar reads back.
std::string Format_Inf_Sidecar(const File_Info_Header& info);

// The name of the sidecar of host file `file_name`.
std::string Inf_Sidecar_Name(const std::string& file_name);

// Returns when `address` fits a file entry; otherwise fails on the command's
// line. The script accepts 24-bit addresses, but the card keeps only 16 bits:
// a larger one would be stored cut short without a word, and restored from a
// backup as a different address, so it is refused.
void Check_File_Address(const Script_Line& line, uint32_t address, const std::string& description);

// What ADD FILE stores, worked out from its arguments and the host file.
struct File_Source {
  std::string name;
  uint32_t load_address = 0;
  uint32_t exec_address = 0;
  uint32_t header_length = 0;  // bytes at the file's start that are not data
  uint32_t length = 0;         // bytes of data
};

// `name` "-" and an absent address ask for the value from the file's header,
// or when it has none from its sidecar (`sidecar`), which are looked at only then: a command that
// gives everything takes the whole file as data, even when it starts with a valid header. `start`
// holds (at least) the file's first 22 bytes, or the whole file when it is shorter. Arguments the
// card cannot hold, and a header that is asked for but missing, fail on the command's line.
File_Source Resolve_File_Source(const Script_Line& line, const std::string& name,
                                std::optional<uint32_t> load_address,
                                std::optional<uint32_t> exec_address,
                                std::span<const uint8_t> start, uint64_t file_size,
                                const std::optional<File_Info_Header>& sidecar = std::nullopt);

#endif  // COMMANDS_FILE_INFO_H_
