/*
 * Checks CData_Block on small local buffers, comparing raw bytes as well as values read back, so
 * that a mistake shared by Get and Set still shows. Each test attaches its own block, since
 * cursor, base and busy state carry over between accesses.
 */
#include "support/data_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelbrin {
namespace {

TEST(DataBlock, NumbersAreLittleEndian) {
  uint8_t bytes[16] = {};
  CData_Block block(bytes, 0, 0);
  // Three bytes are written, so the top 0x12 is lost and bytes[3] stays zero.
  block.NVal24(0).Set(0x12345678);
  EXPECT_EQ(bytes[0], 0x78);
  EXPECT_EQ(bytes[1], 0x56);
  EXPECT_EQ(bytes[2], 0x34);
  EXPECT_EQ(bytes[3], 0x00);
  EXPECT_EQ(block.NVal24(0).Get(), 0x345678u);

  bytes[6] = 0x34;
  bytes[7] = 0x12;
  EXPECT_EQ(block.NVal16(6).Get(), 0x1234u);

  block.NVal32(8).Set(0xA1B2C3D4);
  EXPECT_EQ(bytes[8], 0xD4);
  EXPECT_EQ(bytes[11], 0xA1);
  EXPECT_EQ(block.NVal32(8).Get(), 0xA1B2C3D4u);
  block.NVal8(12).Set(0x1FF);
  EXPECT_EQ(bytes[12], 0xFF);
}

TEST(DataBlock, CursorAndBasePositionAreIndependent) {
  std::vector<uint8_t> bytes(128);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  CData_Block block(bytes.data(), 100, 10);
  EXPECT_EQ(block.NVal8().Get(), 10u);
  EXPECT_EQ(block.NVal8(3).Get(), 103u);  // indexed: base + offset, cursor untouched
  EXPECT_EQ(block.NVal8().Get(), 11u);
  EXPECT_EQ(block.Cursor(), 12);
  // Moving the base from 100 to 5 leads the same offset to 5 + 3 = 8.
  block.Base_Position() = 5;
  EXPECT_EQ(block.NVal8(3).Get(), 8u);
}

TEST(DataBlock, StringsKeepZeroBytesAndWriteNoPadding) {
  uint8_t bytes[32] = {0x41, 0x42};
  CData_Block block(bytes, 0, 0);
  std::string text = block.String(0).Get(8);
  // The explicit length keeps the six zeros, at which a plain literal would end.
  EXPECT_EQ(text, std::string("AB\0\0\0\0\0\0", 8));

  // A non-zero background shows a terminator or padding written past HELLO, at index 21.
  std::fill(std::begin(bytes), std::end(bytes), 0xEE);
  block.String(16).Set("HELLO");
  EXPECT_EQ(bytes[15], 0xEE);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 16), 5), "HELLO");
  EXPECT_EQ(bytes[21], 0xEE);
}

TEST(DataBlock, BytesFillCopyAndData) {
  uint8_t bytes[80];
  std::fill(std::begin(bytes), std::end(bytes), 0x55);
  CData_Block block(bytes, 0, 0);
  block.Bytes(64, 0).Fill(0);
  EXPECT_EQ(bytes[63], 0);
  EXPECT_EQ(bytes[64], 0x55);
  const uint8_t source[3] = {1, 2, 3};
  block.Bytes(3, 10).Copy_From(source);
  EXPECT_EQ(bytes[12], 3);
  EXPECT_EQ(block.Bytes(3, 10).Data(), bytes + 10);
  block.Cursor() = 70;
  // A sequential Bytes moves the cursor by its whole length, from 70 to 72.
  block.Bytes(2).Fill(9);
  EXPECT_EQ(block.Cursor(), 72);
}

TEST(DataBlock, ReadOnlyBlockReads) {
  const uint8_t bytes[4] = {1, 2, 3, 4};
  CData_Block block(bytes, 0, 0);
  EXPECT_EQ(block.NVal32(0).Get(), 0x04030201u);
}

TEST(DataBlock, SelectingTwiceWithoutAccessIsBusy) {
  uint8_t bytes[4] = {};
  CData_Block block(bytes, 0, 0);
  // No access follows, so the selection stays pending.
  block.NVal8(0);
  EXPECT_THROW(block.NVal8(0), CData_Block::reference_busy);
}

}  // namespace
}  // namespace quelbrin
