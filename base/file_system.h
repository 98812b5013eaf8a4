// The one way to the card device and to every host file: a File_System that
// opens files and looks at paths, and the open File it hands out.
//
// Nothing else in the program touches a file. There is no file system in
// use by default: main() makes the host one (POSIX file descriptors, or
// Windows handles) and hands it down to the run and to everything that opens a
// file, the way a test hands in another one, such as the in-memory one of
// tests/doubles/memory_file_system.h.
//
// Contract, for every implementation:
//   - Every call returns its outcome as an Io_Status holding the errno value
//     of the failure (0 for success); no call throws a Failure or prints.
//     The callers turn a failure into the run's message through Fatal_Error
//     or Line_Error, so the wording stays theirs.
//   - Transfers name their byte offset; a File has no position of its own.
//     A read delivers the asked bytes, fewer only at the end of the file or
//     when it fails, and always tells how many arrived. A write puts every
//     byte there or fails; a failed write may have put some of them there.
//   - A file that cannot seek (a pipe or terminal named as a script or an
//     output file) can only be read or written in order: each transfer must
//     start where the one before it ended.
//   - Nothing is buffered: a write is handed on before it returns, and closing
//     or destroying a File never writes. A File destroyed without Close is
//     closed and its outcome ignored, which is how a failure unwinds past it.
//   - Close releases the file whatever it reports, and is done at most once.
//   - Lock holds a file for one run at a time: it never waits, and the hold
//     lasts as long as the File_Lock it hands out, whatever is opened and
//     closed meanwhile. It is advisory: it keeps out only those who ask too.
//
// Opening for writing (kRead_Write) a device that the host marks read-only
// (a read-only loop device, a write-protected card) fails at once with EROFS,
// as a file on a read-only mount does, rather than at its first write.
//
// The host implementation behaves as the plain stdio calls would: the same
// files created with the same permissions (0666 and 0777, less the
// umask), the same bytes read and written, a directory opened for reading
// like any file (its reads fail). kCreate_New never follows a link or reuses
// a file that is there already, which is what a temporary file needs.
#ifndef BASE_FILE_SYSTEM_H_
#define BASE_FILE_SYSTEM_H_

#include <errno.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct [[nodiscard]] Io_Status {
  int error = 0;  // an errno value; 0 is success
  bool Ok() const { return error == 0; }
};

enum class Path_Kind { kMissing, kRegular, kDirectory, kBlock_Device, kChar_Device, kOther };

// Tells two names of one file apart from two files: equal for the same file,
// whatever path or link reached it.
struct File_Identity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const File_Identity&) const = default;
};

// What a path (links followed) or an open file is. A path that cannot be
// looked at has kind kMissing and the reason in `error`. The size of a block
// device is known only from its open File (0 from its path).
struct Path_Status {
  Path_Kind kind = Path_Kind::kMissing;
  int error = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;  // modification time, nanoseconds since the epoch
  File_Identity identity;
  // A regular file that this process may open for reading; false for every
  // other kind, since probing a device or fifo by opening it may block or act.
  bool readable = false;
};

enum class Open_Mode {
  kRead,          // an existing file, for reading
  kRead_Write,    // an existing file, for reading and writing in place
  kCreate_Write,  // created, or truncated to nothing, for writing
  kCreate_New,    // created for writing; an existing path is a failure (EEXIST)
  // An existing file, for reading from the medium itself rather than from
  // what the host keeps of it: on a device past the host's cache (O_DIRECT
  // on Linux, F_NOCACHE on macOS, FILE_FLAG_NO_BUFFERING on Windows), on an
  // image file where the host cannot, with the cache of it dropped at
  // opening. What was written must have been synced first. Reads take any
  // offset and length, as for kRead: the host's alignment is met inside.
  kRead_Uncached,
};

class File {
 public:
  virtual ~File() = default;

  // Sets *count to the bytes delivered at `destination`, even on failure.
  virtual Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) = 0;
  virtual Io_Status Write_At(uint64_t offset, const void* source, size_t length) = 0;
  // Hands what was written to stable storage.
  virtual Io_Status Sync() = 0;
  // Cuts or extends (with zero bytes) a file opened for writing to `length`.
  // A file that cannot be written (a view of another) refuses, as here.
  virtual Io_Status Truncate(uint64_t /*length*/) { return Io_Status{EBADF}; }
  virtual Io_Status Get_Status(Path_Status* status) = 0;
  virtual Io_Status Close() = 0;
  // Has the host copy `length` bytes at `offset` to `destination` without
  // bringing them into the process (between two regular host files: the
  // kernel's copy_file_range, as cp and cat use); *count receives the bytes
  // copied, fewer when this file ends. A pair of files that cannot -- the
  // default, other kinds of file, a block device -- refuses with ENOTSUP
  // before copying anything, and the caller copies through a buffer.
  virtual Io_Status Copy_To(uint64_t /*offset*/, File& /*destination*/,
                            uint64_t /*destination_offset*/, size_t /*length*/, size_t* count) {
    *count = 0;
    return Io_Status{ENOTSUP};
  }
};

// An exclusive hold on a file, taken by File_System::Lock and released when
// destroyed (or when the process ends, however it ends).
class File_Lock {
 public:
  virtual ~File_Lock() = default;
};

class File_System {
 public:
  virtual ~File_System() = default;

  // Sets *file to the open file on success, to null otherwise.
  virtual Io_Status Open(const std::string& path, Open_Mode mode, std::unique_ptr<File>* file) = 0;
  // The process's standard input, for reading, as Open would hand it out.
  // POSIX hosts name it /dev/stdin; a host that has no such name says so.
  virtual Io_Status Open_Standard_Input(std::unique_ptr<File>* file) {
    return Open("/dev/stdin", Open_Mode::kRead, file);
  }
  virtual Path_Status Get_Status(const std::string& path) = 0;
  // One level: the parent must exist, and an existing path is a failure.
  virtual Io_Status Make_Directory(const std::string& path) = 0;
  // Removes a file (not a directory).
  virtual Io_Status Remove(const std::string& path) = 0;
  // Replaces `to`, if it exists, in one step.
  virtual Io_Status Rename(const std::string& from, const std::string& to) = 0;
  // The names in a directory ("" is the current one), without "." and "..",
  // in byte order.
  virtual Io_Status List_Directory(const std::string& directory,
                                   std::vector<std::string>* names) = 0;
  // Takes the exclusive hold on the existing file at `path`, or fails at once
  // with EWOULDBLOCK when someone else holds it, or with ENOLCK where the host
  // cannot lock such a file. Sets *lock to the hold on success, to null
  // otherwise.
  virtual Io_Status Lock(const std::string& path, std::unique_ptr<File_Lock>* lock) = 0;
  // Makes every file written on the file system that holds `directory`
  // stable, with the directory's own names (files created and renamed in
  // it): one flush of the host's storage however many files wait for it.
  // "" is the current directory.
  virtual Io_Status Sync_Directory(const std::string& directory) = 0;
  // Whether File::Copy_To may copy between files of this file system at all,
  // so that a caller need not open a file only to learn that it cannot.
  virtual bool Copies_Between_Files() const { return false; }
};

// The host's own file systems, through POSIX calls or Windows's own: the one
// main() hands down. It lives as long as the process.
File_System& Host_File_System();

#endif  // BASE_FILE_SYSTEM_H_
