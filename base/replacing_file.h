// Replacing a host file whole or not at all.
//
// A command that writes a host file (EXTRACT's copy of an object, BACKUP's
// data files and script, a new card image) must never leave half a file where
// a whole one was, nor empty an old file before its replacement is known to
// be complete. So the bytes go to a temporary file beside the target, in the
// same directory and so on the same file system, and only when every one of
// them is written is the temporary file renamed over the target, which the
// host does in one step. Until then the target is as it was.
//
// A file's bytes reach stable storage before its name does, so that a crash
// of the host leaves the old file, the new one whole, or (for a new target)
// none, never an empty or partial file under the target's name. A file
// committed alone is synced before its rename. Files written together (all
// of a run's EXTRACT copies) go into a Replacing_File_Batch instead: each is
// written and closed, then the batch syncs them all with one flush of the
// host's storage per directory, renames each into place, and the run syncs
// those directories once more before it reports success
// (Replacing_File_Batch::Sync_Names): two flushes however many files, where a
// sync of each file is most of the cost of writing many small ones. BACKUP,
// whose script must not take its name before its data files have theirs, does
// the same steps itself and hands the files it committed to the batch, whose
// names then wait for the same last flush.
//
// A Replacing_File destroyed before Commit (a failure unwinding past it)
// closes and removes its temporary file: the one host-file action allowed
// while a failure unwinds. A killed process can leave a temporary
// file behind, never a partial target.
//
// The temporary file is ".<target's name>.varnok-<process>-<count>" in the
// target's directory (the name cut to its first 100 bytes, so that the
// temporary name stays a legal one), always created anew (kCreate_New: never
// an existing file, never through a link). A target name too long for the
// host fails at Open, as opening it directly would.
//
// A target that exists and is no regular file (a device, a fifo, a terminal,
// /dev/stdout) cannot be replaced by renaming; it is written in place, and
// Commit only closes it. A directory is no target at all.
//
// Renaming puts a new file in the target's place: a link named as the target
// is replaced rather than written through, another hard link keeps the old
// bytes, and the file has the permissions of a new file.
//
// Every call reports an Io_Status as base/file_system.h does; the callers turn
// failures into messages (base/host_open.h), naming the target, never the
// temporary file.
#ifndef BASE_REPLACING_FILE_H_
#define BASE_REPLACING_FILE_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/file_system.h"

class Replacing_File {
 public:
  // Opens nothing yet; `files` is the file system of the target and of its
  // temporary file, and must outlive this object.
  Replacing_File(File_System& files, std::string target);
  ~Replacing_File();

  Replacing_File(const Replacing_File&) = delete;
  Replacing_File& operator=(const Replacing_File&) = delete;

  // Leaves the file unsynced at Finish: the caller flushes the host's
  // storage (File_System::Sync_Directory) before it commits.
  void Sync_Later() { sync_later_ = true; }
  // Creates the temporary file (or opens a target that is written in place).
  Io_Status Open();
  // As File::Write_At; a length of 0 touches nothing.
  Io_Status Write_At(uint64_t offset, const void* source, size_t length);
  // As source.Copy_To into this file: ENOTSUP when the host cannot copy
  // between the two, and the caller writes through a buffer instead.
  Io_Status Copy_From(File& source, uint64_t source_offset, uint64_t offset, size_t length,
                      size_t* count);
  // Closes the file, once, synced first unless Sync_Later was asked; the
  // target is not touched yet. For callers that replace several files
  // together: finish each as it is done, commit them all at the end.
  Io_Status Finish();
  // Finish (unless done), then rename the temporary file over the target.
  // The new name is stable only once the target's directory is synced
  // (Replacing_File_Batch::Sync_Names).
  Io_Status Commit();

  const std::string& Get_Target() const { return target_; }
  File_System& Get_File_System() const { return files_; }
  // Empty when the target is written in place.
  const std::string& Get_Temporary_Name() const { return temporary_; }

 private:
  Io_Status Create_Temporary();

  File_System& files_;
  std::string target_;
  std::string temporary_;  // set once the temporary file exists
  bool sync_later_ = false;
  std::unique_ptr<File> file_;
  bool finished_ = false;
  bool committed_ = false;
};

// Files replaced together, in the order added, and the directories whose new
// names still wait for a sync: see above.
class Replacing_File_Batch {
 public:
  // Finishes the file, unsynced, and holds it until Commit.
  Io_Status Add(std::unique_ptr<Replacing_File> file);
  // Syncs the directory of every file held (a flush of its file system),
  // then commits each; the batch holds no file afterwards, and the
  // directories of those committed wait for Sync_Names. On a failure,
  // *failed_target names the file it concerns, and the files not yet
  // renamed are dropped.
  Io_Status Commit(std::string* failed_target);
  // A file its caller committed itself: its directory waits for Sync_Names
  // with those of the batch's own files.
  void Note_Committed(const Replacing_File& file);
  // Syncs each waiting directory once and forgets them all. On a failure,
  // *failed_target names a file of the directory that failed.
  Io_Status Sync_Names(std::string* failed_target);

 private:
  struct Unsynced_Name {
    File_System* files;
    std::string target;  // a file committed in the directory
  };

  std::vector<std::unique_ptr<Replacing_File>> files_;
  std::map<std::string, Unsynced_Name> unsynced_;  // by directory
};

#endif  // BASE_REPLACING_FILE_H_
