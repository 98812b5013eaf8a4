#include "commands/uef_tape.h"

#include <cstring>

#include "support/data_block.h"

const char kTape_Truncated_Message[] = "tape file is truncated";

namespace {

constexpr char kUEF_Magic[] = "UEF File!";  // with its terminating zero: 10 bytes
constexpr size_t kUEF_Magic_Length = sizeof kUEF_Magic;
static_assert(kUEF_Magic_Length <= kTape_Classify_Length);
constexpr uint64_t kUEF_Header_Length = 12;
constexpr uint64_t kChunk_Header_Length = 6;
constexpr uint32_t kChunk_Tape_Data = 0x0100;
constexpr uint8_t kSync_Byte = 0x2A;

}  // namespace

Tape_Format Classify_Tape(std::span<const uint8_t> file) {
  if (file.size() >= kUEF_Magic_Length &&
      std::memcmp(file.data(), kUEF_Magic, kUEF_Magic_Length) == 0) {
    return Tape_Format::kUEF;
  }
  if (!file.empty() && file[0] == kSync_Byte) return Tape_Format::kRaw;
  if (file.size() >= 2 && file[0] == 0x1F && file[1] == 0x8B) return Tape_Format::kGzip;
  return Tape_Format::kUnknown;
}

Tape_Blocks Extract_Tape_Blocks(std::span<uint8_t> file, bool produce) {
  Tape_Blocks result;
  const uint64_t size = file.size();
  if (size < kUEF_Header_Length) {
    result.truncated = true;
    return result;
  }
  uint64_t taken = 0;
  // Positions are 64-bit so that a huge chunk length cannot wrap around and
  // point back into the file.
  for (uint64_t position = kUEF_Header_Length; position < size;) {
    if (size - position < kChunk_Header_Length) {
      result.truncated = true;
      return result;
    }
    quelbrin::CData_Block header(file.data() + position, 0, 0);
    const uint32_t identifier = header.NVal16(0).Get();
    const uint64_t length = header.NVal32(2).Get();
    const uint64_t data = position + kChunk_Header_Length;
    if (length > size - data) {
      result.truncated = true;
      return result;
    }
    if (identifier == kChunk_Tape_Data && length > 0 && file[data] == kSync_Byte) {
      // The destination never passes the source, so the move is safe in place.
      if (produce) std::memmove(file.data() + taken, file.data() + data, length);
      taken += length;
    }
    position = data + length;
  }
  if (produce) file[taken] = kTape_End_Byte;
  result.count = taken + 1;
  return result;
}
