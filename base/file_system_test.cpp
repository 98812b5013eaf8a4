#include "base/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/helpers/scratch_directory.h"

namespace {

using Bytes = std::vector<uint8_t>;

class HostFileSystemTest : public testing::Test {
 protected:
  void SetUp() override { directory_ = Make_Scratch_Directory("varnok-fs"); }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  // Links to files, which a Windows user may not make.
  static bool Has_Links() {
#if defined(_WIN32)
    return false;
#else
    return true;
#endif
  }
  std::string Path(const std::string& name) const {
    return directory_ + "/" + name;
  }

  std::unique_ptr<File> Open(const std::string& name, Open_Mode mode) {
    std::unique_ptr<File> file;
    EXPECT_TRUE(Host_File_System().Open(Path(name), mode, &file).Ok()) << name;
    return file;
  }

  std::string directory_;
};

TEST_F(HostFileSystemTest, TransfersAtOffsets) {
  File_System& host = Host_File_System();
  std::unique_ptr<File> file;
  EXPECT_EQ(host.Open(Path("file"), Open_Mode::kRead_Write, &file).error, ENOENT);
  EXPECT_EQ(file, nullptr);

  file = Open("file", Open_Mode::kCreate_Write);
  ASSERT_TRUE(file->Write_At(0, "abcdef", 6).Ok());
  ASSERT_TRUE(file->Write_At(8, "XY", 2).Ok());  // the gap reads as zero bytes
  ASSERT_TRUE(file->Sync().Ok());
  ASSERT_TRUE(file->Close().Ok());
  EXPECT_EQ(file->Close().error, EBADF);

  file = Open("file", Open_Mode::kRead_Write);
  ASSERT_TRUE(file->Write_At(2, "CD", 2).Ok());
  char bytes[16] = {};
  size_t count = 99;
  ASSERT_TRUE(file->Read_At(1, bytes, sizeof bytes, &count).Ok());
  EXPECT_EQ(std::string(bytes, count), std::string("bCDef\0\0XY", 9));  // short only at the end
  ASSERT_TRUE(file->Read_At(40, bytes, 4, &count).Ok());
  EXPECT_EQ(count, 0u);
  Path_Status status;
  ASSERT_TRUE(file->Get_Status(&status).Ok());
  EXPECT_EQ(status.size, 10u);
  file.reset();

  // Truncate cuts and extends.
  file = Open("file", Open_Mode::kRead_Write);
  ASSERT_TRUE(file->Truncate(3).Ok());
  ASSERT_TRUE(file->Get_Status(&status).Ok());
  EXPECT_EQ(status.size, 3u);
  file.reset();

  // Creating truncates; a file opened for reading cannot be written; a file
  // created new is never one that is there already, nor reached by a link.
  Open("file", Open_Mode::kCreate_Write).reset();
  EXPECT_EQ(host.Get_Status(Path("file")).size, 0u);
  file = Open("file", Open_Mode::kRead);
  EXPECT_EQ(file->Write_At(0, "x", 1).error, EBADF);
  std::unique_ptr<File> fresh;
  EXPECT_EQ(host.Open(Path("file"), Open_Mode::kCreate_New, &fresh).error, EEXIST);
  if (Has_Links()) {
    std::filesystem::create_symlink(Path("other"), Path("link"));
    EXPECT_EQ(host.Open(Path("link"), Open_Mode::kCreate_New, &fresh).error, EEXIST);
    EXPECT_EQ(host.Get_Status(Path("other")).kind, Path_Kind::kMissing);
  }
  fresh = Open("other", Open_Mode::kCreate_New);
  EXPECT_TRUE(fresh->Write_At(0, "new", 3).Ok());
}

// A read past the host's cache takes any offset and length, the host's
// alignment met inside: every stretch reads back what was written and
// synced, short only at the end of the file. (The scratch directory may lie
// on a file system that refuses O_DIRECT; the cache is dropped there.)
TEST_F(HostFileSystemTest, ReadsPastTheCacheAtAnyOffset) {
  Bytes written(3 * 4096 + 700);
  for (size_t i = 0; i < written.size(); ++i) written[i] = uint8_t(i * 7 + i / 251);
  std::unique_ptr<File> file = Open("card.img", Open_Mode::kCreate_Write);
  ASSERT_TRUE(file->Write_At(0, written.data(), written.size()).Ok());
  ASSERT_TRUE(file->Sync().Ok());
  ASSERT_TRUE(file->Close().Ok());
  std::unique_ptr<File> uncached = Open("card.img", Open_Mode::kRead_Uncached);
  ASSERT_NE(uncached, nullptr);
  struct Stretch {
    uint64_t offset;
    size_t length;
  };
  for (const Stretch& stretch : {Stretch{0, 512}, Stretch{512, 4096}, Stretch{3, 9000},
                                 Stretch{4096 * 3 - 1, 2000}, Stretch{20000, 10}}) {
    Bytes read(stretch.length, 0xEE);
    size_t count = 99;
    ASSERT_TRUE(uncached->Read_At(stretch.offset, read.data(), read.size(), &count).Ok());
    const size_t available =
        stretch.offset < written.size()
            ? std::min<size_t>(stretch.length, written.size() - size_t(stretch.offset))
            : 0;
    ASSERT_EQ(count, available) << stretch.offset;
    EXPECT_TRUE(std::equal(read.begin(), read.begin() + count, written.begin() + stretch.offset))
        << stretch.offset;
  }
  EXPECT_EQ(uncached->Write_At(0, "x", 1).error, EBADF);
}

TEST_F(HostFileSystemTest, StatusTellsKindsSizesAndIdentity) {
  File_System& host = Host_File_System();
  ASSERT_TRUE(Open("file", Open_Mode::kCreate_Write)->Write_At(0, "12345", 5).Ok());
  ASSERT_TRUE(host.Make_Directory(Path("sub")).Ok());
  EXPECT_EQ(host.Make_Directory(Path("sub")).error, EEXIST);
  EXPECT_EQ(host.Make_Directory(Path("none/sub")).error, ENOENT);

  const Path_Status file = host.Get_Status(Path("file"));
  EXPECT_EQ(file.kind, Path_Kind::kRegular);
  EXPECT_EQ(file.size, 5u);
  EXPECT_TRUE(file.readable);
  EXPECT_GT(file.modified_ns, 0);
  if (Has_Links()) {
    std::filesystem::create_symlink(Path("file"), Path("link"));
    const Path_Status link = host.Get_Status(Path("link"));  // links are followed
    EXPECT_EQ(link.kind, Path_Kind::kRegular);
    EXPECT_EQ(link.identity, file.identity);
  }
  // Another name of the same file: the same identity, without inode numbers
  // on Windows.
  EXPECT_EQ(host.Get_Status(directory_ + "/sub/../file").identity, file.identity);
  EXPECT_EQ(host.Get_Status(Path("sub")).kind, Path_Kind::kDirectory);
  EXPECT_FALSE(host.Get_Status(Path("sub")).readable);
  EXPECT_NE(host.Get_Status(Path("sub")).identity, file.identity);
#if defined(_WIN32)
  EXPECT_EQ(host.Get_Status("NUL").kind, Path_Kind::kChar_Device);
  constexpr int kNot_A_Directory = ENOENT;  // Windows says no more
#else
  EXPECT_EQ(host.Get_Status("/dev/null").kind, Path_Kind::kChar_Device);
  constexpr int kNot_A_Directory = ENOTDIR;
#endif
  const Path_Status missing = host.Get_Status(Path("missing"));
  EXPECT_EQ(missing.kind, Path_Kind::kMissing);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(host.Get_Status(Path("file/below")).error, kNot_A_Directory);

  ASSERT_TRUE(host.Rename(Path("file"), Path("other")).Ok());
  EXPECT_EQ(host.Get_Status(Path("other")).identity, file.identity);
  EXPECT_EQ(host.Get_Status(Path("file")).kind, Path_Kind::kMissing);
  ASSERT_TRUE(host.Remove(Path("other")).Ok());
  EXPECT_EQ(host.Remove(Path("other")).error, ENOENT);
}

// A directory opens for reading as a file does, and its reads fail; callers
// that must refuse it look at the open file's status.
TEST_F(HostFileSystemTest, ADirectoryOpensButCannotBeRead) {
  ASSERT_TRUE(Host_File_System().Make_Directory(Path("sub")).Ok());
  std::unique_ptr<File> directory = Open("sub", Open_Mode::kRead);
  Path_Status status;
  ASSERT_TRUE(directory->Get_Status(&status).Ok());
  EXPECT_EQ(status.kind, Path_Kind::kDirectory);
  char byte;
  size_t count = 99;
  EXPECT_EQ(directory->Read_At(0, &byte, 1, &count).error, EISDIR);
  EXPECT_EQ(count, 0u);
  std::unique_ptr<File> file;
  EXPECT_EQ(Host_File_System().Open(Path("sub"), Open_Mode::kCreate_Write, &file).error, EISDIR);
}

// A directory is synced with its file system; a file or a missing path is
// no directory to sync.
TEST_F(HostFileSystemTest, SyncsADirectory) {
  File_System& host = Host_File_System();
  EXPECT_TRUE(host.Sync_Directory(directory_).Ok());
  EXPECT_TRUE(host.Sync_Directory("").Ok());  // the current directory
  Open("file", Open_Mode::kCreate_Write).reset();
  EXPECT_EQ(host.Sync_Directory(Path("file")).error, ENOTDIR);
  EXPECT_EQ(host.Sync_Directory(Path("sub")).error, ENOENT);
}

// A script can come from a pipe (a shell's process substitution): it cannot
// seek, so it is read in order, and any other offset is refused.
TEST_F(HostFileSystemTest, APipeIsReadInOrder) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows names no pipe by a path";
#else
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "line 1\nline 2\n", 14), 14);
  close(ends[1]);
  std::unique_ptr<File> pipe_file;
  ASSERT_TRUE(Host_File_System()
                  .Open("/dev/fd/" + std::to_string(ends[0]), Open_Mode::kRead, &pipe_file)
                  .Ok());
  close(ends[0]);
  char bytes[32];
  size_t count = 0;
  ASSERT_TRUE(pipe_file->Read_At(0, bytes, 7, &count).Ok());
  EXPECT_EQ(std::string(bytes, count), "line 1\n");
  EXPECT_EQ(pipe_file->Read_At(0, bytes, 7, &count).error, ESPIPE);
  ASSERT_TRUE(pipe_file->Read_At(7, bytes, sizeof bytes, &count).Ok());
  EXPECT_EQ(std::string(bytes, count), "line 2\n");
#endif
}

// The hold is the descriptor's own: a second hold fails at once, even from
// the same process, and closing other descriptors of the file (as the card
// access does with the one it read through before it wrote) does not let it
// go.
TEST_F(HostFileSystemTest, ALockKeepsASecondHolderOutUntilItIsReleased) {
  File_System& host = Host_File_System();
  Open("file", Open_Mode::kCreate_Write).reset();
  std::unique_ptr<File_Lock> first;
  ASSERT_TRUE(host.Lock(Path("file"), &first).Ok());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Open("file", Open_Mode::kRead_Write)->Close().Ok());
  std::unique_ptr<File_Lock> second;
  EXPECT_EQ(host.Lock(Path("file"), &second).error, EWOULDBLOCK);
  EXPECT_EQ(second, nullptr);
  first.reset();
  EXPECT_TRUE(host.Lock(Path("file"), &second).Ok());
  EXPECT_EQ(host.Lock(Path("other"), &first).error, ENOENT);
}

}  // namespace
