#include "commands/host_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/host_open.h"
#include "base/messages.h"

std::optional<uint64_t> Host_File_Size(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  // An empty name would otherwise be probed as "no such file" by some
  // libraries and as the current directory by others.
  if (name.empty()) return std::nullopt;
  const fs::path path(name);
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::is_regular_file(status)) return std::nullopt;
  const uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  // Permission bits alone cannot tell whether this process may read the file
  // (owner, groups, ACLs); opening it can.
  std::ifstream probe(path, std::ios::binary);
  if (!probe) return std::nullopt;
  return static_cast<uint64_t>(size);
}

uint64_t Host_File_Size_Or_Fail(const std::string& name) {
  std::optional<uint64_t> size = Host_File_Size(name);
  if (!size) Fatal_Error("cannot find file '" + name + "'");
  return *size;
}

namespace {

// The file's first `size` bytes into the buffer, resized to that.
void Read_Into(const std::string& name, uint64_t size, std::vector<uint8_t>& buffer) {
  buffer.resize(size);
  FILE* file = Open_File(name, "rb");
  const size_t count = size == 0 ? 0 : std::fread(buffer.data(), 1, buffer.size(), file);
  std::fclose(file);
  if (count != size) Fatal_Error("cannot read file '" + name + "'");
}

}  // namespace

void Read_Host_File(const std::string& name, std::vector<uint8_t>& buffer) {
  Read_Into(name, Host_File_Size_Or_Fail(name), buffer);
}

std::vector<uint8_t> Read_Host_File_Start(const std::string& name, uint64_t count) {
  std::vector<uint8_t> buffer;
  Read_Into(name, std::min(count, Host_File_Size_Or_Fail(name)), buffer);
  return buffer;
}

void Host_File_Changed(const Script_Line& line, const std::string& name) {
  Line_Error(line, "file '" + name + "' changed while Varnok was running");
}

void Check_Host_File_Size(const Script_Line& line, const std::string& name, uint64_t size) {
  if (Host_File_Size_Or_Fail(name) != size) Host_File_Changed(line, name);
}
