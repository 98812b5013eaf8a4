#include "tests/doubles/memory_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies by the string's length, not up to the first zero byte, so contents with embedded zeros
// can be given.
Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// For opens that should succeed. A failure is reported with the path but does not stop the test,
// so the caller may then hold a null pointer.
std::unique_ptr<File> Open(File_System& file_system, const std::string& path, Open_Mode mode) {
  std::unique_ptr<File> file;
  EXPECT_TRUE(file_system.Open(path, mode, &file).Ok()) << path;
  return file;
}

TEST(MemoryFileSystem, FilesDirectoriesAndLinks) {
  Memory_File_System memory;
  memory.Add_File("dir/card.img", Text("0123456789"));
  memory.Add_Link("dir/card.img", "alias");
  EXPECT_EQ(memory.Get_Status("dir").kind, Path_Kind::kDirectory);  // made for the file
  EXPECT_EQ(memory.Get_Status("./dir//card.img/").size, 10u);       // paths are normalised
  EXPECT_EQ(memory.Get_Status("alias").identity, memory.Get_Status("dir/card.img").identity);
  // A directory reports readable as false even though no access was withheld from it.
  EXPECT_EQ(memory.Get_Status("dir").readable, false);

  std::unique_ptr<File> file = Open(memory, "dir/card.img", Open_Mode::kRead_Write);
  // Writing at 12 in a file of 10 bytes leaves a gap at bytes 10 and 11. It reads back as zeros
  // and the size becomes 14.
  ASSERT_TRUE(file->Write_At(12, "AB", 2).Ok());
  ASSERT_TRUE(file->Close().Ok());
  // The explicit length keeps the literal from ending at its first zero.
  EXPECT_EQ(memory.Get_Bytes("alias"), Text(std::string("0123456789\0\0AB", 14)));
  char bytes[8];
  size_t count = 0;
  file = Open(memory, "alias", Open_Mode::kRead);
  // Asks for 8 bytes where 14 - 10 = 4 remain: meeting the end is a success with a smaller count,
  // not an error.
  ASSERT_TRUE(file->Read_At(10, bytes, sizeof bytes, &count).Ok());
  EXPECT_EQ(count, 4u);

  // Creating truncates, and needs a directory that exists.
  Open(memory, "alias", Open_Mode::kCreate_Write).reset();
  // The truncation was made through the link, yet the file is empty under its first name too.
  EXPECT_EQ(memory.Get_Bytes("dir/card.img"), Bytes());
  struct Case {
    std::string path;
    Open_Mode mode;
    int error;
  };
  // Only the creating modes make a file. A missing parent gives ENOENT and a parent that is a file
  // ENOTDIR. For an existing directory the mode decides: kCreate_Write reports EISDIR, kCreate_New
  // EEXIST.
  const Case cases[] = {
      {"missing", Open_Mode::kRead, ENOENT},
      {"missing", Open_Mode::kRead_Write, ENOENT},
      {"none/new", Open_Mode::kCreate_Write, ENOENT},
      {"alias/new", Open_Mode::kCreate_Write, ENOTDIR},
      {"dir", Open_Mode::kCreate_Write, EISDIR},
      {"alias", Open_Mode::kCreate_New, EEXIST},
      {"dir", Open_Mode::kCreate_New, EEXIST},
  };
  for (const Case& c : cases) {
    std::unique_ptr<File> none;
    EXPECT_EQ(memory.Open(c.path, c.mode, &none).error, c.error) << c.path;
    EXPECT_EQ(none, nullptr);
  }
  EXPECT_TRUE(memory.Make_Directory("dir/sub").Ok());
  EXPECT_EQ(memory.Make_Directory("dir/sub").error, EEXIST);
  // Moves one name only. The file keeps its other name, dir/card.img, and so outlives the removal
  // that follows.
  EXPECT_TRUE(memory.Rename("alias", "dir/sub/moved").Ok());
  EXPECT_FALSE(memory.Exists("alias"));
  EXPECT_TRUE(memory.Remove("dir/sub/moved").Ok());
  EXPECT_EQ(memory.Remove("dir/sub/moved").error, ENOENT);
  EXPECT_TRUE(memory.Exists("dir/card.img"));  // the other name of the removed file
  EXPECT_EQ(memory.Get_Paths(), (std::vector<std::string>{"dir", "dir/card.img", "dir/sub"}));

  file = Open(memory, "dir/card.img", Open_Mode::kRead_Write);
  ASSERT_TRUE(file->Write_At(0, "abc", 3).Ok());
  // The file was emptied above, so "abc" cut to 2 bytes is all it holds. The change shows while
  // the file is still open.
  ASSERT_TRUE(file->Truncate(2).Ok());
  EXPECT_EQ(memory.Get_Bytes("dir/card.img"), Text("ab"));
}

