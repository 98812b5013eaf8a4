#include "base/replacing_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_directory.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Paths = std::vector<std::string>;

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', ' ', 'd', 'a', 't', 'a'};

// Writes kNew in two steps and commits; the first failing call's status.
Io_Status Replace(File_System& files, const std::string& target) {
  Replacing_File file(files, target);
  Io_Status status = file.Open();
  if (status.Ok()) status = file.Write_At(0, kNew.data(), 3);
  if (status.Ok()) status = file.Write_At(3, kNew.data() + 3, kNew.size() - 3);
  if (status.Ok()) status = file.Commit();
  return status;
}

TEST(ReplacingFile, TheTargetChangesOnlyAtCommit) {
  Memory_File_System files;
  files.Add_File("out/old.bin", kOld);
  for (const std::string target : {"out/old.bin", "out/new.bin"}) {
    const std::optional<Bytes> before = files.Get_Bytes(target);
    Replacing_File file(files, target);
    ASSERT_TRUE(file.Open().Ok());
    ASSERT_TRUE(file.Write_At(0, kNew.data(), kNew.size()).Ok());
    ASSERT_TRUE(file.Finish().Ok());
    EXPECT_EQ(files.Get_Bytes(target), before) << target;
    EXPECT_EQ(files.Get_Bytes(file.Get_Temporary_Name()), kNew) << target;
    EXPECT_THAT(file.Get_Temporary_Name(), testing::StartsWith("out/.")) << target;
    ASSERT_TRUE(file.Commit().Ok());
    EXPECT_EQ(files.Get_Bytes(target), kNew) << target;
  }
  EXPECT_EQ(files.Get_Paths(), (Paths{"out", "out/new.bin", "out/old.bin"}));
}

// Every write-side call of a replacement, failed, cut short or killed in
// turn: an existing target keeps its bytes, a missing one stays missing, and
// unless the process died no temporary file is left.
TEST(ReplacingFile, AFailureAtAnyCallLeavesTheTargetAsItWas) {
  for (const bool existing : {true, false}) {
    Memory_File_System counting;
    if (existing) counting.Add_File("old.bin", kOld);
    ASSERT_TRUE(Replace(counting, "old.bin").Ok());
    const uint64_t calls = counting.Get_Calls(Call_Side::kWrite);
    // open, two writes, sync, close, rename
    ASSERT_EQ(calls, 6u);
    for (Fault_Kind kind : {Fault_Kind::kFail, Fault_Kind::kShort, Fault_Kind::kKill}) {
      for (uint64_t call = 1; call <= calls; ++call) {
        Memory_File_System files;
        if (existing) files.Add_File("old.bin", kOld);
        files.Plan_Fault({Call_Side::kWrite, call, kind, EFBIG});
        if (kind == Fault_Kind::kKill) {
          EXPECT_THROW(static_cast<void>(Replace(files, "old.bin")), Simulated_Kill);
        } else {
          EXPECT_EQ(Replace(files, "old.bin").error, EFBIG) << call;
          EXPECT_EQ(files.Get_Paths(), existing ? Paths{"old.bin"} : Paths{}) << call;
        }
        EXPECT_EQ(files.Get_Bytes("old.bin"), existing ? std::optional(kOld) : std::nullopt)
            << call;
      }
    }
  }
}

// A failure unwinding past an uncommitted replacement removes its temporary
// file; a kill at that very call leaves the temporary file behind, never a
// partial target, and the failure is what the caller sees.
TEST(ReplacingFile, AKillWhileAFailureUnwindsLeavesTheTemporaryFile) {
  for (const bool killed : {false, true}) {
    Memory_File_System files;
    files.Add_File("old.bin", kOld);
    std::string temporary;
    EXPECT_THROW(
        {
          Replacing_File file(files, "old.bin");
          ASSERT_TRUE(file.Open().Ok());
          temporary = file.Get_Temporary_Name();
          ASSERT_TRUE(file.Write_At(0, kNew.data(), kNew.size()).Ok());
          if (killed) {
            // open, write, then the Remove as the failure unwinds
            files.Plan_Fault({Call_Side::kWrite, 3, Fault_Kind::kKill});
          }
          throw std::runtime_error("failure");
        },
        std::runtime_error);
    EXPECT_EQ(files.Is_Killed(), killed);
    EXPECT_EQ(files.Get_Bytes("old.bin"), kOld);
    EXPECT_EQ(files.Get_Paths(), killed ? (Paths{temporary, "old.bin"}) : Paths{"old.bin"});
  }
}

