// A file system held in memory, for tests: files are byte vectors keyed by
// path, and a fault plan makes chosen calls fail, fall short or stop the
// "process" there.
//
// Paths are compared after dropping empty and "." components ("a//b/" and
// "./a/b" name "a/b"); ".." is not resolved. A path inside a directory needs
// that directory; the top ("" or "/") is always there. Set-up and inspection
// (Add_..., Get_Bytes, Get_Writes, Exists, Get_Paths) are never counted and
// never fail.
//
// Every write that puts bytes into a file is recorded, so that a test can see
// how its bytes reached the file (in which pieces, in which order) as well as
// what the file holds in the end.
//
// Every other call is counted on one of two sides, numbered from 1:
//   write side: Write_At, Sync, Truncate, Open for writing (kRead_Write,
//               kCreate_Write or kCreate_New), Close of a file opened for
//               writing, Make_Directory, Remove, Rename, Sync_Directory;
//   read side:  Read_At, Open for reading (kRead, kRead_Uncached), Close of
//               a file opened for reading, Get_Status of a path or a file,
//               List_Directory, Lock.
// A test runs a scenario once to learn how many calls of a side it makes,
// then plans a fault at each of them in turn. A fault at call N of a side:
//   kFail            call N does nothing and reports `error`;
//   kFail_From_Here  call N and every later call of that side fail so;
//   kShort           a transfer moves the first half of its bytes, then
//                    reports `error`; any other call just fails;
//   kKill            the process dies at call N: it does nothing and throws
//                    Simulated_Kill (no Failure, so nothing reports it), and
//                    every later call of the file system does nothing and
//                    fails with EIO. The files stay as the kill left them.
// A File destroyed without Close is released without a counted call. The one
// counted call a failure makes while it unwinds is the Remove with which a
// Replacing_File drops its temporary file (base/replacing_file.h), from a
// destructor, which must not throw. So a kill that strikes while an exception
// unwinds throws nothing: the process is dead all the same (Is_Killed, every
// later call fails) and the exception already on its way goes on.
//
// A file is held by at most one File_Lock at a time (a second Lock fails
// with EWOULDBLOCK, as a second process's would); Hold_Lock takes the hold
// for a test, as another process would, without a counted call.
//
// Files grow when written past their end, the gap reading as zero bytes. A
// block device added with Add_File keeps its size: writing past its end fails
// with ENOSPC. A File must not outlive its file system.
//
// A file opened kRead_Uncached reads as one opened kRead, except from a file
// made counterfeit (Make_Counterfeit): it stands for a card that reports
// more room than it holds. Its medium holds only its first `real_size`
// bytes, and every write lands there at its offset modulo that size, as a
// fake card's controller wraps addresses; reads past the cache come from the
// medium, while every other read sees the bytes as written, as the host's
// cache would show them to the run that wrote them.
#ifndef TESTS_DOUBLES_MEMORY_FILE_SYSTEM_H_
#define TESTS_DOUBLES_MEMORY_FILE_SYSTEM_H_

#include <cerrno>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/file_system.h"

class Memory_File;

class Simulated_Kill : public std::exception {
 public:
  const char* what() const noexcept override { return "simulated kill"; }
};

enum class Call_Side { kRead, kWrite };
enum class Fault_Kind { kFail, kFail_From_Here, kShort, kKill };

struct Fault {
  Call_Side side = Call_Side::kWrite;
  uint64_t call = 1;
  Fault_Kind kind = Fault_Kind::kFail;
  int error = EIO;
};

// What a file added for a test allows. A directory that is not readable
// cannot be searched: nothing below it can be reached (EACCES).
// One write that put bytes into a file: `length` bytes at `offset`.
struct Memory_Write {
  uint64_t offset = 0;
  uint64_t length = 0;
  bool operator==(const Memory_Write&) const = default;
};

struct Memory_Access {
  bool readable = true;
  bool writable = true;
};

class Memory_File_System : public File_System {
 public:
  Memory_File_System() = default;
  Memory_File_System(const Memory_File_System&) = delete;
  Memory_File_System& operator=(const Memory_File_System&) = delete;

