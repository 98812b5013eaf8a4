// What a power cut can leave of a file: a File_System that records every
// write and sync made on one file through it (the card image), forwarding
// all calls to the file system it wraps, and the states the recording allows.
//
// The model is that of the crash-consistency studies (ALICE, CrashMonkey):
// a sync of the file (or a flush of its whole file system, Sync_Directory)
// makes every write before it durable; of the writes since the last sync,
// any subset may have reached the medium when the power fails, and a write
// of several 512-byte sectors may be torn, any subset of its sectors
// reaching it. A single sector is written whole. Overlapping writes of one
// epoch are applied in the order they were made.
//
// Crash_States enumerates, for each epoch (the writes between two syncs,
// with all earlier epochs durable), every subset of its writes when there are
// at most kExhaustive_Writes, otherwise a seeded sample of subsets; and for
// each write of several sectors, sampled subsets of its sectors, over the
// epoch's earlier writes and over none of them.
#ifndef TESTS_HELPERS_CRASH_RECORDER_H_
#define TESTS_HELPERS_CRASH_RECORDER_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/file_system.h"

struct Recorded_Write {
  uint64_t offset = 0;
  std::vector<uint8_t> bytes;
};

// The writes between two syncs, in the order they were made.
using Write_Epoch = std::vector<Recorded_Write>;

class Crash_Recorder : public File_System {
 public:
  Crash_Recorder(File_System& inner, std::string path);

  // One epoch per sync, and the writes after the last sync as the final one.
  const std::vector<Write_Epoch>& Get_Epochs() const { return epochs_; }
  uint64_t Get_Syncs() const { return syncs_; }
  uint64_t Get_Bytes_Written() const { return bytes_written_; }

  Io_Status Open(const std::string& path, Open_Mode mode, std::unique_ptr<File>* file) override;
  Path_Status Get_Status(const std::string& path) override { return inner_.Get_Status(path); }
  Io_Status Make_Directory(const std::string& path) override { return inner_.Make_Directory(path); }
  Io_Status Remove(const std::string& path) override { return inner_.Remove(path); }
  Io_Status List_Directory(const std::string& directory, std::vector<std::string>* names) override {
    return inner_.List_Directory(directory, names);
  }
  Io_Status Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  Io_Status Lock(const std::string& path, std::unique_ptr<File_Lock>* lock) override {
    return inner_.Lock(path, lock);
  }
  Io_Status Sync_Directory(const std::string& directory) override;

 private:
  friend class Recorded_File;
  void Record_Write(uint64_t offset, const void* source, size_t length);
  void Record_Sync();

  File_System& inner_;
  std::string path_;
  std::vector<Write_Epoch> epochs_{1};
  uint64_t syncs_ = 0;
  uint64_t bytes_written_ = 0;
};

constexpr size_t kExhaustive_Writes = 8;

// Every state the recorded epochs allow, starting from `before` (the file's
// bytes when the recording began), as whole images; `visit` is called once
// for each, and the states are not kept.
void For_Each_Crash_State(const std::vector<uint8_t>& before,
                          const std::vector<Write_Epoch>& epochs, uint32_t seed,
                          const std::function<void(const std::vector<uint8_t>&)>& visit);

#endif  // TESTS_HELPERS_CRASH_RECORDER_H_
