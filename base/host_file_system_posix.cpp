#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "base/aligned_read.h"
#include "base/file_system.h"

#if defined(__APPLE__)
#include <sys/ioctl.h>
#if __has_include(<sys/disk.h>)
#include <sys/disk.h>
#else
// The macOS headers of a cross compiler may lack this one; its requests as
// Apple's SDK defines them.
#define DKIOCGETBLOCKSIZE _IOR('d', 24, uint32_t)
#define DKIOCGETBLOCKCOUNT _IOR('d', 25, uint64_t)
#define DKIOCISWRITABLE _IOR('d', 29, uint32_t)
#endif
#elif defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

// The host file system is written to POSIX, with a few calls of the host's
// own where they do better. The build finds out which of these the host has
// (VARNOK_HAVE_*, see base/CMakeLists.txt) and can be told to leave out the
// two calls only Linux has, so that the POSIX code every other host runs is
// tested on Linux too:
//   copy_file_range   copies between files inside the kernel (Linux);
//                     without it every copy goes through a buffer.
//   syncfs            flushes the one file system that holds a directory
//                     (Linux); without it sync() flushes them all.
//   st_mtim           a modification time in nanoseconds (POSIX; macOS
//                     names it st_mtimespec); a host with neither gives
//                     whole seconds, and a rewrite within the second that
//                     keeps the size goes unseen there.
// macOS itself differs in three more ways, handled where they arise: fsync
// leaves the data in the drive's cache (F_FULLFSYNC empties it), a disk
// device tells its size only through ioctls, and flock on a device answers
// ENOTSUP.
//
// Two questions only the host's own calls answer: whether a block device is
// read-only (BLKROGET on Linux, DKIOCISWRITABLE on macOS; elsewhere its
// first write says so), and how to read past the host's cache (O_DIRECT on
// Linux, F_NOCACHE on macOS; elsewhere, and on a file system that refuses
// O_DIRECT, the file's cached pages are dropped with posix_fadvise where the
// host has it).

// Device positions reach far beyond 2 GiB (area 2 of a card starts at 4 GiB).
static_assert(sizeof(off_t) >= 8, "files need 64-bit offsets");

