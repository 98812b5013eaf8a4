// Tape files as ADD TAPE reads them (commands/uef_tape.h): classification,
// gzip unpacking and the extraction of the tape data blocks of a UEF file.
//
// Input: the bytes of a tape file. Extraction runs on the input whatever its
// class -- it must stay inside any buffer it is handed -- and again on the
// unpacked bytes when the input is a sound gzip stream. Properties:
// - Classify_Tape decides from the first kTape_Classify_Length bytes alone;
// - Unpack_Gzip unpacks or fails with a Failure;
// - counting and producing agree; the tape is produced in a buffer exactly as
//   long as the file, so the sanitizer sees any write past it, and it is
//   `count` bytes, the first the sync byte of the first block taken, the last
//   the end byte;
// - the bytes taken and dropped fit in the file behind its header;
// - Make_UEF_File of the tape taken, and of the input itself taken as a
//   stored tape, gives a UEF file from which Extract_Tape_Blocks takes that
//   tape back exactly (with the end byte added where it had none), dropping
//   nothing; a tape that does not start with a block gives no data chunk.
#include <algorithm>
#include <span>
#include <vector>

#include "base/failure.h"
#include "commands/uef_tape.h"
#include "fuzz/harness.h"

namespace {

constexpr char kTarget[] = "uef_tape";
constexpr uint64_t kUEF_Header_Length = 12;

// The UEF file of a stored tape reads back to the same tape.
void Round_Trip(std::span<const uint8_t> tape) {
  UEF_File uef = Make_UEF_File(tape);
  if (tape.empty() || tape[0] != 0x2A) {
    Fuzz_Check(kTarget, uef.data_chunks == 0, "a tape without a block gave data chunks");
    return;
  }
  std::vector<uint8_t> expected(tape.begin(), tape.end());
  if (!uef.had_end_byte) expected.push_back(kTape_End_Byte);
  const Tape_Blocks back = Extract_Tape_Blocks(uef.bytes, Tape_Pass::kProduce);
  Fuzz_Check(kTarget,
             !back.truncated && back.dropped_chunks == 0 && back.taken_chunks == uef.data_chunks &&
                 back.count == expected.size(),
             "the UEF file does not read back whole");
  Fuzz_Check(kTarget, std::equal(expected.begin(), expected.end(), uef.bytes.begin()),
             "the UEF file reads back to another tape");
}

void Extract(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> counted_file = file;
  const Tape_Blocks counted = Extract_Tape_Blocks(counted_file, Tape_Pass::kCount);
  Fuzz_Check(kTarget, counted_file == file, "counting changed the file");
  std::vector<uint8_t> produced = file;
  const Tape_Blocks blocks = Extract_Tape_Blocks(produced, Tape_Pass::kProduce);
  Fuzz_Check(kTarget,
             blocks.truncated == counted.truncated && blocks.count == counted.count &&
                 blocks.taken_chunks == counted.taken_chunks &&
                 blocks.dropped_chunks == counted.dropped_chunks &&
                 blocks.dropped_bytes == counted.dropped_bytes,
             "producing and counting differ");
  if (blocks.truncated) return;
  Fuzz_Check(kTarget, file.size() >= kUEF_Header_Length,
             "a file shorter than its header is not truncated");
  Fuzz_Check(kTarget, blocks.count >= 1 && blocks.count <= file.size(), "count outside the file");
  Fuzz_Check(kTarget, blocks.count - 1 + blocks.dropped_bytes <= file.size() - kUEF_Header_Length,
             "more bytes taken and dropped than the file holds");
  Fuzz_Check(kTarget, produced[blocks.count - 1] == kTape_End_Byte,
             "the tape does not end with the end byte");
  if (blocks.taken_chunks > 0)
    Fuzz_Check(kTarget, produced[0] == 0x2A, "the tape does not start with a block");
  if (blocks.taken_chunks == 0)
    Fuzz_Check(kTarget, blocks.count == 1, "bytes taken without a chunk");
  if (blocks.taken_chunks > 0) Round_Trip(std::span(produced).first(blocks.count));
}

}  // namespace

void Fuzz_UEF_Tape(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  const Tape_Format format = Classify_Tape(file);
  const size_t start = std::min(size, kTape_Classify_Length);
  Fuzz_Check(kTarget, Classify_Tape(std::span(file).first(start)) == format,
             "classification looked beyond the start of the file");
  Extract(file);
  Round_Trip(file);
  if (format != Tape_Format::kGzip) return;
  const Script_Line line{1, 1, "ADD TAPE T gz", ""};
  std::vector<uint8_t> unpacked;
  try {
    unpacked = Unpack_Gzip(line, file);
  } catch (const Failure&) {
    return;  // a damaged stream
  }
  if (Classify_Tape(unpacked) == Tape_Format::kUEF) Extract(unpacked);
}