// Files replaced together are not synced one by one: the batch flushes each
// directory once before the first rename, the run each once after the last,
// and a failure names a file of the directory. A flush that fails renames
// nothing and leaves nothing behind.
TEST(ReplacingFile, ABatchSyncsEachDirectoryBeforeAndAfterItsRenames) {
  const Paths targets = {"out/a", "out/b", "other/c", "d"};
  for (const bool failing : {false, true}) {
    Memory_File_System files;
    files.Add_Directory("out");
    files.Add_Directory("other");
    std::string failed;
    {
      Replacing_File_Batch batch;
      for (const std::string& target : targets) {
        auto file = std::make_unique<Replacing_File>(files, target);
        ASSERT_TRUE(file->Open().Ok());
        ASSERT_TRUE(file->Write_At(0, kNew.data(), kNew.size()).Ok());
        ASSERT_TRUE(batch.Add(std::move(file)).Ok());
      }
      const uint64_t before = files.Get_Calls(Call_Side::kWrite);
      if (failing) {
        files.Plan_Fault({Call_Side::kWrite, before + 1, Fault_Kind::kFail, EIO});
        EXPECT_EQ(batch.Commit(&failed).error, EIO);
        EXPECT_EQ(failed, "out/a");
      } else {
        ASSERT_TRUE(batch.Commit(&failed).Ok());
        // "out/", "other/" and "", then four renames
        EXPECT_EQ(files.Get_Calls(Call_Side::kWrite) - before, 7u);
        ASSERT_TRUE(batch.Sync_Names(&failed).Ok());
        EXPECT_EQ(files.Get_Calls(Call_Side::kWrite) - before, 10u);
      }
    }
    if (failing) {
      EXPECT_EQ(files.Get_Paths(), (Paths{"other", "out"}));
      continue;
    }
    for (const std::string& target : targets) EXPECT_EQ(files.Get_Bytes(target), kNew) << target;

    // A file committed alone waits for the batch's last flush once noted.
    Replacing_File alone(files, "out/e");
    ASSERT_TRUE(alone.Open().Ok());
    ASSERT_TRUE(alone.Commit().Ok());
    Replacing_File_Batch names;
    names.Note_Committed(alone);
    files.Plan_Fault(
        {Call_Side::kWrite, files.Get_Calls(Call_Side::kWrite) + 1, Fault_Kind::kFail, EIO});
    EXPECT_EQ(names.Sync_Names(&failed).error, EIO);
    EXPECT_EQ(failed, "out/e");
  }
}

TEST(ReplacingFile, NoTemporaryNameIsEverReused) {
  Memory_File_System files;
  Replacing_File first(files, "a");
  Replacing_File second(files, "a");
  ASSERT_TRUE(first.Open().Ok());
  ASSERT_TRUE(second.Open().Ok());
  EXPECT_NE(first.Get_Temporary_Name(), second.Get_Temporary_Name());
  ASSERT_TRUE(second.Write_At(0, kNew.data(), kNew.size()).Ok());
  ASSERT_TRUE(second.Commit().Ok());
  EXPECT_TRUE(first.Commit().Ok());  // the later commit wins, as a later write would
  EXPECT_EQ(files.Get_Bytes("a"), Bytes());
  EXPECT_EQ(files.Get_Paths(), Paths{"a"});
}

// A device or fifo cannot be renamed over: it is written in place. A
// directory is no target.
TEST(ReplacingFile, ATargetThatIsNoRegularFile) {
  Memory_File_System files;
  files.Add_File("tty", {}, {}, Path_Kind::kChar_Device);
  files.Add_Directory("dir");
  ASSERT_TRUE(Replace(files, "tty").Ok());
  EXPECT_EQ(files.Get_Bytes("tty"), kNew);
  EXPECT_EQ(Replace(files, "dir").error, EISDIR);
  EXPECT_EQ(Replace(files, "dir/").error, EISDIR);
  EXPECT_EQ(Replace(files, "missing/").error, EISDIR);
  EXPECT_EQ(Replace(files, "missing/file").error, ENOENT);
  EXPECT_EQ(Replace(files, std::string(256, 'n')).error, ENAMETOOLONG);
  EXPECT_EQ(files.Get_Paths(), (Paths{"dir", "tty"}));
}

// On the host: the rename replaces the file whole, and nothing is left beside it.
TEST(ReplacingFile, ReplacesAHostFile) {
  const std::string directory = Make_Scratch_Directory("varnok-replace");
  const std::string target = directory + "/out.bin";
  {
    Replacing_File old_file(Host_File_System(), target);
    ASSERT_TRUE(old_file.Open().Ok());
    ASSERT_TRUE(old_file.Write_At(0, kOld.data(), kOld.size()).Ok());
    ASSERT_TRUE(old_file.Commit().Ok());
  }
  {
    Replacing_File dropped(Host_File_System(), target);
    ASSERT_TRUE(dropped.Open().Ok());
    ASSERT_TRUE(dropped.Write_At(0, kNew.data(), kNew.size()).Ok());
  }
  EXPECT_EQ(Host_File_System().Get_Status(target).size, kOld.size());
  ASSERT_TRUE(Replace(Host_File_System(), target).Ok());
  EXPECT_EQ(Host_File_System().Get_Status(target).size, kNew.size());
  Paths names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(names, testing::ElementsAre("out.bin"));
  std::filesystem::remove_all(directory);
}

}  // namespace
