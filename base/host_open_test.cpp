#include "base/host_open.h"

#include <gtest/gtest.h>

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

}  // namespace
