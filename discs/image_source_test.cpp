/*
 * Checks the range, contents and budget rules of Image_Source at their edges, with a vector as the
 * memory source and an in-memory file system behind the file source. Offsets are nonzero where
 * positions are compared, so a dropped offset would show. A planned fault covers the file read
 * that falls short.
 */
#include "discs/image_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/doubles/memory_file_system.h"

namespace quelbrin {
namespace {

TEST(ImageSource, ReadEndingAtTheEndSucceedsOneByteFurtherFails) {
  std::vector<uint8_t> image(1024);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i);
  Image_Source source(image.data(), image.size(), 512, File_Contents::kLoaded);
  const uint8_t* bytes = nullptr;
  EXPECT_TRUE(source.Read(256, 256, Read_Kind::kFile_Contents, &bytes));
  EXPECT_EQ(bytes, image.data() + 768);  // memory is handed out in place
  // 512 + 256 + 257 = 1025 is one over the 1024 bytes held. The failure must also clear the
  // pointer that the read before it set.
  EXPECT_FALSE(source.Read(256, 257, Read_Kind::kStructure, &bytes));
  EXPECT_EQ(bytes, nullptr);
  // Sizes near 2^32 and positions of 24-bit sectors cannot wrap around.
  EXPECT_FALSE(source.Read(0xFFFFFF00ull, 0xFFFFFFFFull, Read_Kind::kStructure, &bytes));
}

TEST(ImageSource, FileContentsAreLeftOutStructuresAreRead) {
  std::vector<uint8_t> image(1024, 3);
  Image_Source source(image.data(), image.size(), 0, File_Contents::kLeft_Out);
  const uint8_t* bytes = nullptr;
  EXPECT_TRUE(source.Read(0, 10, Read_Kind::kFile_Contents, &bytes));
  EXPECT_EQ(bytes, nullptr);
  EXPECT_TRUE(source.Read(0, 10, Read_Kind::kStructure, &bytes));
  EXPECT_NE(bytes, nullptr);
  EXPECT_FALSE(source.Read(1000, 100, Read_Kind::kFile_Contents, &bytes));  // still range-checked
}

TEST(ImageSource, ReadsExactlyTheAskedBytesFromAFile) {
  Memory_File_System memory;
  std::vector<uint8_t> image(600);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i);
  memory.Add_File("image.ssd", image);
  std::unique_ptr<File> file;
  ASSERT_TRUE(memory.Open("image.ssd", Open_Mode::kRead, &file).Ok());
  Image_Source source(file.get(), 600, 100, File_Contents::kLoaded);
  const uint8_t* bytes = nullptr;
  ASSERT_TRUE(source.Read(10, 4, Read_Kind::kStructure, &bytes));
  // Offset 100 plus position 10 is byte 110 of the file, and each byte holds its index modulo 256.
  EXPECT_EQ(bytes[0], 110);
  EXPECT_EQ(bytes[3], 113);
  // 100 + 496 + 4 = 600 ends exactly with the file; starting one byte later passes the end.
  EXPECT_TRUE(source.Read(496, 4, Read_Kind::kStructure, &bytes));
  EXPECT_FALSE(source.Read(497, 4, Read_Kind::kStructure, &bytes));
  // A read that fails, or falls short, counts as data that is missing.
  memory.Plan_Fault({Call_Side::kRead, memory.Get_Calls(Call_Side::kRead) + 1, Fault_Kind::kShort});
  EXPECT_FALSE(source.Read(0, 4, Read_Kind::kStructure, &bytes));
  EXPECT_EQ(bytes, nullptr);
  // The fault was planned for one call only, so this shows that a failed read leaves the source
  // usable.
  EXPECT_TRUE(source.Read(0, 4, Read_Kind::kStructure, &bytes));
}

TEST(ImageSource, BudgetIsTheBytesBehindTheOffset) {
  std::vector<uint8_t> image(1000);
  Image_Source source(image.data(), image.size(), 400, File_Contents::kLoaded);
  EXPECT_TRUE(source.Take_Budget(500));
  EXPECT_TRUE(source.Take_Budget(100));
  // The two claims have used up all 1000 - 400 = 600 bytes.
  EXPECT_FALSE(source.Take_Budget(1));
  Image_Source beyond(image.data(), image.size(), 2000, File_Contents::kLoaded);
  // A claim of nothing fits even a budget of 0.
  EXPECT_TRUE(beyond.Take_Budget(0));
  EXPECT_FALSE(beyond.Take_Budget(1));
}

}  // namespace
}  // namespace quelbrin
