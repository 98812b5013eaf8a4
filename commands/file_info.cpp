#include "commands/file_info.h"

#include <algorithm>

#include "base/messages.h"
#include "commands/inf_sidecar.h"
#include "support/data_block.h"
#include "support/hex_text.h"

namespace {

constexpr uint32_t kName_Length = 16;
constexpr char kAsk_For_Name[] = "-";
constexpr char kInf_Suffix[] = ".inf";
// The DFS directory that a sidecar's name may begin with.
constexpr std::string_view kInf_Directory = "$.";
constexpr size_t kInf_Address_Digits = 8;
constexpr size_t kInf_Length_Digits = 6;
constexpr uint32_t kHost_Memory_Bits = 0xFFFF0000;

}  // namespace

std::optional<File_Info_Header> Read_File_Info_Header(std::span<const uint8_t> start,
                                                      uint64_t file_size) {
  if (file_size < kFile_Info_Header_Length || start.size() < kFile_Info_Header_Length) {
    return std::nullopt;
  }
  quelbrin::CData_Block block(start.data(), 0, 0);
  File_Info_Header header;
  header.name = block.String(0).Get(kName_Length);
  // A name that fills all 16 characters has no NUL; the min then turns the erase into a no-op
  // instead of passing it npos, which would throw.
  header.name.erase(std::min(header.name.find('\0'), header.name.size()));
  header.load_address = block.NVal16(16).Get();
  header.exec_address = block.NVal16(18).Get();
  header.length = block.NVal16(20).Get();
  // The length field is what tells a header from ordinary data: a stated 1000 is accepted only if
  // exactly 1000 bytes follow the header.
  if (file_size - header.length != kFile_Info_Header_Length) return std::nullopt;
  return header;
}

void Check_File_Address(const Script_Line& line, uint32_t address, const std::string& description) {
  if (address <= kFile_Address_Limit) return;
  Line_Error(line, description + " should be between 0000 and FFFF for a file");
}

std::optional<File_Info_Header> Parse_Inf_Sidecar(std::string_view text) {
  const std::optional<Inf_Record> record = Parse_Inf_Record(text);
  if (!record) return std::nullopt;
  File_Info_Header sidecar;
  sidecar.name = record->name.starts_with(kInf_Directory)
                     ? record->name.substr(kInf_Directory.size())
                     : record->name;
  if (sidecar.name.empty()) return std::nullopt;
  // A card file's addresses are 16 bits: the machine's own memory
  // (FFFFxxxx) gives its low ones, any other address stays whole for the
  // caller to refuse.
  const auto narrow = [](uint32_t address) {
    return (address & kHost_Memory_Bits) == kHost_Memory_Bits ? address & kFile_Address_Limit
                                                              : address;
  };
  sidecar.load_address = narrow(record->load_address);
  sidecar.exec_address = narrow(record->exec_address);
  return sidecar;
}

std::string Format_Inf_Sidecar(const File_Info_Header& info) {
  using quelbrin::Hex_Text;
  return std::string(kInf_Directory) + info.name + " " +
         Hex_Text(info.load_address, kInf_Address_Digits) + " " +
         Hex_Text(info.exec_address, kInf_Address_Digits) + " " +
         Hex_Text(info.length, kInf_Length_Digits) + "\n";
}

std::string Inf_Sidecar_Name(const std::string& file_name) {
  return file_name + kInf_Suffix;
}

File_Source Resolve_File_Source(const Script_Line& line, const std::string& name,
                                std::optional<uint32_t> load_address,
                                std::optional<uint32_t> exec_address,
                                std::span<const uint8_t> start, uint64_t file_size,
                                const std::optional<File_Info_Header>& sidecar) {
  File_Source source;
  if (load_address) Check_File_Address(line, *load_address, "load address");
  if (exec_address) Check_File_Address(line, *exec_address, "exec address");

  const bool ask_name = name == kAsk_For_Name;
  source.name = name;
  source.load_address = load_address.value_or(0);
  source.exec_address = exec_address.value_or(0);
  // With all three values given, no header is looked for, so bytes resembling one stay part of the
  // contents.
  if (ask_name || !load_address || !exec_address) {
    std::optional<File_Info_Header> header = Read_File_Info_Header(start, file_size);
    if (header) {
      // A header takes precedence over a sidecar, and only a header occupies bytes of the file
      // that must be left out of the length.
      source.header_length = kFile_Info_Header_Length;
    } else if (sidecar) {
      header = sidecar;
      // Sidecar addresses can have eight digits, unlike the header's 16-bit fields. Both are
      // checked, even one that an argument overrides.
      Check_File_Address(line, header->load_address, "load address");
      Check_File_Address(line, header->exec_address, "exec address");
    } else {
      Line_Error(line,
                 "Cannot derive file's name, load address or exec address, information not found",
                 "the file has no information header and no .inf file beside it: give its "
                 "name and both addresses, e.g. ADD FILE NOTES 1900 8023 <file>");
    }
    if (ask_name) source.name = header->name;
    if (!load_address) source.load_address = header->load_address;
    if (!exec_address) source.exec_address = header->exec_address;
  }
  // The length comes from the file size, not from the sidecar. This cannot wrap, as a header is
  // only accepted in a file at least that long; the limit is tested before narrowing to 32 bits.
  const uint64_t length = file_size - source.header_length;
  if (length > kFile_Length_Limit) Line_Error(line, "file size should not exceed 16M - 1");
  source.length = static_cast<uint32_t>(length);
  return source;
}
