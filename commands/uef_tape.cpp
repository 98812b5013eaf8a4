#include "commands/uef_tape.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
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
constexpr uint32_t kChunk_Origin = 0x0000;
constexpr uint32_t kChunk_Carrier_Tone = 0x0110;
constexpr uint8_t kUEF_Minor_Version = 10;
constexpr uint8_t kUEF_Major_Version = 0;
constexpr char kUEF_Origin[] = "Varnok";
// Cycles of the 2400 Hz carrier before a file's first block and between the
// blocks of a file: about five seconds and one.
constexpr uint16_t kLeader_Cycles = 12000;
constexpr uint16_t kGap_Cycles = 2400;
// The block layout of the header comment.
constexpr size_t kLongest_Block_Name = 10;
constexpr size_t kBlock_Fields_Length = 19;  // from the load address to the header CRC
constexpr size_t kBlock_Number_Field = 8;
constexpr size_t kBlock_Length_Field = 10;
constexpr size_t kData_CRC_Length = 2;

void Put_Chunk(std::vector<uint8_t>& file, uint32_t identifier, std::span<const uint8_t> data) {
  const uint64_t length = data.size();
  const uint8_t header[kChunk_Header_Length] = {
      static_cast<uint8_t>(identifier),   static_cast<uint8_t>(identifier >> 8),
      static_cast<uint8_t>(length),       static_cast<uint8_t>(length >> 8),
      static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
  file.insert(file.end(), header, header + kChunk_Header_Length);
  file.insert(file.end(), data.begin(), data.end());
}

struct Block_End {
  size_t end = 0;           // behind the block
  bool first_block = true;  // block number 0
};

// The block that starts at `start` (a sync byte) when it lies whole in
// `tape`; nothing when its layout does not fit.
std::optional<Block_End> Find_Block(std::span<const uint8_t> tape, size_t start) {
  // A name of up to ten characters and its zero byte.
  const size_t name_limit = std::min(tape.size(), start + 1 + kLongest_Block_Name + 1);
  size_t name_end = start + 1;
  while (name_end < name_limit && tape[name_end] != 0) ++name_end;
  if (name_end >= name_limit) return std::nullopt;
  const size_t fields = name_end + 1;
  if (tape.size() - fields < kBlock_Fields_Length) return std::nullopt;
  const size_t number =
      tape[fields + kBlock_Number_Field] | size_t{tape[fields + kBlock_Number_Field + 1]} << 8;
  const size_t length =
      tape[fields + kBlock_Length_Field] | size_t{tape[fields + kBlock_Length_Field + 1]} << 8;
  const size_t data = fields + kBlock_Fields_Length;
  const size_t end = data + length + (length == 0 ? 0 : kData_CRC_Length);
  if (end > tape.size()) return std::nullopt;
  return Block_End{end, number == 0};
}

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

Tape_Blocks Extract_Tape_Blocks(std::span<uint8_t> file, Tape_Pass pass) {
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
      if (pass == Tape_Pass::kProduce)
        std::memmove(file.data() + taken, file.data() + data, length);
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
  if (pass == Tape_Pass::kProduce) file[taken] = kTape_End_Byte;
  result.count = taken + 1;
  return result;
}

UEF_File Make_UEF_File(std::span<const uint8_t> tape) {
  UEF_File result;
  result.had_end_byte = !tape.empty() && tape.back() == kTape_End_Byte;
  if (result.had_end_byte) tape = tape.first(tape.size() - 1);
  std::vector<uint8_t>& file = result.bytes;
  file.assign(kUEF_Magic, kUEF_Magic + kUEF_Magic_Length);
  file.push_back(kUEF_Minor_Version);
  file.push_back(kUEF_Major_Version);
  Put_Chunk(file, kChunk_Origin,
            std::span(reinterpret_cast<const uint8_t*>(kUEF_Origin), sizeof kUEF_Origin));
  if (tape.empty() || tape[0] != kSync_Byte) return result;
  for (size_t start = 0; start < tape.size();) {
    std::optional<Block_End> block = Find_Block(tape, start);
    // A block is cut off only where the next one starts: every chunk must
    // begin with the sync byte to be taken back.
    if (block && block->end != tape.size() && tape[block->end] != kSync_Byte) block.reset();
    const size_t end = block ? block->end : tape.size();
    const uint16_t cycles = !block || block->first_block ? kLeader_Cycles : kGap_Cycles;
    const uint8_t tone[2] = {static_cast<uint8_t>(cycles), static_cast<uint8_t>(cycles >> 8)};
    Put_Chunk(file, kChunk_Carrier_Tone, tone);
    Put_Chunk(file, kChunk_Tape_Data, tape.subspan(start, end - start));
    ++result.data_chunks;
    start = end;
  }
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
    const size_t filled = unpacked.size();
    unpacked.resize(filled + 65536);
    stream.next_out = unpacked.data() + filled;
    stream.avail_out = 65536;
    status = inflate(&stream, Z_NO_FLUSH);
    unpacked.resize(filled + (65536 - stream.avail_out));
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
