/*
 * Serves a read at any offset and length by reading whole aligned blocks into one temporary buffer
 * and copying out only the bytes asked for.
 */
#include "base/aligned_read.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr size_t kChunk = size_t(1) << 20;

// Memory from the aligned operator new[] must be freed with the same alignment, which the default
// deleter would not pass.
struct Aligned_Delete {
  void operator()(uint8_t* block) const {
    ::operator delete[](block, std::align_val_t{kAligned_Block});
  }
};

}  // namespace

Io_Status Read_Aligned(uint64_t offset, uint8_t* destination, size_t length, size_t* count,
                       const Block_Read& read) {
  *count = 0;
  if (length == 0) return Io_Status{};
  const std::unique_ptr<uint8_t, Aligned_Delete> block(static_cast<uint8_t*>(
      ::operator new[](kChunk, std::align_val_t{kAligned_Block}, std::nothrow)));
  if (block == nullptr) return Io_Status{ENOMEM};
  while (*count < length) {
    const uint64_t at = offset + *count;
    const uint64_t start = at - at % kAligned_Block;
    // Nonzero in the first round at most, since a full round ends on a block boundary.
    const size_t skip = size_t(at - start);
    const size_t wanted = std::min(length - *count + skip, kChunk);
    // Offset 4095 with length 2 gives skip 4095, wanted 4097 and ask 8192. kChunk is a multiple of
    // the block, so rounding up never outgrows the buffer.
    const size_t ask = (wanted + kAligned_Block - 1) / kAligned_Block * kAligned_Block;
    size_t moved = 0;
    const Io_Status status = read(start, block.get(), ask, &moved);
    if (!status.Ok()) return status;
    if (moved <= skip) break;  // the end of the file
    // The check above keeps moved - skip from wrapping; the other bound drops bytes read only to
    // fill the last block.
    const size_t delivered = std::min(moved - skip, length - *count);
    std::memcpy(destination + *count, block.get() + skip, delivered);
    *count += delivered;
    if (moved < ask) break;
  }
  return Io_Status{};
}
