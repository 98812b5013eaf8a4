// Reads that the host takes only in aligned blocks: a file opened past the
// host's cache (O_DIRECT on Linux, FILE_FLAG_NO_BUFFERING on Windows) reads
// whole device sectors, at offsets that are multiples of them, into buffers
// aligned to them. Read_Aligned meets that for any offset and length, so
// that such a file reads as any other does (base/file_system.h).
//
// Blocks of kAligned_Block bytes cover sectors of 512 and of 4096 bytes.
#ifndef BASE_ALIGNED_READ_H_
#define BASE_ALIGNED_READ_H_

#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/file_system.h"

constexpr size_t kAligned_Block = 4096;

// Reads `length` bytes (a multiple of kAligned_Block) into `buffer`, which
// is aligned to kAligned_Block, from `offset`, a multiple of it too; sets
// *moved to the bytes read, fewer at the end of the file.
using Block_Read =
    std::function<Io_Status(uint64_t offset, uint8_t* buffer, size_t length, size_t* moved)>;

// Reads `length` bytes at `offset` into `destination` through `read` in
// whole aligned blocks, up to 1 MiB at a time, and sets *count to the bytes
// delivered: fewer only at the end of the file or on failure.
Io_Status Read_Aligned(uint64_t offset, uint8_t* destination, size_t length, size_t* count,
                       const Block_Read& read);

#endif  // BASE_ALIGNED_READ_H_
