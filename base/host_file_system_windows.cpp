#include <windows.h>
// After windows.h, whose types it uses.
#include <malloc.h>
#include <winioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <mutex>

#include "base/aligned_read.h"
#include "base/file_system.h"
#include "base/host_platform.h"

// The host file system on Windows, through the Win32 calls, which take paths
// in UTF-16: every path arrives as UTF-8 and is converted. Failures are
// reported as the errno values the rest of the program knows.
//
// Where Windows differs from a POSIX host:
//   - A file is opened shared for reading, writing and deleting, as a POSIX
//     file always is, so that the card can be opened for reading and then
//     for writing beside it while the run's hold on it lasts, and a file can
//     be renamed over while another program reads it.
//   - Locks are mandatory: a locked byte range cannot be read or written
//     through any other handle, even this process's own. The run's hold on
//     the card is therefore a lock of one byte far beyond the end of any
//     card, which no transfer ever reaches. A device that cannot lock byte
//     ranges is held by a named mutex that stands for the device.
//   - The card is a whole disk, \\.\PhysicalDriveN. Windows refuses writes
//     to the sectors of a volume it has mounted on that disk (a card bought
//     with a FAT file system on it), so before the disk is first opened for
//     writing, every volume on it is locked and dismounted, and stays so
//     until the process ends. A volume in use (an open file, an Explorer
//     window) cannot be locked, and the card then cannot be opened for
//     writing (EBUSY).
//   - There is no way to sync a directory's names, nor one file system's
//     data, without administrator rights. A rename here is written through
//     (MOVEFILE_WRITE_THROUGH) before it returns, and a file is flushed when
//     it is closed after writing, so that what Sync_Directory promises is
//     already true when it is called.
//   - A file's identity is its volume's serial number and its file index; a
//     disk's, its disk number.
//   - Standard input has no path; a script from "-" reads its handle.
//   - No call copies a stretch of one file into another: files are copied
//     through a buffer (Copies_Between_Files is false).
//   - A read past the cache (kRead_Uncached) is a handle opened with
//     FILE_FLAG_NO_BUFFERING, which takes only whole sectors into an aligned
//     buffer: such a file reads in aligned blocks and hands out what was
//     asked. A device opened for writing is asked whether it is
//     write-protected (IOCTL_DISK_IS_WRITABLE) before its first write.

namespace {

constexpr int64_t kNanoseconds_Per_Tick = 100;
// FILETIME counts 100 ns ticks from 1601; the file system's times count from
// 1970.
constexpr int64_t kTicks_Before_1970 = 116444736000000000;
// The byte the run's hold locks: beyond the end of any card (99 areas of
// 4 GiB) and any file, so that no read or write of the card ever meets it.
constexpr uint64_t kLock_Offset = uint64_t(1) << 62;
// At most this many bytes go to one ReadFile or WriteFile, whose count is
// 32-bit.
constexpr size_t kTransfer_Limit = size_t(1) << 30;
// Identities of disks (by number) are told apart from those of files (by
// volume serial number, which is 32-bit).
constexpr uint64_t kDisk_Identity = uint64_t(1) << 40;
// The names through which Windows reaches devices: \\.\PhysicalDrive2, \\.\E:.
constexpr char kDevice_Prefix[] = "\\\\.\\";
constexpr char kPhysical_Drive_Prefix[] = "\\\\.\\PhysicalDrive";

int Errno_Of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
      return EBUSY;
    case ERROR_LOCK_VIOLATION:
      return EWOULDBLOCK;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
      return ENOTSUP;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return EIO;
  }
}

Io_Status Last_Error() {
  return Io_Status{Errno_Of(GetLastError())};
}

bool Is_Device_Path(const std::string& path) {
  return path.rfind(kDevice_Prefix, 0) == 0;
}

// The number N of \\.\PhysicalDriveN, or -1 for any other path.
long Physical_Drive_Number(const std::string& path) {
  if (path.rfind(kPhysical_Drive_Prefix, 0) != 0) return -1;
  const std::string digits = path.substr(sizeof kPhysical_Drive_Prefix - 1);
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return -1;
  }
  return std::stol(digits);
}

