#include "commands/host_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "driver/host_open.h"
#include "driver/messages.h"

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

void Read_Host_File(const std::string& name, std::vector<uint8_t>& buffer) {
  const uint64_t size = Host_File_Size_Or_Fail(name);
  buffer.resize(size);
  FILE* file = Open_File(name, "rb");
  const size_t count = size == 0 ? 0 : std::fread(buffer.data(), 1, buffer.size(), file);
  std::fclose(file);
  if (count != size) Fatal_Error("cannot read file '" + name + "'");
}