namespace {

constexpr mode_t kNew_File_Mode = 0666;
constexpr mode_t kNew_Directory_Mode = 0777;
constexpr int64_t kNanoseconds_Per_Second = 1000000000;

Path_Kind Kind_Of(mode_t mode) {
  if (S_ISREG(mode)) return Path_Kind::kRegular;
  if (S_ISDIR(mode)) return Path_Kind::kDirectory;
  if (S_ISBLK(mode)) return Path_Kind::kBlock_Device;
  if (S_ISCHR(mode)) return Path_Kind::kChar_Device;
  return Path_Kind::kOther;
}

Path_Status Status_Of(const struct stat& info) {
  Path_Status status;
  status.kind = Kind_Of(info.st_mode);
  status.size = uint64_t(info.st_size);
#if defined(VARNOK_HAVE_ST_MTIM)
  status.modified_ns =
      int64_t(info.st_mtim.tv_sec) * kNanoseconds_Per_Second + info.st_mtim.tv_nsec;
#elif defined(VARNOK_HAVE_ST_MTIMESPEC)
  status.modified_ns =
      int64_t(info.st_mtimespec.tv_sec) * kNanoseconds_Per_Second + info.st_mtimespec.tv_nsec;
#else
  status.modified_ns = int64_t(info.st_mtime) * kNanoseconds_Per_Second;
#endif
  status.identity = File_Identity{uint64_t(info.st_dev), uint64_t(info.st_ino)};
  return status;
}

Io_Status Last_Error() {
  return Io_Status{errno};
}

// Hands a file's (or directory's) written bytes to stable storage. On macOS
// fsync stops at the drive's own cache, which F_FULLFSYNC empties too; a file
// system that cannot do so refuses it, and then fsync is what there is.
int Sync_Descriptor(int descriptor) {
  int result;
#if defined(F_FULLFSYNC)
  do {
    result = fcntl(descriptor, F_FULLFSYNC);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
#endif
  do {
    result = fsync(descriptor);
  } while (result != 0 && errno == EINTR);
  return result;
}

// The size of the block device open as `descriptor`, which its status does
// not hold; 0 when it cannot be told.
uint64_t Device_Size(int descriptor) {
#if defined(__APPLE__)
  uint64_t blocks = 0;
  uint32_t block_size = 0;
  if (ioctl(descriptor, DKIOCGETBLOCKCOUNT, &blocks) == 0 &&
      ioctl(descriptor, DKIOCGETBLOCKSIZE, &block_size) == 0) {
    return blocks * block_size;
  }
  return 0;
#else
  // Elsewhere the device's end tells.
  const off_t end = lseek(descriptor, 0, SEEK_END);
  return end > 0 ? uint64_t(end) : 0;
#endif
}

// Whether the block device open as `descriptor` is marked read-only by the
// host; false where that cannot be told.
bool Device_Read_Only(int descriptor) {
#if defined(__APPLE__)
  uint32_t writable = 1;
  return ioctl(descriptor, DKIOCISWRITABLE, &writable) == 0 && writable == 0;
#elif defined(__linux__) && defined(BLKROGET)
  int read_only = 0;
  return ioctl(descriptor, BLKROGET, &read_only) == 0 && read_only != 0;
#else
  static_cast<void>(descriptor);
  return false;
#endif
}

// Drops what the host caches of the file open as `descriptor`, so that the
// reads after it come from the medium.
void Drop_Cache(int descriptor) {
#if defined(POSIX_FADV_DONTNEED)
  static_cast<void>(posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED));
#else
  static_cast<void>(descriptor);
#endif
}

// open(2), again when a signal interrupts it.
int Open_Descriptor(const std::string& path, int flags) {
  int descriptor;
  do {
    descriptor = open(path.c_str(), flags | O_CLOEXEC, kNew_File_Mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

class Host_File : public File {
 public:
  // `aligned`: opened past the host's cache, so reads go in aligned blocks.
  Host_File(int descriptor, bool reading, bool aligned = false)
      : descriptor_(descriptor), reading_(reading), aligned_(aligned) {}
  ~Host_File() override {
    if (descriptor_ >= 0) close(descriptor_);
  }

  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override {
    *count = 0;
    if (aligned_) return Read_Past_Cache(offset, static_cast<uint8_t*>(destination), length, count);
    uint8_t* to = static_cast<uint8_t*>(destination);
    while (*count < length) {
      uint8_t* const at = to + *count;
      const size_t rest = length - *count;
      const ssize_t step = Step(
          offset + *count, [&](off_t position) { return pread(descriptor_, at, rest, position); },
          [&] { return read(descriptor_, at, rest); });
      if (step < 0) return Last_Error();
      if (step == 0) break;  // the end of the file
      *count += size_t(step);
    }
    return Io_Status{};
  }

  Io_Status Write_At(uint64_t offset, const void* source, size_t length) override {
    const uint8_t* from = static_cast<const uint8_t*>(source);
    size_t done = 0;
    while (done < length) {
      const uint8_t* const at = from + done;
      const size_t rest = length - done;
      const ssize_t step = Step(
          offset + done, [&](off_t position) { return pwrite(descriptor_, at, rest, position); },
          [&] { return write(descriptor_, at, rest); });
      if (step < 0) return Last_Error();
      // A write that moves nothing would be asked again for ever.
      if (step == 0) return Io_Status{EIO};
      done += size_t(step);
    }
    return Io_Status{};
  }

  Io_Status Sync() override {
    if (descriptor_ < 0) return Io_Status{EBADF};
    return Sync_Descriptor(descriptor_) == 0 ? Io_Status{} : Last_Error();
  }

  Io_Status Truncate(uint64_t length) override {
    if (descriptor_ < 0) return Io_Status{EBADF};
    if (length > uint64_t(std::numeric_limits<off_t>::max())) return Io_Status{EINVAL};
    int result;
    do {
      result = ftruncate(descriptor_, off_t(length));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? Io_Status{} : Last_Error();
  }

  Io_Status Get_Status(Path_Status* status) override {
    struct stat info;
    if (descriptor_ < 0) return Io_Status{EBADF};
    if (fstat(descriptor_, &info) != 0) return Last_Error();
    *status = Status_Of(info);
    status->readable = reading_ && status->kind == Path_Kind::kRegular;
    if (status->kind == Path_Kind::kBlock_Device) status->size = Device_Size(descriptor_);
    return Io_Status{};
  }

  Io_Status Copy_To(uint64_t offset, File& destination, uint64_t destination_offset, size_t length,
                    size_t* count) override {
    *count = 0;
#if defined(VARNOK_HAVE_COPY_FILE_RANGE)
    auto* to = dynamic_cast<Host_File*>(&destination);
    if (to == nullptr || in_order_ || to->in_order_ || descriptor_ < 0 || to->descriptor_ < 0 ||
        offset > uint64_t(std::numeric_limits<off_t>::max()) - length ||
        destination_offset > uint64_t(std::numeric_limits<off_t>::max()) - length) {
      return Io_Status{ENOTSUP};
    }
    while (*count < length) {
      off_t from = off_t(offset + *count);
      off_t at = off_t(destination_offset + *count);
      const ssize_t step =
          copy_file_range(descriptor_, &from, to->descriptor_, &at, length - *count, 0);
      if (step < 0) {
        if (errno == EINTR) continue;
        // Not between these two (another file system type, a device): the
        // caller's buffer does it.
        if (*count == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                            errno == EOPNOTSUPP || errno == EBADF)) {
          return Io_Status{ENOTSUP};
        }
        return Last_Error();
      }
      if (step == 0) break;  // the end of this file
      *count += size_t(step);
    }
    return Io_Status{};
#else
    static_cast<void>(offset);
    static_cast<void>(destination);
    static_cast<void>(destination_offset);
    static_cast<void>(length);
    return Io_Status{ENOTSUP};
#endif
  }

  // Never retried: Linux releases the descriptor even when close reports
  // EINTR, and a retry could close a descriptor opened meanwhile.
  Io_Status Close() override {
    if (descriptor_ < 0) return Io_Status{EBADF};
    const int result = close(descriptor_);
    descriptor_ = -1;
    return result != 0 && errno != EINTR ? Last_Error() : Io_Status{};
  }

 private:
  // A read past the host's cache, in whole aligned blocks.
  Io_Status Read_Past_Cache(uint64_t offset, uint8_t* destination, size_t length, size_t* count) {
    return Read_Aligned(
        offset, destination, length, count,
        [&](uint64_t at, uint8_t* block, size_t ask, size_t* moved) {
          const ssize_t step = Step(
              at, [&](off_t position) { return pread(descriptor_, block, ask, position); },
              [&] { return read(descriptor_, block, ask); });
          if (step < 0) return Last_Error();
          *moved = size_t(step);
          return Io_Status{};
        });
  }

  // One transfer at `offset` by `positioned` (pread or pwrite), or for a pipe
  // or terminal, which refuses those, by `in_order` (read or write) when the
  // offset is where the last one ended. -1 with errno on failure.
  template <class Positioned, class In_Order>
  ssize_t Step(uint64_t offset, Positioned positioned, In_Order in_order) {
    if (descriptor_ < 0) {
      errno = EBADF;
      return -1;
    }
    if (offset > uint64_t(std::numeric_limits<off_t>::max())) {
      errno = EINVAL;
      return -1;
    }
    for (;;) {
      ssize_t moved;
      if (!in_order_) {
        moved = positioned(off_t(offset));
        if (moved < 0 && errno == ESPIPE) {
          in_order_ = true;
          continue;
        }
      } else if (offset != next_offset_) {
        errno = ESPIPE;
        return -1;
      } else {
        moved = in_order();
        if (moved > 0) next_offset_ += uint64_t(moved);
      }
      if (moved >= 0 || errno != EINTR) return moved;
    }
  }

  int descriptor_;
  bool reading_;
  bool aligned_;
  bool in_order_ = false;
  uint64_t next_offset_ = 0;  // of a file read or written in order
};

// flock(2) rather than fcntl(2) locks: a record lock would vanish as soon as
// the process closed any descriptor of the file, and the card has
// descriptors of its own beside the hold (one for reading, then one for
// writing) that come and go. A flock lock belongs to this descriptor alone,
// which stays open for as long as the hold lasts.
class Host_Lock : public File_Lock {
 public:
  explicit Host_Lock(int descriptor) : descriptor_(descriptor) {}
  ~Host_Lock() override { close(descriptor_); }

 private:
  int descriptor_;
};

class Host_System : public File_System {
 public:
  Io_Status Open(const std::string& path, Open_Mode mode, std::unique_ptr<File>* file) override {
    file->reset();
    int flags = O_RDONLY;
    if (mode == Open_Mode::kRead_Write) flags = O_RDWR;
    if (mode == Open_Mode::kCreate_Write) flags = O_WRONLY | O_CREAT | O_TRUNC;
    if (mode == Open_Mode::kCreate_New) flags = O_WRONLY | O_CREAT | O_EXCL;
    if (mode == Open_Mode::kRead_Uncached) return Open_Uncached(path, file);
    const int descriptor = Open_Descriptor(path, flags);
    if (descriptor < 0) return Last_Error();
    if (mode == Open_Mode::kRead_Write) {
      struct stat info;
      if (fstat(descriptor, &info) == 0 && S_ISBLK(info.st_mode) && Device_Read_Only(descriptor)) {
        close(descriptor);
        return Io_Status{EROFS};
      }
    }
    const bool reading = mode == Open_Mode::kRead || mode == Open_Mode::kRead_Write;
    *file = std::make_unique<Host_File>(descriptor, reading);
    return Io_Status{};
  }

  // O_DIRECT where the file system takes it (Linux; tmpfs refuses it with
  // EINVAL), F_NOCACHE on macOS; otherwise the cache of the file is dropped.
  Io_Status Open_Uncached(const std::string& path, std::unique_ptr<File>* file) {
    int descriptor = -1;
#if defined(O_DIRECT)
    descriptor = Open_Descriptor(path, O_RDONLY | O_DIRECT);
    if (descriptor < 0 && errno != EINVAL) return Last_Error();
    if (descriptor >= 0) {
      *file = std::make_unique<Host_File>(descriptor, true, true);
      return Io_Status{};
    }
#endif
    descriptor = Open_Descriptor(path, O_RDONLY);
    if (descriptor < 0) return Last_Error();
#if defined(F_NOCACHE)
    static_cast<void>(fcntl(descriptor, F_NOCACHE, 1));
#endif
    Drop_Cache(descriptor);
    *file = std::make_unique<Host_File>(descriptor, true, true);
    return Io_Status{};
  }

  Path_Status Get_Status(const std::string& path) override {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
      Path_Status missing;
      missing.error = errno;
      return missing;
    }
    Path_Status status = Status_Of(info);
    if (status.kind == Path_Kind::kRegular) {
      // Permission bits alone cannot tell whether this process may read the
      // file (owner, groups, ACLs, capabilities); opening it can. Should the
      // file have become a fifo meanwhile, O_NONBLOCK keeps the probe quick.
      const int descriptor = Open_Descriptor(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
      status.readable = descriptor >= 0;
      if (descriptor >= 0) close(descriptor);
    }
    return status;
  }

  Io_Status Make_Directory(const std::string& path) override {
    return mkdir(path.c_str(), kNew_Directory_Mode) == 0 ? Io_Status{} : Last_Error();
  }

  Io_Status Remove(const std::string& path) override {
    return unlink(path.c_str()) == 0 ? Io_Status{} : Last_Error();
  }

  Io_Status Rename(const std::string& from, const std::string& to) override {
    return rename(from.c_str(), to.c_str()) == 0 ? Io_Status{} : Last_Error();
  }

  bool Copies_Between_Files() const override {
#if defined(VARNOK_HAVE_COPY_FILE_RANGE)
    return true;
#else
    return false;
#endif
  }

  Io_Status List_Directory(const std::string& directory, std::vector<std::string>* names) override {
    names->clear();
    DIR* stream = opendir(directory.empty() ? "." : directory.c_str());
    if (stream == nullptr) return Last_Error();
    errno = 0;
    while (const dirent* entry = readdir(stream)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    const Io_Status status = errno == 0 ? Io_Status{} : Last_Error();
    closedir(stream);
    std::sort(names->begin(), names->end());
    return status;
  }

  Io_Status Sync_Directory(const std::string& directory) override {
    const int descriptor =
        Open_Descriptor(directory.empty() ? "." : directory, O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return Last_Error();
#if defined(VARNOK_HAVE_SYNCFS)
    int result;
    do {
      result = syncfs(descriptor);
    } while (result != 0 && errno == EINTR);
#else
    // Every file system's written data is scheduled out, then the
    // directory's own names are synced; on hosts where sync() does not wait,
    // syncing the directory (on macOS with F_FULLFSYNC, which empties the
    // whole drive's cache) is what makes the wait.
    sync();
    int result = Sync_Descriptor(descriptor);
    // A file system that cannot sync a directory as such (EINVAL) has had
    // its data flushed by sync() already.
    if (result != 0 && errno == EINVAL) result = 0;
#endif
    const Io_Status status = result == 0 ? Io_Status{} : Last_Error();
    close(descriptor);
    return status;
  }

  Io_Status Lock(const std::string& path, std::unique_ptr<File_Lock>* lock) override {
    lock->reset();
    // Reading is enough to lock, and opening a device for reading neither
    // blocks nor acts on it.
    const int descriptor = Open_Descriptor(path, O_RDONLY | O_NOCTTY);
    if (descriptor < 0) return Last_Error();
    int result;
    do {
      result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
      Io_Status status = Last_Error();
      // macOS cannot flock a device and says ENOTSUP, which differs from
      // EOPNOTSUPP there: the host cannot lock such a file.
      if (status.error == ENOTSUP || status.error == EOPNOTSUPP) status.error = ENOLCK;
      close(descriptor);
      return status;
    }
    *lock = std::make_unique<Host_Lock>(descriptor);
    return Io_Status{};
  }
};

}  // namespace

File_System& Host_File_System() {
  static Host_System host;
  return host;
}