// A path for the Win32 calls. Windows quietly drops the blanks and dots
// that end a name ("rom.bin " opens "rom.bin"), so such a name would reach
// another file than the one written; it names no file here, as on a POSIX
// host, where no such file exists.
Io_Status Host_Path(const std::string& path, std::wstring* wide) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    if (name != "." && name != ".." && !name.empty() &&
        (name.back() == ' ' || name.back() == '.')) {
      return Io_Status{ENOENT};
    }
    start = end + 1;
  }
  return Wide_Text(path.empty() ? std::string(".") : path, wide) ? Io_Status{} : Io_Status{EILSEQ};
}

// Where a ReadFile, WriteFile or LockFileEx on a file acts.
OVERLAPPED Overlapped_At(uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = DWORD(offset);
  at.OffsetHigh = DWORD(offset >> 32);
  return at;
}

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept : handle_(other.Release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.Release();
    }
    return *this;
  }

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE Get() const { return handle_; }
  HANDLE Release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  // Closes the handle; false when closing fails.
  bool Reset() { return !Valid() || CloseHandle(Release()) != 0; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// CreateFileW on a UTF-8 path, shared as a POSIX file is.
Io_Status Open_Handle(const std::string& path, DWORD access, DWORD disposition, DWORD flags,
                      Handle* handle) {
  std::wstring wide;
  const Io_Status converted = Host_Path(path, &wide);
  if (!converted.Ok()) return converted;
  *handle = Handle(CreateFileW(wide.c_str(), access,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               disposition, flags, nullptr));
  return handle->Valid() ? Io_Status{} : Last_Error();
}

// The identity of the disk open as `handle`, which has no file index.
bool Disk_Identity(HANDLE handle, File_Identity* identity) {
  STORAGE_DEVICE_NUMBER number;
  DWORD returned = 0;
  if (!DeviceIoControl(handle, IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number, sizeof number,
                       &returned, nullptr)) {
    return false;
  }
  *identity = File_Identity{kDisk_Identity | number.DeviceType, number.DeviceNumber};
  return true;
}

// What the handle, opened from `path`, is.
Io_Status Status_Of(HANDLE handle, const std::string& path, Path_Status* status) {
  *status = Path_Status{};
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_CHAR) {
    status->kind = Path_Kind::kChar_Device;
    return Io_Status{};
  }
  if (type == FILE_TYPE_PIPE) {
    status->kind = Path_Kind::kOther;
    return Io_Status{};
  }
  if (Is_Device_Path(path)) {
    // A disk or volume: its size is asked of the device itself.
    status->kind = Path_Kind::kBlock_Device;
    GET_LENGTH_INFORMATION length;
    DWORD returned = 0;
    if (DeviceIoControl(handle, IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &length, sizeof length,
                        &returned, nullptr)) {
      status->size = uint64_t(length.Length.QuadPart);
    }
    Disk_Identity(handle, &status->identity);
    return Io_Status{};
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(handle, &information)) return Last_Error();
  status->kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                     ? Path_Kind::kDirectory
                     : Path_Kind::kRegular;
  status->size = (uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
  const int64_t ticks = int64_t((uint64_t(information.ftLastWriteTime.dwHighDateTime) << 32) |
                                information.ftLastWriteTime.dwLowDateTime);
  status->modified_ns = (ticks - kTicks_Before_1970) * kNanoseconds_Per_Tick;
  status->identity =
      File_Identity{information.dwVolumeSerialNumber,
                    (uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
  return Io_Status{};
}

// The volumes of the disks written in this run, locked and dismounted, held
// until the process ends (when Windows lets them go and mounts them afresh).
class Locked_Volumes {
 public:
  // Locks and dismounts every volume on disk `number` unless done already.
  Io_Status Lock_Disk(long number) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (std::find(disks_.begin(), disks_.end(), number) != disks_.end()) return Io_Status{};
    wchar_t name[MAX_PATH];
    HANDLE search = FindFirstVolumeW(name, MAX_PATH);
    if (search == INVALID_HANDLE_VALUE) return Io_Status{};  // no volumes at all
    Io_Status status;
    do {
      status = Lock_If_On_Disk(name, number);
    } while (status.Ok() && FindNextVolumeW(search, name, MAX_PATH));
    FindVolumeClose(search);
    if (status.Ok()) disks_.push_back(number);
    return status;
  }

 private:
  Io_Status Lock_If_On_Disk(const wchar_t* volume_name, long number) {
    // The volume's name ends in "\", which names its root directory; the
    // volume itself is the name without it.
    std::wstring name = volume_name;
    if (!name.empty() && name.back() == L'\\') name.pop_back();
    Handle volume(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr));
    if (!volume.Valid()) {
      // A volume that another program holds may be the card's, and a write
      // to its sectors would fail half-way through the run. One this user
      // may not open at all is left: the disk itself then cannot be opened
      // for writing either (both need an administrator).
      return GetLastError() == ERROR_SHARING_VIOLATION ? Io_Status{EBUSY} : Io_Status{};
    }
    VOLUME_DISK_EXTENTS extents;
    DWORD returned = 0;
    // A volume spread over several disks (ERROR_MORE_DATA) is no card's.
    if (!DeviceIoControl(volume.Get(), IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, nullptr, 0, &extents,
                         sizeof extents, &returned, nullptr) ||
        extents.NumberOfDiskExtents < 1 || long(extents.Extents[0].DiskNumber) != number) {
      return Io_Status{};
    }
    if (!DeviceIoControl(volume.Get(), FSCTL_LOCK_VOLUME, nullptr, 0, nullptr, 0, &returned,
                         nullptr) ||
        !DeviceIoControl(volume.Get(), FSCTL_DISMOUNT_VOLUME, nullptr, 0, nullptr, 0, &returned,
                         nullptr)) {
      return Io_Status{EBUSY};
    }
    volumes_.push_back(std::move(volume));
    return Io_Status{};
  }

  std::mutex mutex_;
  std::vector<long> disks_;
  std::vector<Handle> volumes_;
};

Locked_Volumes& Volumes_Locked() {
  static Locked_Volumes volumes;
  return volumes;
}

class Host_File : public File {
 public:
  // `path` tells a device from a file (base Status_Of); `directory` is a
  // directory opened for reading, whose reads fail.
  // `aligned`: opened without buffering, so reads go in aligned blocks.
  Host_File(Handle handle, bool reading, bool writing, std::string path, bool directory,
            bool aligned = false)
      : handle_(std::move(handle)),
        reading_(reading),
        writing_(writing),
        directory_(directory),
        aligned_(aligned),
        path_(std::move(path)) {
    const DWORD type = GetFileType(handle_.Get());
    in_order_ = type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
  }

  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override {
    *count = 0;
    if (!handle_.Valid() || !reading_) return Io_Status{EBADF};
    if (directory_) return Io_Status{EISDIR};
    uint8_t* to = static_cast<uint8_t*>(destination);
    if (aligned_) return Read_Past_Cache(offset, to, length, count);
    while (*count < length) {
      DWORD moved = 0;
      const DWORD step = DWORD(std::min(length - *count, kTransfer_Limit));
      if (!Transfer(offset + *count, [&](OVERLAPPED* at) {
            return ReadFile(handle_.Get(), to + *count, step, &moved, at) != 0;
          })) {
        const DWORD error = GetLastError();
        // The end of a file read at an offset, or of a pipe whose writer
        // has gone.
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) break;
        return Io_Status{Errno_Of(error)};
      }
      if (moved == 0) break;  // the end of the file
      *count += moved;
      if (in_order_) next_offset_ += moved;
    }
    return Io_Status{};
  }

  Io_Status Write_At(uint64_t offset, const void* source, size_t length) override {
    if (!handle_.Valid() || !writing_) return Io_Status{EBADF};
    const uint8_t* from = static_cast<const uint8_t*>(source);
    size_t done = 0;
    while (done < length) {
      DWORD moved = 0;
      const DWORD step = DWORD(std::min(length - done, kTransfer_Limit));
      if (!Transfer(offset + done, [&](OVERLAPPED* at) {
            return WriteFile(handle_.Get(), from + done, step, &moved, at) != 0;
          })) {
        return Last_Error();
      }
      // A write that moves nothing would be asked again for ever.
      if (moved == 0) return Io_Status{EIO};
      done += moved;
      if (in_order_) next_offset_ += moved;
      unsynced_ = true;
    }
    return Io_Status{};
  }

  Io_Status Sync() override {
    if (!handle_.Valid()) return Io_Status{EBADF};
    if (!FlushFileBuffers(handle_.Get())) return Last_Error();
    unsynced_ = false;
    return Io_Status{};
  }

  Io_Status Truncate(uint64_t length) override {
    if (!handle_.Valid() || !writing_) return Io_Status{EBADF};
    if (length > uint64_t(std::numeric_limits<LONGLONG>::max())) return Io_Status{EINVAL};
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = LONGLONG(length);
    if (!SetFileInformationByHandle(handle_.Get(), FileEndOfFileInfo, &end, sizeof end)) {
      return Last_Error();
    }
    unsynced_ = true;
    return Io_Status{};
  }

  Io_Status Get_Status(Path_Status* status) override {
    if (!handle_.Valid()) return Io_Status{EBADF};
    const Io_Status result = Status_Of(handle_.Get(), path_, status);
    status->readable = result.Ok() && reading_ && status->kind == Path_Kind::kRegular;
    return result;
  }

  // What was written is flushed before the handle goes: Windows has no
  // later call that could make it stable (see the top of this file).
  Io_Status Close() override {
    if (!handle_.Valid()) return Io_Status{EBADF};
    Io_Status status;
    if (unsynced_ && GetFileType(handle_.Get()) == FILE_TYPE_DISK) status = Sync();
    if (!handle_.Reset() && status.Ok()) status = Last_Error();
    return status;
  }

 private:
  // A read without buffering, in whole aligned blocks.
  Io_Status Read_Past_Cache(uint64_t offset, uint8_t* to, size_t length, size_t* count) {
    return Read_Aligned(
        offset, to, length, count, [&](uint64_t at, uint8_t* block, size_t ask, size_t* moved) {
          DWORD read = 0;
          OVERLAPPED where = Overlapped_At(at);
          *moved = 0;
          if (!ReadFile(handle_.Get(), block, DWORD(ask), &read, &where)) {
            const DWORD error = GetLastError();
            return error == ERROR_HANDLE_EOF ? Io_Status{} : Io_Status{Errno_Of(error)};
          }
          *moved = read;
          return Io_Status{};
        });
  }

  // One ReadFile or WriteFile at `offset` (a file's own position when it is
  // read or written in order, which must then be where the last transfer
  // ended).
  template <class Call>
  bool Transfer(uint64_t offset, Call call) {
    if (in_order_) {
      if (offset != next_offset_) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return false;
      }
      return call(nullptr);
    }
    OVERLAPPED at = Overlapped_At(offset);
    return call(&at);
  }

  Handle handle_;
  bool reading_;
  bool writing_;
  bool directory_;
  bool aligned_;
  std::string path_;
  bool in_order_ = false;  // a pipe or console, which has no offsets
  uint64_t next_offset_ = 0;
  bool unsynced_ = false;  // written since the last flush
};