TEST(MemoryFileSystem, AccessCanBeWithheld) {
  Memory_File_System memory;
  memory.Add_File("secret", Text("x"), {.readable = false});
  memory.Add_File("locked", Text("x"), {.writable = false});
  // An unreadable directory bars the paths below it: even the status of a file inside is refused,
  // although that file itself has full access.
  memory.Add_Directory("barred", {.readable = false});
  memory.Add_File("barred/inside", Text("x"));
  std::unique_ptr<File> file;
  EXPECT_EQ(memory.Open("secret", Open_Mode::kRead, &file).error, EACCES);
  EXPECT_FALSE(memory.Get_Status("secret").readable);
  EXPECT_TRUE(memory.Get_Status("locked").readable);
  EXPECT_EQ(memory.Open("locked", Open_Mode::kRead_Write, &file).error, EACCES);
  EXPECT_EQ(memory.Open("locked", Open_Mode::kCreate_Write, &file).error, EACCES);
  EXPECT_EQ(memory.Get_Status("barred/inside").error, EACCES);
  EXPECT_EQ(memory.Open("barred/inside", Open_Mode::kRead, &file).error, EACCES);
}

TEST(MemoryFileSystem, ABlockDeviceKeepsItsSize) {
  Memory_File_System memory;
  memory.Add_File("sdx", Bytes(8, 0), {}, Path_Kind::kBlock_Device);
  std::unique_ptr<File> device = Open(memory, "sdx", Open_Mode::kRead_Write);
  // Only 8 - 6 = 2 bytes fit. They are written before ENOSPC is returned, so an error here does
  // not mean that nothing changed.
  EXPECT_EQ(device->Write_At(6, "ABCD", 4).error, ENOSPC);
  EXPECT_EQ(memory.Get_Bytes("sdx"), Bytes({0, 0, 0, 0, 0, 0, 'A', 'B'}));
  Open(memory, "sdx", Open_Mode::kCreate_Write).reset();  // not truncated
  EXPECT_EQ(memory.Get_Status("sdx").size, 8u);
}

// A counterfeit file's writes wrap around its real size on the medium: the
// reads through the cache see every byte as written, the reads past it what
// the medium holds; an honest file reads alike both ways.
TEST(MemoryFileSystem, ACounterfeitFileWrapsItsWritesAroundOnTheMedium) {
  Memory_File_System memory;
  memory.Add_File("fake", Text("abcdefgh"), {}, Path_Kind::kBlock_Device);
  memory.Add_File("honest", Text("abcdefgh"));
  memory.Make_Counterfeit("fake", 4);
  for (const char* path : {"fake", "honest"}) {
    std::unique_ptr<File> card = Open(memory, path, Open_Mode::kRead_Write);
    ASSERT_TRUE(card->Write_At(5, "XY", 2).Ok());
  }
  struct Case {
    const char* path;
    Open_Mode mode;
    const char* expected;
  };
  for (const Case& c : {Case{"fake", Open_Mode::kRead, "abcdeXYh"},
                        Case{"fake", Open_Mode::kRead_Uncached, "aXYdaXYd"},
                        Case{"honest", Open_Mode::kRead_Uncached, "abcdeXYh"}}) {
    std::unique_ptr<File> card = Open(memory, c.path, c.mode);
    char read[8] = {};
    size_t count = 0;
    ASSERT_TRUE(card->Read_At(0, read, 8, &count).Ok());
    EXPECT_EQ(std::string(read, count), c.expected) << c.path;
    EXPECT_EQ(card->Write_At(0, "z", 1).error, EBADF);
  }
}

