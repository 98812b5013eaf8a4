/*
 * Exercises the sizing, reading and change checks of host files. The fixture uses real files in a
 * scratch directory, so that devices, links and fifos behave as the platform makes them; the tests
 * without it use Memory_File_System, where missing permissions and short reads can be arranged.
 */
#include "commands/host_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_directory.h"
#include "tests/helpers/test_lines.h"

namespace {

namespace fs = std::filesystem;

class HostFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    directory_ = fs::temp_directory_path() / ("varnok-host-" + std::to_string(::getpid()));
    fs::create_directories(directory_ / "sub");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "ab". The temporary stream is closed at the end of the statement, so the bytes are in
    // the file before a test looks.
    std::ofstream(Path("data"), std::ios::binary) << std::string("ab\0cd", 5);
    std::ofstream(Path("empty"));
    // A host with FIFOs (POSIX) has links too.
    specials_ = Make_Fifo(Path("fifo"));
    if (specials_) fs::create_symlink(Path("data"), Path("link"));
  }
  void TearDown() override { fs::remove_all(directory_); }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  File_System& files = Host_File_System();
  fs::path directory_;
  bool specials_ = false;  // "fifo" and "link" are there
};

TEST_F(HostFilesTest, OnlyReadableRegularFilesHaveASize) {
  EXPECT_EQ(Host_File_Size(files, Path("data")), 5u);
  EXPECT_EQ(Host_File_Size(files, Path("empty")), 0u);
  // Each name fails in its own way: nothing there, a directory, a device that can be read but is
  // not a regular file, a path that goes on below a regular file, and the empty name.
  for (const std::string& name : {Path("missing"), Path("sub"), std::string("/dev/null"),
                                  Path("data/below"), std::string()}) {
    EXPECT_EQ(Host_File_Size(files, name), std::nullopt) << name;
  }
  // The skip leaves the test at this point, so the checks above still run on a host without fifos.
  if (!specials_) GTEST_SKIP() << Why_No_Fifo();
  // A link counts as the file it points to, hence the 5 bytes of "data".
  EXPECT_EQ(Host_File_Size(files, Path("link")), 5u);
  EXPECT_EQ(Host_File_Size(files, Path("fifo")), std::nullopt);
}

// A file this process may not open for reading, and one in a directory it
// may not search, as a user other than its owner meets them.
TEST(HostFiles, UnreadableFilesHaveNoSize) {
  Memory_File_System files;
  files.Add_File("data", {'a', 'b'}, {.readable = false});
  files.Add_Directory("sub", {.readable = false});
  // The file itself keeps the default permissions; only its directory stands in the way.
  files.Add_File("sub/x", {'x'});
  EXPECT_EQ(Host_File_Size(files, "data"), std::nullopt);
  EXPECT_EQ(Host_File_Size(files, "sub/x"), std::nullopt);
  std::vector<uint8_t> buffer;
  // The size is asked before the file is opened, so the message is "cannot find" and not "cannot
  // open".
  EXPECT_EQ(Failure_Of([&] { Read_Host_File(files, "data", buffer); }), "cannot find file 'data'");
}

// Sizing the file, opening it and reading it are three read-side calls; a
// read that falls short must not pass as the whole file.
TEST(HostFiles, AFailingReadEndsTheRun) {
  Memory_File_System files;
  files.Add_File("data", {'a', 'b', 'c', 'd'});
  files.Plan_Fault({Call_Side::kRead, 3, Fault_Kind::kShort});
  std::vector<uint8_t> buffer;
  EXPECT_EQ(Failure_Of([&] { Read_Host_File(files, "data", buffer); }), "cannot read file 'data'");
}

TEST_F(HostFilesTest, ReadsWholeFiles) {
  // Starts longer than the file and filled with ones, so leftovers would show. The second read
  // must then clear the five bytes of the first.
  std::vector<uint8_t> buffer(99, 1);
  Read_Host_File(files, Path("data"), buffer);
  EXPECT_EQ(buffer, (std::vector<uint8_t>{'a', 'b', 0, 'c', 'd'}));
  Read_Host_File(files, Path("empty"), buffer);
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(Host_File_Size_Or_Fail(files, Path("data")), 5u);
}

TEST_F(HostFilesTest, ReadsTheStartOfFiles) {
  EXPECT_EQ(Read_Host_File_Start(files, Path("data"), 2), (std::vector<uint8_t>{'a', 'b'}));
  EXPECT_EQ(Read_Host_File_Start(files, Path("data"), 99).size(), 5u);
  EXPECT_TRUE(Read_Host_File_Start(files, Path("empty"), 10).empty());
}

TEST_F(HostFilesTest, MissingFilesEndTheRunWithoutLineContext) {
  const std::string missing = Path("missing");
  std::vector<uint8_t> buffer;
  // Eq compares the whole message, so a line number in front of it would fail the test.
  EXPECT_THAT(Failure_Of([&] { Host_File_Size_Or_Fail(files, missing); }),
              testing::Eq("cannot find file '" + missing + "'"));
  EXPECT_THAT(Failure_Of([&] { Read_Host_File(files, Path("sub"), buffer); }),
              testing::Eq("cannot find file '" + Path("sub") + "'"));
}

TEST_F(HostFilesTest, FilesOfAnotherSizeHaveChanged) {
  const Script_Line line = Test_Line("TOOL T data");
  // The matching size has to return quietly; a failure here would end the test before the
  // mismatches are tried.
  Check_Host_File_Size(files, line, Path("data"), 5);
  EXPECT_THAT(Failure_Of([&] { Check_Host_File_Size(files, line, Path("data"), 6); }),
              testing::ContainsRegex("line 1.1: file '.*data' changed while"));
  EXPECT_THAT(Failure_Of([&] { Check_Host_File_Size(files, line, Path("missing"), 5); }),
              testing::ContainsRegex("cannot find file"));
}

}  // namespace