// A mutex's name stands for the device it holds; it lives in the global
// namespace, so that runs in every session of the machine see it.
std::wstring Mutex_Name(const File_Identity& identity) {
  return L"Global\\varnok-card-" + std::to_wstring(identity.device) + L"-" +
         std::to_wstring(identity.inode);
}

class Host_Lock : public File_Lock {
 public:
  Host_Lock(Handle handle, bool mutex) : handle_(std::move(handle)), mutex_(mutex) {}
  ~Host_Lock() override {
    if (mutex_) {
      ReleaseMutex(handle_.Get());
    } else {
      OVERLAPPED at = Overlapped_At(kLock_Offset);
      UnlockFileEx(handle_.Get(), 0, 1, 0, &at);
    }
  }

 private:
  Handle handle_;
  bool mutex_;
};

class Host_System : public File_System {
 public:
  Io_Status Open(const std::string& path, Open_Mode mode, std::unique_ptr<File>* file) override {
    file->reset();
    const bool device = Is_Device_Path(path);
    DWORD access = GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    if (mode == Open_Mode::kRead_Write) access = GENERIC_READ | GENERIC_WRITE;
    if (mode == Open_Mode::kCreate_Write) {
      access = GENERIC_WRITE;
      // A device is written where it is; only a file is created anew.
      disposition = device ? OPEN_EXISTING : CREATE_ALWAYS;
    }
    if (mode == Open_Mode::kCreate_New) {
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
    }
    const bool uncached = mode == Open_Mode::kRead_Uncached;
    const bool writing = mode != Open_Mode::kRead && !uncached;
    const long disk = Physical_Drive_Number(path);
    if (writing && disk >= 0) {
      const Io_Status locked = Volumes_Locked().Lock_Disk(disk);
      if (!locked.Ok()) return locked;
    }
    Handle handle;
    // Directories open only with backup semantics; opened so for reading,
    // as on a POSIX host, their reads then fail.
    DWORD flags = writing ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_BACKUP_SEMANTICS;
    if (uncached) flags = FILE_FLAG_NO_BUFFERING;
    Io_Status opened = Open_Handle(path, access, disposition, flags, &handle);
    if (!opened.Ok()) {
      if (opened.error == EACCES && writing && Get_Status(path).kind == Path_Kind::kDirectory) {
        opened.error = EISDIR;
      }
      return opened;
    }
    Path_Status status;
    const bool directory = !writing && Status_Of(handle.Get(), path, &status).Ok() &&
                           status.kind == Path_Kind::kDirectory;
    if (mode == Open_Mode::kRead_Write && device) {
      DWORD returned = 0;
      if (!DeviceIoControl(handle.Get(), IOCTL_DISK_IS_WRITABLE, nullptr, 0, nullptr, 0, &returned,
                           nullptr) &&
          GetLastError() == ERROR_WRITE_PROTECT) {
        return Io_Status{EROFS};
      }
    }
    const bool reading = mode != Open_Mode::kCreate_Write && mode != Open_Mode::kCreate_New;
    *file =
        std::make_unique<Host_File>(std::move(handle), reading, writing, path, directory, uncached);
    return Io_Status{};
  }

