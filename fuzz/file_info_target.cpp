// The information header of a host file and the arguments of ADD FILE
// (commands/file_info.h), over arbitrary file bytes and sizes.
//
// Input:
//   offset  width  field
//   0       1      flags: bit 0 name "-" (else "NAME"), bit 1 load address
//                  given, bit 2 exec address given, bit 3 file size from the
//                  field at 7 (else the length of the file bytes)
//   1       3      load address (24 bits, as the script accepts)
//   4       3      exec address
//   7       8      file size (little-endian)
//   15      ...    the start of the file
//
// Properties: a header is found only when its length field accounts exactly
// for the file behind it, depends on the first 22 bytes alone and has a name
// without a NUL byte of at most 16 characters; a resolved source keeps every
// argument given, takes the rest from that header, has an address the card can
// hold and a length that is the file less the header and fits a file entry.
// Arguments the card cannot hold are refused with a Failure. The file's
// bytes read as a .inf sidecar (commands/inf_sidecar.h), when they are one,
// give a record that is written and read back as it was.
#include <optional>
#include <span>
#include <string>

#include "base/failure.h"
#include "commands/file_info.h"
#include "commands/inf_sidecar.h"
#include "fuzz/harness.h"

namespace {

constexpr char kTarget[] = "file_info";
constexpr size_t kFixed_Length = 15;

uint64_t Little_Endian(const uint8_t* bytes, int width) {
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

bool Same(const std::optional<File_Info_Header>& a, const std::optional<File_Info_Header>& b) {
  if (!a || !b) return !a && !b;
  return a->name == b->name && a->load_address == b->load_address &&
         a->exec_address == b->exec_address && a->length == b->length;
}

}  // namespace

void Fuzz_File_Info(const uint8_t* data, size_t size) {
  if (size < kFixed_Length) return;
  const uint8_t flags = data[0];
  const std::string name = (flags & 1) != 0 ? "-" : "NAME";
  std::optional<uint32_t> load;
  std::optional<uint32_t> exec;
  if ((flags & 2) != 0) load = static_cast<uint32_t>(Little_Endian(data + 1, 3));
  if ((flags & 4) != 0) exec = static_cast<uint32_t>(Little_Endian(data + 4, 3));
  const std::span<const uint8_t> start(data + kFixed_Length, size - kFixed_Length);
  const uint64_t file_size = (flags & 8) != 0 ? Little_Endian(data + 7, 8) : start.size();

  const std::string_view text(reinterpret_cast<const char*>(start.data()), start.size());
  if (const std::optional<Inf_Record> record = Parse_Inf_Record(text)) {
    Fuzz_Check(kTarget, Parse_Inf_Record(Format_Inf_Record(*record)) == record,
               "a sidecar record that does not read back as written");
  }

  const std::optional<File_Info_Header> header = Read_File_Info_Header(start, file_size);
  if (header) {
    Fuzz_Check(kTarget, file_size - header->length == kFile_Info_Header_Length,
               "a header whose length does not account for the file");
    Fuzz_Check(kTarget, header->name.size() <= 16 && header->name.find('\0') == std::string::npos,
               "a header name longer than its field");
    Fuzz_Check(
        kTarget,
        Same(header, Read_File_Info_Header(start.first(kFile_Info_Header_Length), file_size)),
        "the header depends on bytes behind it");
  }

  const Script_Line line{1, 1, "ADD FILE", ""};
  File_Source source;
  try {
    source = Resolve_File_Source(line, name, load, exec, start, file_size);
  } catch (const Failure&) {
    return;  // arguments or a file that the card cannot hold
  }
  const bool asked = name == "-" || !load || !exec;
  Fuzz_Check(kTarget, !asked || header, "information taken from a missing header");
  Fuzz_Check(kTarget, source.header_length == (asked ? kFile_Info_Header_Length : 0),
             "header length");
  Fuzz_Check(kTarget, source.name == (name == "-" ? header->name : name), "name");
  Fuzz_Check(kTarget,
             source.load_address == (load    ? *load
                                     : asked ? header->load_address
                                             : 0),
             "load address");
  Fuzz_Check(kTarget,
             source.exec_address == (exec    ? *exec
                                     : asked ? header->exec_address
                                             : 0),
             "exec address");
  Fuzz_Check(
      kTarget,
      source.load_address <= kFile_Address_Limit && source.exec_address <= kFile_Address_Limit,
      "an address the card cannot hold");
  Fuzz_Check(
      kTarget,
      source.length == file_size - source.header_length && source.length <= kFile_Length_Limit,
      "data length");
}
