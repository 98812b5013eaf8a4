#include "base/replacing_file.h"

#include <unistd.h>

#include <cerrno>
#include <set>

#include "base/host_platform.h"

namespace {

// The target's name is cut to this in the temporary name, which must stay a
// legal file name (at most 255 bytes) for the longest legal target.
constexpr size_t kTemporary_Stem_Length = 100;
// Attempts at a fresh temporary name before giving up: a name is only taken
// by a file that another run left behind.
constexpr int kTemporary_Name_Attempts = 100;

// Distinguishes the temporary files of one process.
uint64_t Next_Temporary_Number() {
  static uint64_t count = 0;
  return ++count;
}

}  // namespace

Replacing_File::Replacing_File(File_System& files, std::string target)
    : files_(files), target_(std::move(target)) {}

Replacing_File::~Replacing_File() {
  if (committed_ || temporary_.empty()) return;
  file_.reset();
  static_cast<void>(files_.Remove(temporary_));
}

Io_Status Replacing_File::Open() {
  // "dir/" names a directory, whatever is there.
  const size_t name_start = Host_Name_Start(target_);
  if (name_start == target_.size()) return Io_Status{EISDIR};
  // A name the host cannot create would only fail at the rename; opening the
  // target itself would have failed at once.
  if (target_.size() - name_start > kHost_Name_Max || target_.size() >= kHost_Path_Max) {
    return Io_Status{ENAMETOOLONG};
  }
  const Path_Status status = files_.Get_Status(target_);
  switch (status.kind) {
    case Path_Kind::kRegular:
    case Path_Kind::kMissing:
      return Create_Temporary();
    case Path_Kind::kDirectory:
      return Io_Status{EISDIR};
    default:
      return files_.Open(target_, Open_Mode::kCreate_Write, &file_);
  }
}

Io_Status Replacing_File::Create_Temporary() {
  const size_t name_start = Host_Name_Start(target_);
  const std::string stem = target_.substr(0, name_start) + "." +
                           target_.substr(name_start, kTemporary_Stem_Length) + ".varnok-" +
                           std::to_string(getpid()) + "-";
  Io_Status status;
  for (int attempt = 0; attempt < kTemporary_Name_Attempts; ++attempt) {
    const std::string name = stem + std::to_string(Next_Temporary_Number());
    status = files_.Open(name, Open_Mode::kCreate_New, &file_);
    if (status.Ok()) temporary_ = name;
    if (status.error != EEXIST) return status;
  }
  return status;
}

Io_Status Replacing_File::Write_At(uint64_t offset, const void* source, size_t length) {
  if (file_ == nullptr) return Io_Status{EBADF};
  if (length == 0) return Io_Status{};
  return file_->Write_At(offset, source, length);
}

Io_Status Replacing_File::Copy_From(File& source, uint64_t source_offset, uint64_t offset,
                                    size_t length, size_t* count) {
  *count = 0;
  if (file_ == nullptr) return Io_Status{EBADF};
  return source.Copy_To(source_offset, *file_, offset, length, count);
}

Io_Status Replacing_File::Finish() {
  if (file_ == nullptr) return Io_Status{EBADF};
  if (finished_) return Io_Status{};
  finished_ = true;
  // A device or fifo written in place is only closed: syncing a pipe or
  // terminal would fail.
  const bool sync = !temporary_.empty() && !sync_later_;
  Io_Status status = sync ? file_->Sync() : Io_Status{};
  const Io_Status closed = file_->Close();
  if (status.Ok()) status = closed;
  if (!status.Ok()) file_.reset();  // no Commit can follow
  return status;
}

Io_Status Replacing_File::Commit() {
  if (committed_) return Io_Status{};
  if (!finished_) {
    const Io_Status finished = Finish();
    if (!finished.Ok()) return finished;
  }
  if (file_ == nullptr) return Io_Status{EBADF};
  if (!temporary_.empty()) {
    const Io_Status renamed = files_.Rename(temporary_, target_);
    if (!renamed.Ok()) return renamed;
  }
  committed_ = true;
  return Io_Status{};
}

Io_Status Replacing_File_Batch::Add(std::unique_ptr<Replacing_File> file) {
  file->Sync_Later();
  const Io_Status finished = file->Finish();
  if (finished.Ok()) files_.push_back(std::move(file));
  return finished;
}

Io_Status Replacing_File_Batch::Commit(std::string* failed_target) {
  std::vector<std::unique_ptr<Replacing_File>> files;
  files.swap(files_);
  std::set<std::string> directories;
  for (const std::unique_ptr<Replacing_File>& file : files) {
    // A file written in place (a device, a fifo) has no name to wait for.
    const std::string& target = file->Get_Target();
    const std::string directory = target.substr(0, Host_Name_Start(target));
    if (file->Get_Temporary_Name().empty() || !directories.insert(directory).second) continue;
    const Io_Status synced = file->Get_File_System().Sync_Directory(directory);
    if (!synced.Ok()) {
      *failed_target = target;
      return synced;
    }
  }
  for (const std::unique_ptr<Replacing_File>& file : files) {
    const Io_Status committed = file->Commit();
    if (!committed.Ok()) {
      *failed_target = file->Get_Target();
      return committed;
    }
    Note_Committed(*file);
  }
  return Io_Status{};
}

void Replacing_File_Batch::Note_Committed(const Replacing_File& file) {
  // Even a synced replacement waits for its directory: the new name is
  // stable only once the directory is. A file written in place has no new
  // name.
  if (file.Get_Temporary_Name().empty()) return;
  const std::string& target = file.Get_Target();
  unsynced_.emplace(target.substr(0, Host_Name_Start(target)),
                    Unsynced_Name{&file.Get_File_System(), target});
}

Io_Status Replacing_File_Batch::Sync_Names(std::string* failed_target) {
  std::map<std::string, Unsynced_Name> unsynced;
  unsynced.swap(unsynced_);
  for (const auto& [directory, name] : unsynced) {
    const Io_Status status = name.files->Sync_Directory(directory);
    if (!status.Ok()) {
      *failed_target = name.target;
      return status;
    }
  }
  return Io_Status{};
}
