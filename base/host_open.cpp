#include "base/host_open.h"

#include <cerrno>
#include <system_error>

#include "base/messages.h"

namespace {

// Why a card cannot be written: the failures of opening for writing that
// come from the card itself or from what the user may do, not from its path.
bool Refuses_Writing(int error) {
  return error == EROFS || error == EACCES || error == EPERM || error == ETXTBSY;
}

std::string Host_Says(int error) {
  return "the host says: " + Host_Reason(error);
}

}  // namespace

std::string Host_Reason(int error) {
  switch (error) {
    case ENOENT:
      return "no such file or device";
    case ENOTDIR:
      return "a part of the path is no directory";
    case EISDIR:
      return "it is a directory";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "it is read-only";
    case EBUSY:
    case ETXTBSY:
      return "it is busy";
    case ENXIO:
    case ENODEV:
      return "no such device";
    default:
      return std::generic_category().message(error);
  }
}

void Cannot_Access_Card(const std::string& path, int error) {
  // A card that another program holds (on Windows, a volume of it that
  // cannot be locked because it is in use) can be freed by the user.
  Fatal_Error("cannot access flash card at " + Quoted_Name(path),
              error == EBUSY ? "another program is using the card; close it (on Windows: every "
                               "window and program using the card's drive letters) and run again"
                             : Host_Says(error));
}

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
  if (mode == Open_Mode::kRead_Write && Refuses_Writing(opened.error)) {
    // Only a card that can be read is one that cannot be written.
    std::unique_ptr<File> reader;
    const Io_Status readable = files.Open(path, Open_Mode::kRead, &reader);
    if (!readable.Ok()) Cannot_Access_Card(path, readable.error);
    Fatal_Error("the flash card at " + Quoted_Name(path) + " cannot be written",
                Host_Says(opened.error));
  }
  if (!opened.Ok()) Cannot_Access_Card(path, opened.error);
  Path_Status status;
  if (file->Get_Status(&status).Ok() && status.kind == Path_Kind::kDirectory) {
    Cannot_Access_Card(path, EISDIR);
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
      Cannot_Access_Card(path, status.error);
  }
}
