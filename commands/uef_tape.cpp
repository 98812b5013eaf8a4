#include "commands/uef_tape.h"

#include <zlib.h>

#include <cstring>
#include <string>

#include "base/messages.h"
#include "support/data_block.h"

const char kTape_Truncated_Message[] = "tape file is truncated";

namespace {

constexpr char kUEF_Magic[] = "UEF File!";  // with its terminating zero: 10 bytes
constexpr size_t kUEF_Magic_Length = sizeof kUEF_Magic;
static_assert(kUEF_Magic_Length <= kTape_Classify_Length);
constexpr uint64_t kUEF_Header_Length = 12;
constexpr uint64_t kChunk_Header_Length = 6;
constexpr uint32_t kChunk_Tape_Data = 0x0100;
// Tape data in forms the card cannot hold: multiplexed data, data with
// explicit start/stop bits, and data of a defined format.
constexpr uint32_t kChunk_Multiplexed_Data = 0x0101;
constexpr uint32_t kChunk_Explicit_Data = 0x0102;
constexpr uint32_t kChunk_Defined_Data = 0x0104;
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
      ++result.taken_chunks;
    } else if (length > 0 &&
               (identifier == kChunk_Tape_Data || identifier == kChunk_Multiplexed_Data ||
                identifier == kChunk_Explicit_Data || identifier == kChunk_Defined_Data)) {
      ++result.dropped_chunks;
      result.dropped_bytes += length;
    }
    position = data + length;
  }
  if (produce) file[taken] = kTape_End_Byte;
  result.count = taken + 1;
  return result;
}

std::vector<uint8_t> Unpack_Gzip(const Script_Line& line, std::span<const uint8_t> packed) {
  if (packed.size() > UINT32_MAX) Line_Error(line, "tape file is too large");
  z_stream stream{};
  // 15 window bits, +16: a gzip wrapper, not zlib's own.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) {
    Line_Error(line, "tape file cannot be unpacked (zlib cannot start)");
  }
  std::vector<uint8_t> unpacked;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  for (;;) {
    unpacked.resize(unpacked.size() + 65536);
    stream.next_out = unpacked.data() + unpacked.size() - 65536;
    stream.avail_out = 65536;
    status = inflate(&stream, Z_NO_FLUSH);
    unpacked.resize(unpacked.size() - stream.avail_out);
    if (status == Z_STREAM_END) {
      // A gzip file may hold several members one after the other; anything
      // else behind the last member (often zero padding) is ignored, as
      // gunzip does.
      if (stream.avail_in < 2 || stream.next_in[0] != 0x1F || stream.next_in[1] != 0x8B) break;
      status = inflateReset(&stream);
    }
    if (status != Z_OK) break;
    if (stream.avail_in == 0 && stream.avail_out != 0) {
      status = Z_BUF_ERROR;  // the input ended inside a member
      break;
    }
  }
  const std::string problem = status == Z_BUF_ERROR   ? "the stream ends early"
                              : stream.msg != nullptr ? stream.msg
                                                      : "error " + std::to_string(status);
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    Line_Error(line, "tape file is not a sound gzip stream (" + problem + ")");
  }
  return unpacked;
}
