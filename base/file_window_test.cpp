/*
 * Checks a 20-byte window at byte 10 of an in-memory file: its reads, its size and its refusal to
 * write.
 */
#include "base/file_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/doubles/memory_file_system.h"

namespace {

TEST(FileWindow, ReadsOnlyItsStretch) {
  Memory_File_System files;
  std::vector<uint8_t> bytes(100);
  // Each byte holds its own offset, so a value read back tells where it came from.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i);
  files.Add_File("card", bytes);
  std::unique_ptr<File> card;
  ASSERT_TRUE(files.Open("card", Open_Mode::kRead, &card).Ok());
  File_Window window(*card, 10, 20);

  uint8_t got[40] = {};
  // No read here delivers 99 bytes, so a count left unset would show.
  size_t count = 99;
  ASSERT_TRUE(window.Read_At(5, got, sizeof got, &count).Ok());
  EXPECT_EQ(count, 15u);  // from byte 15 of the file to the window's end at 30
  EXPECT_EQ(got[0], 15);
  EXPECT_EQ(got[14], 29);
  // Offset 20 is the window's end though the file goes on: success with nothing read.
  ASSERT_TRUE(window.Read_At(20, got, 1, &count).Ok());
  EXPECT_EQ(count, 0u);

  Path_Status status;
  ASSERT_TRUE(window.Get_Status(&status).Ok());
  EXPECT_EQ(status.size, 20u);
  EXPECT_EQ(status.kind, Path_Kind::kRegular);
  EXPECT_FALSE(window.Write_At(0, got, 1).Ok());
  EXPECT_EQ(files.Get_Bytes("card"), std::optional<std::vector<uint8_t>>(bytes));
}

}  // namespace
