/*
 * Exercises the tape file functions on files built in memory. Uef_Builder and Gzip make inputs for
 * classifying, extracting and unpacking, while Tape_Block and Joined make stored tapes that go
 * through Make_UEF_File and come back through Read_Back. The extracting scan works in place, so
 * tests that compare with the original, or scan twice, either work on a copy or run the counting
 * pass first. Damaged input is checked in two ways: a cut UEF file sets a flag, and a damaged gzip
 * stream fails on the script line.
 */
#include "commands/uef_tape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/helpers/test_lines.h"

namespace {

// Builds UEF files chunk by chunk.
class Uef_Builder {
 public:
  // The array's size includes the closing zero byte, so the magic takes 10 bytes. With the two
  // version bytes a builder without chunks holds 12, the offset at which the first chunk starts.
  Uef_Builder() {
    const char magic[] = "UEF File!";
    bytes_.assign(magic, magic + sizeof magic);
    bytes_.push_back(10);  // minor version
    bytes_.push_back(0);   // major version
  }

  Uef_Builder& Chunk(uint16_t identifier, const std::vector<uint8_t>& data) {
    return Chunk_With_Length(identifier, static_cast<uint32_t>(data.size()), data);
  }

  // A chunk whose header states `length`, whatever data follows.
  Uef_Builder& Chunk_With_Length(uint16_t identifier, uint32_t length,
                                 const std::vector<uint8_t>& data) {
    // Identifier and length go in low byte first: 0x0100 is stored as 00 01. The length is written
    // as given and not checked against the data, which lets a test announce more bytes than
    // follow.
    bytes_.push_back(static_cast<uint8_t>(identifier));
    bytes_.push_back(static_cast<uint8_t>(identifier >> 8));
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(length >> (8 * i)));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }

  // Hands out the builder's own buffer, not a copy. A producing scan run on it overwrites the file
  // being built, so copy it first when the original is needed again.
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// A tape block: the sync byte followed by `length` - 1 bytes of `fill`.
std::vector<uint8_t> Block(size_t length, uint8_t fill) {
  std::vector<uint8_t> block(length, fill);
  // Replaces the first fill byte, so the block's total size stays `length`, which must be at least
  // 1.
  block[0] = 0x2A;
  return block;
}

TEST(ClassifyTape, ByTheFirstBytes) {
  Uef_Builder uef;
  EXPECT_EQ(Classify_Tape(uef.Bytes()), Tape_Format::kUEF);
  // Ten bytes are exactly the magic with its zero byte, enough to be recognised without a version.
  // One byte fewer loses the zero, and the result is kUnknown.
  std::vector<uint8_t> magic_only(uef.Bytes().begin(), uef.Bytes().begin() + 10);
  EXPECT_EQ(Classify_Tape(magic_only), Tape_Format::kUEF);
  std::vector<uint8_t> no_zero(uef.Bytes().begin(), uef.Bytes().begin() + 9);
  EXPECT_EQ(Classify_Tape(no_zero), Tape_Format::kUnknown);

  EXPECT_EQ(Classify_Tape(std::vector<uint8_t>(1000, 0x2A)), Tape_Format::kRaw);
  EXPECT_EQ(Classify_Tape(std::vector<uint8_t>{0x1F, 0x8B, 0x08}), Tape_Format::kGzip);
  // The first byte of the gzip signature alone is not enough, and in the next case a sync byte
  // counts only at offset 0.
  EXPECT_EQ(Classify_Tape(std::vector<uint8_t>{0x1F}), Tape_Format::kUnknown);
  EXPECT_EQ(Classify_Tape(std::vector<uint8_t>{0x00, 0x2A}), Tape_Format::kUnknown);
  EXPECT_EQ(Classify_Tape({}), Tape_Format::kUnknown);
}

TEST(ExtractTapeBlocks, TakesSyncedDataChunksInOrder) {
  const std::vector<uint8_t> first = Block(264, 0x11);
  const std::vector<uint8_t> second = Block(20, 0x22);
  Uef_Builder uef;
  // The chunks are mixed so that each reason for leaving one out occurs between the two that are
  // taken. The 0x0102 chunk does start with 0x2A, which shows that the identifier is tested as
  // well as the sync byte.
  uef.Chunk(0x0000, {'o', 'r', 'i', 'g', 'i', 'n', 0})  // metadata
      .Chunk(0x0110, {0x00, 0x05})                      // carrier tone
      .Chunk(0x0100, first)
      .Chunk(0x0100, {0x55, 0x2A, 0x00})  // data without sync byte
      .Chunk(0x0100, {})                  // empty data chunk
      .Chunk(0x0112, {0x10, 0x00})        // gap
      .Chunk(0x0102, Block(8, 0x33))      // other data encodings are not taken
      .Chunk(0x0100, second);

  std::vector<uint8_t> counted = uef.Bytes();
  const Tape_Blocks count = Extract_Tape_Blocks(counted, Tape_Pass::kCount);
  EXPECT_FALSE(count.truncated);
  // 264 bytes of the first block, 20 of the second and the end byte make 285.
  EXPECT_EQ(count.count, 285u);
  // Taken: the two synced blocks. Left out: the unsynced 0x0100 chunk and the
  // 0x0102 chunk; empty chunks carry nothing and count for neither.
  EXPECT_EQ(count.taken_chunks, 2u);
  EXPECT_EQ(count.dropped_chunks, 2u);
  // Three bytes from the chunk without a sync byte and eight from the 0x0102 chunk. The origin,
  // carrier tone and gap chunks hold no tape data, so they are not counted as dropped.
  EXPECT_EQ(count.dropped_bytes, 3u + 8u);
  EXPECT_EQ(counted, uef.Bytes());  // counting leaves the bytes alone

  std::vector<uint8_t> produced = uef.Bytes();
  const Tape_Blocks tape = Extract_Tape_Blocks(produced, Tape_Pass::kProduce);
  ASSERT_FALSE(tape.truncated);
  ASSERT_EQ(tape.count, 285u);
  std::vector<uint8_t> expected = first;
  expected.insert(expected.end(), second.begin(), second.end());
  expected.push_back(0x7A);
  EXPECT_EQ(std::vector<uint8_t>(produced.begin(), produced.begin() + 285), expected);
}

TEST(ExtractTapeBlocks, NoChunksGiveJustTheEndByte) {
  Uef_Builder uef;
  ASSERT_EQ(uef.Bytes().size(), 12u);
  const Tape_Blocks tape = Extract_Tape_Blocks(uef.Bytes(), Tape_Pass::kProduce);
  EXPECT_FALSE(tape.truncated);
  EXPECT_EQ(tape.count, 1u);
  // With nothing taken, the end byte goes to the very front of the buffer, over the "U" of the
  // magic.
  EXPECT_EQ(uef.Bytes()[0], 0x7A);
}

TEST(ExtractTapeBlocks, TruncatedFilesAreRefused) {
  // Each file is built from a sound one; the scan must notice where it stops
  // short and never read past the end (the sanitizer build checks the reads).
  Uef_Builder sound;
  sound.Chunk(0x0100, Block(40, 0x44)).Chunk(0x0100, Block(30, 0x55));
  const std::vector<uint8_t> whole = sound.Bytes();
  ASSERT_EQ(Extract_Tape_Blocks(sound.Bytes(), Tape_Pass::kCount).count, 71u);

  for (size_t cut = 1; cut < whole.size(); ++cut) {
    // The whole file is 12 + 46 + 36 = 94 bytes. A cut at 12 leaves only the header, and one at 58
    // leaves the header and the first chunk. The other cuts end inside the header, a chunk header
    // or chunk data.
    if (cut == 12 || cut == 12 + 6 + 40) continue;  // cuts between chunks leave a sound file
    std::vector<uint8_t> prefix(whole.begin(), whole.begin() + cut);
    // Counting comes first because it leaves the prefix unchanged. The producing pass may move
    // bytes, so the prefix is built afresh for the next cut.
    for (const Tape_Pass pass : {Tape_Pass::kCount, Tape_Pass::kProduce}) {
      const Tape_Blocks tape = Extract_Tape_Blocks(prefix, pass);
      EXPECT_TRUE(tape.truncated) << "cut at " << cut
                                  << (pass == Tape_Pass::kProduce ? ", producing" : "");
    }
  }
  std::vector<uint8_t> first_only(whole.begin(), whole.begin() + 12 + 6 + 40);
  EXPECT_EQ(Extract_Tape_Blocks(first_only, Tape_Pass::kCount).count, 41u);
}

TEST(ExtractTapeBlocks, HugeStatedLengthsDoNotWrap) {
  // Adding the six header bytes in 32 bits would turn 0xFFFFFFFA into 0 and 0xFFFFFFFF into 5,
  // both seeming to fit. 0x80000000 is negative as a signed 32-bit number, and 5 is just one more
  // than the four bytes present.
  for (uint32_t length : {0xFFFFFFFFu, 0xFFFFFFFAu, 0x80000000u, 5u}) {
    Uef_Builder uef;
    uef.Chunk(0x0100, Block(10, 0x66)).Chunk_With_Length(0x0100, length, {0x2A, 1, 2, 3});
    for (const Tape_Pass pass : {Tape_Pass::kCount, Tape_Pass::kProduce}) {
      std::vector<uint8_t> bytes = uef.Bytes();
      EXPECT_TRUE(Extract_Tape_Blocks(bytes, pass).truncated) << length;
    }
  }
  EXPECT_STREQ(kTape_Truncated_Message, "tape file is truncated");
}

// A gzip member holding `bytes`, made by zlib as gzip(1) makes them.
std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes) {
  z_stream stream{};
  // A window size of 15 bits plus 16 asks zlib for a gzip header and trailer instead of its own
  // format.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<uint8_t> packed(deflateBound(&stream, bytes.size()) + 32);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  // The whole input is compressed by this one call, so the output buffer must be large enough
  // beforehand. Z_STREAM_END confirms that the trailer was written too.
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

TEST(UnpackGzip, MembersAndTrailingPaddingUnpack) {
  const Script_Line line = Test_Line("TAPE T t.uef.gz");
  Uef_Builder uef;
  uef.Chunk(0x0100, Block(300, 0x12));
  const std::vector<uint8_t> whole = uef.Bytes();
  EXPECT_EQ(Unpack_Gzip(line, Gzip(whole)), whole);

  // Two members unpack to both texts; zero padding behind the last is ignored.
  const std::vector<uint8_t> head(whole.begin(), whole.begin() + 100);
  // The file is 12 + 6 + 300 = 318 bytes, so the split at 100 falls inside the chunk's data. Only
  // the joined output of both members is the file again.
  const std::vector<uint8_t> tail(whole.begin() + 100, whole.end());
  std::vector<uint8_t> two = Gzip(head);
  const std::vector<uint8_t> second = Gzip(tail);
  two.insert(two.end(), second.begin(), second.end());
  two.insert(two.end(), 7, 0);
  EXPECT_EQ(Unpack_Gzip(line, two), whole);
  // A member that unpacks to nothing is sound: it gives an empty vector, not a failure.
  EXPECT_EQ(Unpack_Gzip(line, Gzip({})), std::vector<uint8_t>());
}

TEST(UnpackGzip, DamagedStreamsFailOnTheLine) {
  const Script_Line line = Test_Line("TAPE T t.uef.gz");
  std::vector<uint8_t> packed = Gzip(std::vector<uint8_t>(5000, 0x41));
  // Cut anywhere inside the member, the stream ends early; the header of a
  // bare "1f 8b 08 00" is no stream either.
  for (size_t cut : {size_t{4}, size_t{12}, packed.size() / 2, packed.size() - 1}) {
    const std::vector<uint8_t> prefix(packed.begin(), packed.begin() + cut);
    // Only the start of the message is compared, since the part in brackets depends on what zlib
    // reports for each cut. The last cut drops a single trailer byte, so even a stream with all
    // its data must fail.
    EXPECT_THAT(Failure_Of([&] { Unpack_Gzip(line, prefix); }),
                testing::StartsWith(Line_Failure("tape file is not a sound gzip stream (")))
        << cut;
  }
  std::vector<uint8_t> flipped = packed;
  // A gzip member ends with four CRC bytes and four length bytes. The sixth byte from the end
  // therefore lies in the CRC, and the data itself still unpacks.
  flipped[packed.size() - 6] ^= 0xFF;  // the CRC-32 behind the data
  EXPECT_EQ(Failure_Of([&] { Unpack_Gzip(line, flipped); }),
            Line_Failure("tape file is not a sound gzip stream (incorrect data check)"));
}

}  // namespace

