#include "base/aligned_read.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

// A file of 10000 bytes that, as an uncached host file does, takes only
// aligned blocks into aligned buffers: any offset and length reads the
// asked bytes, short only at the end, and a failing block fails the read.
TEST(AlignedRead, AnyStretchReadsThroughAlignedBlocks) {
  std::vector<uint8_t> file(10000);
  for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(i * 13 + i / 256);
  bool misaligned = false;
  uint64_t failing_block = UINT64_MAX;
  const Block_Read read = [&](uint64_t offset, uint8_t* buffer, size_t length, size_t* moved) {
    misaligned = misaligned || offset % kAligned_Block != 0 || length % kAligned_Block != 0 ||
                 reinterpret_cast<uintptr_t>(buffer) % kAligned_Block != 0;
    *moved = 0;
    if (offset == failing_block) return Io_Status{EIO};
    const size_t available = offset < file.size() ? std::min(length, file.size() - offset) : 0;
    std::copy_n(file.begin() + offset, available, buffer);
    *moved = available;
    return Io_Status{};
  };
  struct Stretch {
    uint64_t offset;
    size_t length;
    size_t count;
  };
  for (const Stretch& s : {Stretch{0, 512, 512}, Stretch{1, 4096, 4096}, Stretch{4095, 2, 2},
                           Stretch{100, 9999, 9900}, Stretch{12000, 10, 0}, Stretch{5, 0, 0}}) {
    std::vector<uint8_t> out(s.length, 0xEE);
    size_t count = 99;
    ASSERT_TRUE(Read_Aligned(s.offset, out.data(), s.length, &count, read).Ok());
    ASSERT_EQ(count, s.count) << s.offset;
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + count, file.begin() + s.offset)) << s.offset;
  }
  EXPECT_FALSE(misaligned);
  failing_block = 8192;
  size_t count = 0;
  std::vector<uint8_t> out(10000);
  EXPECT_EQ(Read_Aligned(8200, out.data(), 100, &count, read).error, EIO);
}

}  // namespace