  // `kind` is kRegular, kBlock_Device, kChar_Device or kOther.
  void Add_File(const std::string& path, std::vector<uint8_t> bytes, Memory_Access access = {},
                Path_Kind kind = Path_Kind::kRegular);
  void Add_Directory(const std::string& path, Memory_Access access = {});
  // Another name for the existing file or directory at `existing`.
  void Add_Link(const std::string& existing, const std::string& path);
  bool Exists(const std::string& path) const;
  // Holds the existing file at `path` as another process would.
  std::unique_ptr<File_Lock> Hold_Lock(const std::string& path);
  // The bytes of the file at `path`; nothing when there is none.
  std::optional<std::vector<uint8_t>> Get_Bytes(const std::string& path) const;
  // Every file and directory, as normalised paths in sorted order: what a
  // test compares to find a file left behind.
  std::vector<std::string> Get_Paths() const;
  // Makes the existing file at `path` counterfeit (above): its medium starts
  // as its first `real_size` bytes.
  void Make_Counterfeit(const std::string& path, uint64_t real_size);
  // The writes that put bytes into the file now at `path`, in order; a write
  // cut short is recorded with the bytes it put there.
  std::vector<Memory_Write> Get_Writes(const std::string& path) const;

  void Plan_Fault(const Fault& fault) { faults_.push_back(fault); }
  uint64_t Get_Calls(Call_Side side) const { return calls_[int(side)]; }
  bool Is_Killed() const { return killed_; }

  Io_Status Open(const std::string& path, Open_Mode mode, std::unique_ptr<File>* file) override;
  Path_Status Get_Status(const std::string& path) override;
  Io_Status Make_Directory(const std::string& path) override;
  Io_Status Remove(const std::string& path) override;
  Io_Status Rename(const std::string& from, const std::string& to) override;
  Io_Status List_Directory(const std::string& directory, std::vector<std::string>* names) override;
  Io_Status Lock(const std::string& path, std::unique_ptr<File_Lock>* lock) override;
  Io_Status Sync_Directory(const std::string& directory) override;

 private:
  friend class Memory_File;
  friend class Memory_Lock;

  struct Node {
    Path_Kind kind = Path_Kind::kRegular;
    std::vector<uint8_t> bytes;
    Memory_Access access;
    uint64_t inode = 0;
    int64_t modified = 0;
    bool locked = false;
    std::vector<uint8_t> medium;  // of a counterfeit file: what it really holds
  };
  using Node_Pointer = std::shared_ptr<Node>;
  // What the fault plan makes of one call.
  enum class Verdict { kGo, kFail, kShort };
  struct Decision {
    Verdict verdict = Verdict::kGo;
    int error = 0;
  };

  // Counts the next call of a side and decides it; throws Simulated_Kill
  // when the plan kills there, unless an exception is unwinding already.
  Decision Next_Call(Call_Side side);
  void Touch(Node& node) { node.modified = ++clock_; }

  static Path_Status Status_Of(const Node& node);
  Node_Pointer Make_Node(Path_Kind kind, Memory_Access access);
  // The node at a normalised path; null, with the errno value, when there is
  // none or the way to it is barred.
  Node_Pointer Find(const std::string& normal, int* error) const;
  // 0 when the directory holding a normalised path can be searched, and when
  // `adding`, also written; else the errno value.
  int Check_Parent(const std::string& normal, bool adding) const;
  // The file (no directory) at a normalised path, for Remove or Rename: 0
  // when it may be taken out of its directory, else the errno value.
  int Find_File_To_Move(const std::string& normal, Node_Pointer* node) const;

  std::map<std::string, Node_Pointer> nodes_;
  std::vector<std::pair<Node_Pointer, Memory_Write>> writes_;  // nodes kept, so never reused
  std::vector<Fault> faults_;
  uint64_t calls_[2] = {0, 0};
  bool killed_ = false;
  uint64_t next_inode_ = 1;
  int64_t clock_ = 0;
};

#endif  // TESTS_DOUBLES_MEMORY_FILE_SYSTEM_H_