namespace {

// A tape block laid out as the machine writes it: sync byte, name, the
// fields, `data` and its CRC (the CRC bytes' values do not matter here).
std::vector<uint8_t> Tape_Block(const std::string& name, uint16_t number,
                                const std::vector<uint8_t>& data) {
  std::string block_text = "*" + name;
  std::vector<uint8_t> block(block_text.begin(), block_text.end());
  block.push_back(0);
  // Load 1900, exec 8023, the number, the length, flag, spare, header CRC.
  const uint8_t number_low = static_cast<uint8_t>(number);
  const uint8_t number_high = static_cast<uint8_t>(number >> 8);
  // The length field has 16 bits, low byte first: 256 data bytes are stored as 00 01.
  const uint8_t length_low = static_cast<uint8_t>(data.size());
  const uint8_t length_high = static_cast<uint8_t>(data.size() >> 8);
  const std::vector<uint8_t> fields = {
      0x00,       0x19,        0x00, 0x00, 0x23, 0x80, 0x00, 0x00, number_low, number_high,
      length_low, length_high, 0x00, 0,    0,    0,    0,    0x12, 0x34};
  block.insert(block.end(), fields.begin(), fields.end());
  block.insert(block.end(), data.begin(), data.end());
  // A block without data has no data CRC either. Adding one would leave two bytes that belong to
  // no block.
  if (!data.empty()) block.insert(block.end(), {0x56, 0x78});
  return block;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> joined;
  for (const std::vector<uint8_t>& part : parts)
    joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The tape that ADD TAPE takes from a UEF file.
std::vector<uint8_t> Read_Back(std::vector<uint8_t> uef) {
  const Tape_Blocks blocks = Extract_Tape_Blocks(uef, Tape_Pass::kProduce);
  EXPECT_FALSE(blocks.truncated);
  // A data chunk that did not begin with the sync byte would be dropped here and its bytes lost,
  // so Make_UEF_File must never start one elsewhere.
  EXPECT_EQ(blocks.dropped_chunks, 0u);
  uef.resize(blocks.count);
  return uef;
}

TEST(MakeUefFile, ReadsBackToTheSameTape) {
  const std::vector<uint8_t> end = {kTape_End_Byte};
  const std::vector<uint8_t> first = Tape_Block("GAME", 0, std::vector<uint8_t>(256, 0xAA));
  const std::vector<uint8_t> second = Tape_Block("GAME", 1, std::vector<uint8_t>(20, 0xBB));
  const std::vector<uint8_t> empty = Tape_Block("", 0, {});
  const std::vector<uint8_t> odd = {0x2A, 1, 2, 3};  // no block layout: a custom loader's data
  struct Case {
    const char* what;
    std::vector<uint8_t> tape;
    uint64_t chunks;
  };
  // The chunk counts show where splitting stops. The bytes 1, 2 have no sync byte and would be
  // dropped as a chunk of their own, so they stay in one chunk with the block before them. The
  // eleven-letter name and the shortened block do not fit the layout, so each whole tape becomes
  // one chunk.
  const Case cases[] = {
      {"two blocks of one file", Joined({first, second, end}), 2},
      {"a block of no data", Joined({empty, first, end}), 2},
      {"data that is no block, behind blocks", Joined({first, odd, end}), 2},
      {"a block followed by bytes without a sync byte", Joined({first, {1, 2}, second, end}), 1},
      {"a name of eleven characters", Joined({Tape_Block("ABCDEFGHIJK", 0, {1}), end}), 1},
      {"a block cut short", Joined({std::vector<uint8_t>(first.begin(), first.end() - 9), end}), 1},
  };
  for (const Case& c : cases) {
    const UEF_File uef = Make_UEF_File(c.tape);
    EXPECT_EQ(Classify_Tape(uef.bytes), Tape_Format::kUEF) << c.what;
    EXPECT_TRUE(uef.had_end_byte) << c.what;
    EXPECT_EQ(uef.data_chunks, c.chunks) << c.what;
    // The end byte is part of the comparison: it was left out of the file and comes back through
    // the scan.
    EXPECT_EQ(Read_Back(uef.bytes), c.tape) << c.what;
  }
}

TEST(MakeUefFile, PutsACarrierToneBeforeEachBlockLongerBeforeAFilesFirst) {
  const std::vector<uint8_t> tape =
      Joined({Tape_Block("A", 0, {1}), Tape_Block("A", 1, {2}), {0x7A}});
  const std::vector<uint8_t> uef = Make_UEF_File(tape).bytes;
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> chunks;
  for (size_t position = 12; position + 6 <= uef.size();) {
    const uint16_t identifier = static_cast<uint16_t>(uef[position] | uef[position + 1] << 8);
    // Reads only the low two of the four length bytes, which is enough while the chunks built here
    // stay below 65536 bytes.
    const size_t length = uef[position + 2] | uef[position + 3] << 8;
    chunks.emplace_back(identifier, std::vector<uint8_t>(uef.begin() + position + 6,
                                                         uef.begin() + position + 6 + length));
    position += 6 + length;
  }
  // The origin chunk, then a tone and a data chunk for each of the two blocks. A wrong count must
  // stop the test, because the lines below index into the list.
  ASSERT_EQ(chunks.size(), 5u);
  EXPECT_EQ(chunks[0].first, 0x0000);
  // The explicit length of 7 makes the closing zero byte part of the expected text.
  EXPECT_EQ(std::string(chunks[0].second.begin(), chunks[0].second.end()),
            std::string("Varnok", 7));
  EXPECT_EQ(chunks[1].first, 0x0110);
  EXPECT_EQ(chunks[2].first, 0x0100);
  EXPECT_EQ(chunks[3].first, 0x0110);
  // The first two data bytes of a tone chunk are its length, low byte first. Block number 0 starts
  // a file and gets the longer tone, block number 1 the shorter.
  EXPECT_GT(chunks[1].second[0] | chunks[1].second[1] << 8,
            chunks[3].second[0] | chunks[3].second[1] << 8);
}

TEST(MakeUefFile, ATapeWithoutEndByteOrSyncByteIsSaid) {
  const std::vector<uint8_t> tape = Tape_Block("A", 0, {1});
  const UEF_File without_end = Make_UEF_File(tape);
  EXPECT_FALSE(without_end.had_end_byte);
  std::vector<uint8_t> with_end = tape;
  with_end.push_back(kTape_End_Byte);
  // Reading back adds the end byte in any case, so this tape returns one byte longer than it was.
  // had_end_byte is what tells the caller.
  EXPECT_EQ(Read_Back(without_end.bytes), with_end);

  EXPECT_EQ(Make_UEF_File(std::vector<uint8_t>{0x41, 0x7A}).data_chunks, 0u);
  EXPECT_EQ(Make_UEF_File(std::vector<uint8_t>{}).data_chunks, 0u);
}

}  // namespace
