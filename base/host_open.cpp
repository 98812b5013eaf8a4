#include "base/host_open.h"

#include <cerrno>

#include "base/messages.h"

namespace {

[[noreturn]] void Cannot_Access_Card(const std::string& path, const std::string& hint = "") {
  Fatal_Error("cannot access flash card at " + Quoted_Name(path), hint);
}

}  // namespace

std::unique_ptr<File> Open_Host_File(File_System& files, const std::string& name, Open_Mode mode) {
  std::unique_ptr<File> file;
  if (!files.Open(name, mode, &file).Ok()) {
    Fatal_Error("cannot open file " + Quoted_Name(name));
  }
  return file;
}

std::unique_ptr<Replacing_File> Open_Replacing_File(File_System& files, const std::string& name) {
  auto file = std::make_unique<Replacing_File>(files, name);
  if (!file->Open().Ok()) Fatal_Error("cannot open file " + Quoted_Name(name));
  return file;
}

void Check_Written(const Io_Status& status, const std::string& name) {
  if (!status.Ok()) Fatal_Error("cannot write file " + Quoted_Name(name));
}

std::unique_ptr<File> Open_Card_Device(File_System& files, const std::string& path,
                                       Open_Mode mode) {
  std::unique_ptr<File> file;
  const Io_Status opened = files.Open(path, mode, &file);
  // A card that another program holds (on Windows, a volume of it that
  // cannot be locked because it is in use) can be freed by the user.
  if (opened.error == EBUSY) {
    Cannot_Access_Card(path,
                       "another program is using the card; close it (on Windows: every window "
                       "and program using the card's drive letters) and run again");
  }
  if (!opened.Ok()) Cannot_Access_Card(path);
  Path_Status status;
  if (file->Get_Status(&status).Ok() && status.kind == Path_Kind::kDirectory) {
    Cannot_Access_Card(path);
  }
  return file;
}

std::unique_ptr<File_Lock> Lock_Card_Device(File_System& files, const std::string& path) {
  std::unique_ptr<File_Lock> lock;
  const Io_Status status = files.Lock(path, &lock);
  switch (status.error) {
    case 0:
      return lock;
    case EWOULDBLOCK:
      Fatal_Error("the flash card at " + Quoted_Name(path) + " is in use by another run of Varnok");
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
    case EINVAL:
      return nullptr;
    default:
      Cannot_Access_Card(path);
  }
}