// One hold at a time, whether a test or another Lock took it; Lock is a call
// of the read side, and fails like one.
TEST(MemoryFileSystem, ALockHoldsOutOthersUntilItIsDropped) {
  Memory_File_System memory;
  memory.Add_File("card.img", Bytes(8, 0));
  memory.Add_Link("card.img", "alias");
  std::unique_ptr<File_Lock> first;
  ASSERT_TRUE(memory.Lock("card.img", &first).Ok());
  std::unique_ptr<File_Lock> second;
  // The hold belongs to the file and not to the name it was taken under.
  EXPECT_EQ(memory.Lock("alias", &second).error, EWOULDBLOCK);
  first.reset();
  std::unique_ptr<File_Lock> other = memory.Hold_Lock("card.img");
  EXPECT_EQ(memory.Lock("card.img", &second).error, EWOULDBLOCK);
  other.reset();
  EXPECT_EQ(memory.Lock("missing", &second).error, ENOENT);
  // The four are the Lock calls on card.img, alias, card.img again and missing. Refused calls
  // count, Hold_Lock does not, so the next Lock is call 5.
  EXPECT_EQ(memory.Get_Calls(Call_Side::kRead), 4u);
  memory.Plan_Fault({Call_Side::kRead, 5, Fault_Kind::kFail, EIO});
  EXPECT_EQ(memory.Lock("card.img", &second).error, EIO);
  EXPECT_EQ(second, nullptr);
  // The failed call left no hold behind, and the fault applied to call 5 alone.
  EXPECT_TRUE(memory.Lock("card.img", &second).Ok());
}

// The calls of one scenario, counted by side; a fault planned at any of them.
TEST(MemoryFileSystem, FaultsStrikeTheNumberedCall) {
  // Returns the stage that failed together with its error number, so one string tells where the
  // scenario stopped and why. An early return drops the file without Close, which adds no call.
  const auto scenario = [](Memory_File_System& memory) -> std::string {
    std::unique_ptr<File> file;
    Io_Status status = memory.Open("out", Open_Mode::kCreate_Write, &file);  // write 1
    if (!status.Ok()) return "open " + std::to_string(status.error);
    status = file->Write_At(0, "abcd", 4);  // write 2
    if (!status.Ok()) return "write " + std::to_string(status.error);
    status = file->Write_At(4, "efgh", 4);  // write 3
    if (!status.Ok()) return "write " + std::to_string(status.error);
    status = file->Close();  // write 4
    if (!status.Ok()) return "close " + std::to_string(status.error);
    return "done";
  };
  Memory_File_System counting;
  EXPECT_EQ(scenario(counting), "done");
  EXPECT_EQ(counting.Get_Calls(Call_Side::kWrite), 4u);
  EXPECT_EQ(counting.Get_Calls(Call_Side::kRead), 0u);

  struct Case {
    Fault fault;
    std::string outcome;
    // What "out" holds afterwards; nullopt when the file was never created.
    std::optional<Bytes> left;
    uint64_t calls;
  };
  // kFail leaves the file as it was before the call. kShort carries out half: "abcd" plus 2 of the
  // next 4 bytes gives "abcdef". A failed close loses nothing already written. The last case plans
  // its kill on the read side, which the scenario never calls. The numbers 28 and 5 are ENOSPC and
  // EIO on Linux.
  const Case cases[] = {
      {{Call_Side::kWrite, 1, Fault_Kind::kFail, ENOSPC}, "open 28", std::nullopt, 1},
      {{Call_Side::kWrite, 2, Fault_Kind::kFail, EIO}, "write 5", Bytes(), 2},
      {{Call_Side::kWrite, 3, Fault_Kind::kShort, ENOSPC}, "write 28", Text("abcdef"), 3},
      {{Call_Side::kWrite, 4, Fault_Kind::kFail, EIO}, "close 5", Text("abcdefgh"), 4},
      {{Call_Side::kWrite, 2, Fault_Kind::kFail_From_Here, EIO}, "write 5", Bytes(), 2},
      {{Call_Side::kRead, 1, Fault_Kind::kKill}, "done", Text("abcdefgh"), 4},
  };
  for (const Case& c : cases) {
    Memory_File_System memory;
    memory.Plan_Fault(c.fault);
    EXPECT_EQ(scenario(memory), c.outcome) << c.fault.call;
    EXPECT_EQ(memory.Get_Bytes("out"), c.left) << c.fault.call;
    EXPECT_EQ(memory.Get_Calls(Call_Side::kWrite), c.calls) << c.fault.call;
  }

  // From the planned call on, every call of that side fails.
  Memory_File_System failing;
  failing.Add_File("in", Text("x"));
  failing.Plan_Fault({Call_Side::kWrite, 2, Fault_Kind::kFail_From_Here, EIO});
  // Write 1, just before the fault begins. Making directories, renaming and removing draw on the
  // same count as file writes.
  EXPECT_TRUE(failing.Make_Directory("a").Ok());
  EXPECT_EQ(failing.Make_Directory("b").error, EIO);
  EXPECT_EQ(failing.Rename("in", "c").error, EIO);
  EXPECT_EQ(failing.Remove("in").error, EIO);
  EXPECT_TRUE(failing.Get_Status("in").error == 0);  // the read side goes on
}

