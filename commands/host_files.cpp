/*
 * Sizes, reads and checks again the host files that commands use. Host_File_Stamp_Of makes the one
 * status query the rest builds on: the reads take their length from it, and the checks compare a
 * fresh look with what was found earlier. A missing file ends the run without a line, a changed
 * one against the command's line.
 */
#include "commands/host_files.h"

#include <algorithm>
#include <memory>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"

std::optional<Host_File_Stamp> Host_File_Stamp_Of(File_System& files, const std::string& name) {
  // An empty name would otherwise be probed as "no such file" by some
  // libraries and as the current directory by others.
  if (name.empty()) return std::nullopt;
  const Path_Status status = files.Get_Status(name);
  if (status.kind != Path_Kind::kRegular || !status.readable) return std::nullopt;
  return Host_File_Stamp{status.size, status.modified_ns};
}

std::optional<uint64_t> Host_File_Size(File_System& files, const std::string& name) {
  const std::optional<Host_File_Stamp> stamp = Host_File_Stamp_Of(files, name);
  if (!stamp) return std::nullopt;
  return stamp->size;
}

uint64_t Host_File_Size_Or_Fail(File_System& files, const std::string& name) {
  std::optional<uint64_t> size = Host_File_Size(files, name);
  if (!size) Fatal_Error("cannot find file " + Quoted_Name(name));
  return *size;
}

namespace {

// The file's first `size` bytes into the buffer, resized to that.
void Read_Into(File_System& files, const std::string& name, uint64_t size,
               std::vector<uint8_t>& buffer) {
  buffer.resize(size);
  std::unique_ptr<File> file = Open_Host_File(files, name, Open_Mode::kRead);
  size_t count = 0;
  // A failed read may leave any count, so it is set to 0 and meets the same test as a short one.
  // An empty file is opened but not read, and its count of 0 matches.
  if (size > 0 && !file->Read_At(0, buffer.data(), buffer.size(), &count).Ok()) count = 0;
  if (count != size) Fatal_Error("cannot read file " + Quoted_Name(name));
}

}  // namespace

void Read_Host_File(File_System& files, const std::string& name, std::vector<uint8_t>& buffer) {
  Read_Into(files, name, Host_File_Size_Or_Fail(files, name), buffer);
}

std::vector<uint8_t> Read_Host_File_Start(File_System& files, const std::string& name,
                                          uint64_t count) {
  std::vector<uint8_t> buffer;
  // Taking the smaller number keeps a short file from failing as a short read: 99 bytes asked of a
  // 5-byte file become 5.
  Read_Into(files, name, std::min(count, Host_File_Size_Or_Fail(files, name)), buffer);
  return buffer;
}

void Host_File_Changed(const Script_Line& line, const std::string& name) {
  Line_Error(line, "file " + Quoted_Name(name) + " changed while Varnok was running");
}

void Check_Host_File_Size(File_System& files, const Script_Line& line, const std::string& name,
                          uint64_t size) {
  if (Host_File_Size_Or_Fail(files, name) != size) Host_File_Changed(line, name);
}

void Check_Host_File_Unchanged(File_System& files, const Script_Line& line, const std::string& name,
                               const Host_File_Stamp& stamp) {
  const std::optional<Host_File_Stamp> now = Host_File_Stamp_Of(files, name);
  if (!now) Fatal_Error("cannot find file " + Quoted_Name(name));
  // Any difference counts, an earlier time too, so an older copy of the same size put in its place
  // is caught.
  if (now->size != stamp.size || now->modified_ns != stamp.modified_ns) {
    Host_File_Changed(line, name);
  }
}
