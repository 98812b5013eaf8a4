#include "base/host_open.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/test_lines.h"

namespace {

// A card path of any length is quoted cut, like every other name a message
// echoes.
TEST(HostOpen, MessagesQuoteTheCardPathCut) {
  const std::string directory = "cards/" + std::string(300, 'c');
  const std::string path = directory + "/card.img";
  const std::string quoted = "'" + directory.substr(0, 256) + "...'";
  Memory_File_System files;
  files.Add_Directory("cards");
  files.Add_Directory(directory);
  EXPECT_EQ(Failure_Of([&] { Open_Card_Device(files, path, Open_Mode::kRead); }),
            "cannot access flash card at " + quoted);
  files.Add_File(path, {});
  const auto held = files.Hold_Lock(path);
  EXPECT_EQ(Failure_Of([&] { Lock_Card_Device(files, path); }),
            "the flash card at " + quoted + " is in use by another run of Varnok");
}

// A card that another program holds says what to do about it.
TEST(HostOpen, ACardInUseByAnotherProgramCarriesAHint) {
  Memory_File_System files;
  files.Add_File("card.img", {});
  files.Plan_Fault({Call_Side::kWrite, 1, Fault_Kind::kFail, EBUSY});
  try {
    Open_Card_Device(files, "card.img", Open_Mode::kRead_Write);
    FAIL() << "the card opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Get_Message(), "cannot access flash card at 'card.img'");
    EXPECT_NE(failure.Get_Hint().find("another program is using the card"), std::string::npos);
  }
}

// The message and hint of the failure that `work` raises.
std::string Message_And_Hint(const std::function<void()>& work) {
  try {
    work();
  } catch (const Failure& failure) {
    return failure.Get_Message() + "\nhint: " + failure.Get_Hint();
  }
  return "(no failure)";
}

// A card that can be read but not written says so, and why, when it is
// opened for writing; a card that cannot be opened at all says why too.
TEST(HostOpen, FailuresToOpenTheCardGiveTheHostsReason) {
  struct Case {
    Memory_Access access;
    Open_Mode mode;
    const char* path;
    std::string expected;
  };
  const Case cases[] = {
      {{true, false},
       Open_Mode::kRead_Write,
       "card.img",
       "the flash card at 'card.img' cannot be written\nhint: the host says: permission denied"},
      {{false, false},
       Open_Mode::kRead_Write,
       "card.img",
       "cannot access flash card at 'card.img'\nhint: the host says: permission denied"},
      {{false, true},
       Open_Mode::kRead,
       "card.img",
       "cannot access flash card at 'card.img'\nhint: the host says: permission denied"},
      {{true, true},
       Open_Mode::kRead_Write,
       "none.img",
       "cannot access flash card at 'none.img'\nhint: the host says: no such file or device"},
      {{true, true},
       Open_Mode::kRead_Uncached,
       "none.img",
       "cannot access flash card at 'none.img'\nhint: the host says: no such file or device"},
      {{true, true},
       Open_Mode::kRead,
       "cards",
       "cannot access flash card at 'cards'\nhint: the host says: it is a directory"},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    files.Add_File("card.img", {}, c.access);
    files.Add_Directory("cards");
    EXPECT_EQ(Message_And_Hint([&] { Open_Card_Device(files, c.path, c.mode); }), c.expected)
        << c.path;
  }
}

// A device the host marks read-only is refused for writing as a file on a
// read-only mount is.
TEST(HostOpen, AReadOnlyDeviceCannotBeWritten) {
  Memory_File_System files;
  files.Add_File("card.img", {});
  files.Plan_Fault({Call_Side::kWrite, 1, Fault_Kind::kFail, EROFS});
  EXPECT_EQ(Message_And_Hint([&] { Open_Card_Device(files, "card.img", Open_Mode::kRead_Write); }),
            "the flash card at 'card.img' cannot be written\nhint: the host says: it is read-only");
}

}  // namespace