// A kill stops the scenario in the middle of the call: that call and every
// later one do nothing, and the files stay as they were at that moment.
TEST(MemoryFileSystem, AKillLeavesTheFilesAsTheyWere) {
  Memory_File_System memory;
  memory.Add_File("card", Text("old!"));
  memory.Plan_Fault({Call_Side::kWrite, 3, Fault_Kind::kKill});
  std::unique_ptr<File> card = Open(memory, "card", Open_Mode::kRead_Write);  // write 1
  ASSERT_TRUE(card->Write_At(0, "n", 1).Ok());                                // write 2
  EXPECT_THROW(static_cast<void>(card->Write_At(1, "ew!", 3)), Simulated_Kill);
  EXPECT_TRUE(memory.Is_Killed());
  EXPECT_EQ(card->Write_At(1, "ew!", 3).error, EIO);
  EXPECT_EQ(card->Close().error, EIO);
  char byte;
  // Starts at a value other than 0, so the zero checked below must come from the failed read.
  size_t count = 9;
  EXPECT_EQ(card->Read_At(0, &byte, 1, &count).error, EIO);
  EXPECT_EQ(count, 0u);
  // After the kill the file system's own calls see nothing, while Get_Bytes and Exists still show
  // the test what was left.
  EXPECT_EQ(memory.Get_Status("card").kind, Path_Kind::kMissing);
  std::unique_ptr<File> other;
  EXPECT_EQ(memory.Open("new", Open_Mode::kCreate_Write, &other).error, EIO);
  // Write 2 turned "old!" into "nld!"; the killed write added none of its three bytes.
  EXPECT_EQ(memory.Get_Bytes("card"), Text("nld!"));
  EXPECT_FALSE(memory.Exists("new"));
}

// A kill that strikes while an exception unwinds (a destructor cleaning up
// after a failure) cannot throw: the process dies quietly and the exception
// already on its way is the one that arrives.
TEST(MemoryFileSystem, AKillWhileAFailureUnwindsThrowsNothing) {
  struct Remove_On_Unwind {
    Memory_File_System& memory;
    // An exception leaving a destructor during unwinding would end in std::terminate, so the kill
    // has to come back as a status.
    ~Remove_On_Unwind() { EXPECT_EQ(memory.Remove("out").error, EIO); }
  };
  Memory_File_System memory;
  memory.Add_File("out", Text("x"));
  memory.Plan_Fault({Call_Side::kWrite, 1, Fault_Kind::kKill});
  EXPECT_THROW(
      {
        Remove_On_Unwind cleanup{memory};
        throw std::runtime_error("failure");
      },
      std::runtime_error);
  EXPECT_TRUE(memory.Is_Killed());
  EXPECT_TRUE(memory.Exists("out"));
}

