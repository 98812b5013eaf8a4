#include "base/host_open.h"

#include "base/messages.h"

namespace {

[[noreturn]] void Cannot_Access_Card(const std::string& path) {
  Fatal_Error("cannot access flash card at '" + path + "'");
}

}  // namespace

std::unique_ptr<File> Open_Host_File(const std::string& name, Open_Mode mode) {
  std::unique_ptr<File> file;
  if (!Active_File_System().Open(name, mode, &file).Ok()) {
    Fatal_Error("cannot open file '" + name + "'");
  }
  return file;
}

std::unique_ptr<File> Open_Card_Device(const std::string& path, Open_Mode mode) {
  std::unique_ptr<File> file;
  if (!Active_File_System().Open(path, mode, &file).Ok()) Cannot_Access_Card(path);
  Path_Status status;
  if (file->Get_Status(&status).Ok() && status.kind == Path_Kind::kDirectory) {
    Cannot_Access_Card(path);
  }
  return file;
}
