/*
 * Settles the name, load address, exec address and length under which a host file is stored.
 * Values given by the caller win; gaps are filled from a header at the start of the file or,
 * failing that, from the parsed text of a .inf sidecar. Both sources are turned into the same
 * File_Info_Header, so Resolve_File_Source can treat them alike. Sidecar text is also written
 * here, in a form that the parser reads back.
 */
#include "commands/file_info.h"

#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "support/data_block.h"
#include "support/hex_text.h"
#include "support/number_text.h"

namespace {

constexpr uint32_t kName_Length = 16;
constexpr char kAsk_For_Name[] = "-";
constexpr char kInf_Suffix[] = ".inf";
// The DFS directory that a sidecar's name may begin with.
constexpr std::string_view kInf_Directory = "$.";
constexpr size_t kInf_Address_Digits = 8;
constexpr size_t kInf_Length_Digits = 6;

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
  // Only the first line counts; anything after a CR or LF is ignored.
  text = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
  std::vector<std::string> words;
  size_t at = 0;
  // Name, load address and exec address are required; further words, such as the length, are not
  // read.
  while (words.size() < 3) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  File_Info_Header sidecar;
  sidecar.name =
      words[0].starts_with(kInf_Directory) ? words[0].substr(kInf_Directory.size()) : words[0];
  for (int i = 1; i <= 2; ++i) {
    const std::string& word = words[i];
    const std::optional<uint64_t> value = quelbrin::Parse_Hexadecimal(word);
    // Eight digits at most keep the value within 32 bits. The name is empty here if the first word
    // was just "$.".
    if (!value || word.size() > 8 || sidecar.name.empty()) return std::nullopt;
    // Only a prefix made wholly of Fs is dropped: in FF1900 the first other digit is at index 2,
    // which is 6 - 4, so 1900 remains. 031900 keeps its full value and is left to the range check
    // in Resolve_File_Source.
    uint64_t address = *value;
    // FF1900 and FFFF1900 are 1900 in the machine's own memory.
    if (word.size() > 4 && word.find_first_not_of("Ff") >= word.size() - 4) address &= 0xFFFF;
    (i == 1 ? sidecar.load_address : sidecar.exec_address) = static_cast<uint32_t>(address);
  }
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