  Io_Status Open_Standard_Input(std::unique_ptr<File>* file) override {
    file->reset();
    HANDLE duplicate = nullptr;
    const HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, GetStdHandle(STD_INPUT_HANDLE), process, &duplicate, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
      return Last_Error();
    }
    *file = std::make_unique<Host_File>(Handle(duplicate), true, false, std::string(), false);
    return Io_Status{};
  }

  Path_Status Get_Status(const std::string& path) override {
    Handle handle;
    // No access at all is asked: looking at a device or a file needs none.
    const Io_Status opened =
        Open_Handle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, &handle);
    Path_Status status;
    if (!opened.Ok()) {
      status.error = opened.error;
      return status;
    }
    const Io_Status known = Status_Of(handle.Get(), path, &status);
    if (!known.Ok()) {
      status = Path_Status{};
      status.error = known.error;
      return status;
    }
    // A device's size is known from its open File alone.
    if (status.kind == Path_Kind::kBlock_Device) status.size = 0;
    if (status.kind == Path_Kind::kRegular) {
      Handle reader;
      status.readable = Open_Handle(path, GENERIC_READ, OPEN_EXISTING, 0, &reader).Ok();
    }
    return status;
  }

  Io_Status Make_Directory(const std::string& path) override {
    std::wstring wide;
    const Io_Status converted = Host_Path(path, &wide);
    if (!converted.Ok()) return converted;
    return CreateDirectoryW(wide.c_str(), nullptr) ? Io_Status{} : Last_Error();
  }

  Io_Status Remove(const std::string& path) override {
    std::wstring wide;
    const Io_Status converted = Host_Path(path, &wide);
    if (!converted.Ok()) return converted;
    return DeleteFileW(wide.c_str()) ? Io_Status{} : Last_Error();
  }

  Io_Status Rename(const std::string& from, const std::string& to) override {
    std::wstring wide_from;
    std::wstring wide_to;
    Io_Status converted = Host_Path(from, &wide_from);
    if (converted.Ok()) converted = Host_Path(to, &wide_to);
    if (!converted.Ok()) return converted;
    return MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? Io_Status{}
               : Last_Error();
  }

  Io_Status List_Directory(const std::string& directory, std::vector<std::string>* names) override {
    names->clear();
    std::wstring pattern;
    const Io_Status converted = Host_Path(directory, &pattern);
    if (!converted.Ok()) return converted;
    if (pattern.back() != L'/' && pattern.back() != L'\\' && pattern.back() != L':') {
      pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
      const Io_Status status = Last_Error();
      // A file named as a directory is none.
      if (status.error == ENOENT && Get_Status(directory).kind == Path_Kind::kRegular) {
        return Io_Status{ENOTDIR};
      }
      return status;
    }
    do {
      const std::string name = Utf8_Text(entry.cFileName, std::wcslen(entry.cFileName));
      if (name != "." && name != "..") names->push_back(name);
    } while (FindNextFileW(search, &entry));
    const DWORD error = GetLastError();
    FindClose(search);
    std::sort(names->begin(), names->end());
    return error == ERROR_NO_MORE_FILES ? Io_Status{} : Io_Status{Errno_Of(error)};
  }

  // Renames were written through and written files flushed as they were
  // closed; what remains is to be sure that the directory is one. Flushing
  // its own handle, where Windows allows that, is done too.
  Io_Status Sync_Directory(const std::string& directory) override {
    Handle handle;
    const Io_Status opened = Open_Handle(directory, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, &handle);
    if (!opened.Ok()) {
      const Path_Status status = Get_Status(directory);
      if (status.kind == Path_Kind::kMissing) return Io_Status{status.error};
      return status.kind == Path_Kind::kDirectory ? Io_Status{} : Io_Status{ENOTDIR};
    }
    Path_Status status;
    const Io_Status known = Status_Of(handle.Get(), directory, &status);
    if (!known.Ok()) return known;
    if (status.kind != Path_Kind::kDirectory) return Io_Status{ENOTDIR};
    static_cast<void>(FlushFileBuffers(handle.Get()));
    return Io_Status{};
  }

  Io_Status Lock(const std::string& path, std::unique_ptr<File_Lock>* lock) override {
    lock->reset();
    Handle handle;
    const Io_Status opened =
        Open_Handle(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, &handle);
    if (!opened.Ok()) return opened;
    OVERLAPPED at = Overlapped_At(kLock_Offset);
    if (LockFileEx(handle.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at)) {
      *lock = std::make_unique<Host_Lock>(std::move(handle), false);
      return Io_Status{};
    }
    const Io_Status locked = Last_Error();
    if (locked.error != ENOTSUP && locked.error != EACCES) return locked;
    // A device (or a directory) cannot lock byte ranges: a mutex named
    // after it stands for it.
    Path_Status status;
    if (!Status_Of(handle.Get(), path, &status).Ok() ||
        (status.identity == File_Identity{} && status.kind != Path_Kind::kDirectory)) {
      return Io_Status{ENOLCK};
    }
    Handle mutex(CreateMutexW(nullptr, FALSE, Mutex_Name(status.identity).c_str()));
    if (!mutex.Valid()) return Io_Status{ENOLCK};
    const DWORD waited = WaitForSingleObject(mutex.Get(), 0);
    // An abandoned mutex was held by a run that ended without letting go.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return Io_Status{EWOULDBLOCK};
    *lock = std::make_unique<Host_Lock>(std::move(mutex), true);
    return Io_Status{};
  }
};

}  // namespace

File_System& Host_File_System() {
  static Host_System host;
  return host;
}