// A File dropped while a failure unwinds is released uncounted, so a fault
// planned at the next call cannot strike there.
TEST(MemoryFileSystem, DroppingAFileIsNoCall) {
  Memory_File_System memory;
  memory.Plan_Fault({Call_Side::kWrite, 2, Fault_Kind::kKill});
  // The open is write 1. If the release counted, it would be write 2 and meet the kill.
  Open(memory, "out", Open_Mode::kCreate_Write).reset();
  EXPECT_EQ(memory.Get_Calls(Call_Side::kWrite), 1u);
  EXPECT_FALSE(memory.Is_Killed());
}

TEST(MemoryFileSystem, AShortReadDeliversHalf) {
  Memory_File_System memory;
  memory.Add_File("in", Text("abcdefgh"));
  memory.Plan_Fault({Call_Side::kRead, 2, Fault_Kind::kShort, EIO});
  std::unique_ptr<File> file = Open(memory, "in", Open_Mode::kRead);  // read 1
  char bytes[8];
  size_t count = 0;
  // Half of the 8 bytes arrive along with the error, so count, not the status, tells how much of
  // the buffer is filled.
  EXPECT_EQ(file->Read_At(0, bytes, 8, &count).error, EIO);
  EXPECT_EQ(std::string(bytes, count), "abcd");
}

}  // namespace

// Each file keeps the writes that put bytes into it, under whatever name it
// has now: a short write with the bytes it put there, a failed one not at all.
TEST(MemoryFileSystem, RecordsTheWritesThatReachEachFile) {
  Memory_File_System memory;
  memory.Add_File("card.img", Bytes(16));
  std::unique_ptr<File> card = Open(memory, "card.img", Open_Mode::kRead_Write);
  std::unique_ptr<File> other = Open(memory, "other", Open_Mode::kCreate_New);
  const Bytes data = Text("abcdefgh");
  ASSERT_TRUE(card->Write_At(4, data.data(), 8).Ok());
  ASSERT_TRUE(other->Write_At(0, data.data(), 2).Ok());
  memory.Plan_Fault({Call_Side::kWrite, memory.Get_Calls(Call_Side::kWrite) + 1});
  memory.Plan_Fault(
      {Call_Side::kWrite, memory.Get_Calls(Call_Side::kWrite) + 2, Fault_Kind::kShort});
  EXPECT_FALSE(card->Write_At(0, data.data(), 8).Ok());
  EXPECT_FALSE(card->Write_At(8, data.data(), 8).Ok());
  EXPECT_EQ(memory.Get_Writes("card.img"), (std::vector<Memory_Write>{{4, 8}, {8, 4}}));
  ASSERT_TRUE(memory.Rename("other", "renamed").Ok());
  EXPECT_EQ(memory.Get_Writes("renamed"), (std::vector<Memory_Write>{{0, 2}}));
  EXPECT_TRUE(memory.Get_Writes("other").empty());
}

TEST(MemoryFileSystem, ListsADirectorysOwnNamesInOrder) {
  Memory_File_System memory;
  memory.Add_File("discs/b.ssd", {});
  memory.Add_File("discs/a.ssd", {});
  memory.Add_File("discs/sub/deep.ssd", {});
  memory.Add_File("top", {});
  std::vector<std::string> names;
  ASSERT_TRUE(memory.List_Directory("./discs/", &names).Ok());
  // Only direct children are listed, without their directory's path: deep.ssd shows up merely as
  // "sub".
  EXPECT_EQ(names, (std::vector<std::string>{"a.ssd", "b.ssd", "sub"}));
  ASSERT_TRUE(memory.List_Directory("", &names).Ok());
  // The earlier names are gone: a listing replaces the vector's contents and does not add to them.
  EXPECT_EQ(names, (std::vector<std::string>{"discs", "top"}));
  EXPECT_EQ(memory.List_Directory("top", &names).error, ENOTDIR);
  EXPECT_EQ(memory.List_Directory("none", &names).error, ENOENT);
}
