#include "card/journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "card/card_crc.h"
#include "card/catalogue_rules.h"
#include "card/object_header.h"
#include "card/write_back.h"
#include "support/data_block.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/rescued_card.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCard_Size = 0x10000;

class JournalTest : public testing::Test {
 protected:
  JournalTest() { files_.Add_File("card.img", Formatted_Card_Image(kCard_Size)); }

  // Whether the journal at `address` reads back with the payload, after
  // the byte at `offset` of the card is flipped.
  bool Whole_After_Flipping(uint32_t address, size_t offset) {
    Bytes bytes = image_;
    bytes[offset] ^= 1;
    files_.Add_File("card.img", bytes);
    Flash_Card again(files_, "card.img", 0, 0);
    const std::optional<Journal> journal = Read_Journal(again, address);
    return journal && Read_Journal_Payload(again, *journal);
  }

  void Put_Journal(const Journal& journal, const Bytes& payload) {
    const Bytes bytes = Encode_Journal(journal, payload);
    EXPECT_EQ(bytes.size(), Journal_Bytes(journal));
    card_.Write(journal.address, bytes.data(), uint32_t(bytes.size()));
  }

  // A version 1 journal at 0x400 of `entries` entries committing free
  // pointer 0x8000, with `record_bytes` in its sector and `records` behind.
  void Put_Version_1(uint32_t entries, uint32_t record_bytes, const Bytes& records) {
    Bytes bytes(1024, 0);
    quelbrin::CData_Block block(bytes.data(), 0, 0);
    block.String(0).Set("VarnokWB");
    block.NVal32(8).Set(1);
    block.NVal32(12).Set(entries);
    block.NVal32(16).Set(0x8000);
    block.NVal32(20).Set(0x400);
    block.NVal32(24).Set(record_bytes);
    block.NVal32(28).Set(Card_Crc32(records.data(), records.size()));
    block.NVal32(32).Set(Card_Crc32(bytes.data(), 32));
    std::copy(records.begin(), records.end(), bytes.begin() + 512);
    card_.Write(0x400, bytes.data(), uint32_t(bytes.size()));
  }

  Memory_File_System files_;
  Flash_Card card_{files_, "card.img", 0, 0};
  Bytes image_;
};

// Two extents, one of a part of a sector: the payload pads each to whole
// sectors, and what is written reads back with its table.
TEST_F(JournalTest, AVersion2RecordReadsBackWithItsTable) {
  const Journal written{0x2000, 3, 0x8000, {{0x200, 3 * 64}, {0x1000, 600}}};
  EXPECT_EQ(Journal_Bytes(written), 512u + 512u + 1024u);
  const Bytes payload = Pattern(3 * 64 + 600, 7);
  Put_Journal(written, payload);
  image_ = *files_.Get_Bytes("card.img");

  const std::optional<Journal> read = Read_Journal(card_, 0x2000);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->entry_count, 3u);
  EXPECT_EQ(read->free_pointer, 0x8000u);
  EXPECT_EQ(read->extents, written.extents);
  EXPECT_EQ(Read_Journal_Payload(card_, *read), payload);
  // The first extent's padding is zero, the second extent starts a sector.
  EXPECT_EQ(Bytes(image_.begin() + 0x2200 + 3 * 64, image_.begin() + 0x2400),
            Bytes(512 - 3 * 64, 0));
  EXPECT_EQ(Bytes(image_.begin() + 0x2400, image_.begin() + 0x2400 + 600),
            Bytes(payload.begin() + 3 * 64, payload.end()));
  EXPECT_FALSE(Read_Journal(card_, 0x1E00));
  EXPECT_FALSE(Read_Journal(card_, kCard_Size));  // beyond the end of the image
}

// A journal torn by a cut or damaged is no journal, or one whose payload is
// not whole: its signature, a value under the sector's checksum, the table
// and each payload byte are checked; padding and spare bytes are not.
TEST_F(JournalTest, ATornRecordIsNoneOrHasNoPayload) {
  Put_Journal({0x2000, 3, 0x8000, {{0x200, 3 * 64}, {0x1000, 600}}}, Pattern(3 * 64 + 600, 7));
  image_ = *files_.Get_Bytes("card.img");
  struct Case {
    size_t offset;
    bool whole;
  };
  const Case cases[] = {
      {0x2000, false},          // the signature
      {0x2000 + 12, false},     // the entry count
      {0x2000 + 36, false},     // the table
      {0x2200 + 64, false},     // the first extent
      {0x2400 + 599, false},    // the second extent's last byte
      {0x2000 + 511, true},     // a byte no field covers
      {0x2200 + 3 * 64, true},  // the first extent's padding
      {0x2400 + 600, true},     // behind the payload
  };
  for (const Case& c : cases)
    EXPECT_EQ(Whole_After_Flipping(0x2000, c.offset), c.whole) << c.offset;
}

// A stale journal is not taken for another: a sector copied elsewhere names
// its own address; one that reaches past the free pointer it commits is none.
TEST_F(JournalTest, AStaleOrMisplacedRecordIsNone) {
  Put_Journal({0x2000, 1, 0x8000, {{0x200, 64}}}, Pattern(64));
  image_ = *files_.Get_Bytes("card.img");
  // Copied through the card, which holds the image open.
  card_.Write(0x3000, image_.data() + 0x2000, 0x400);
  EXPECT_FALSE(Read_Journal(card_, 0x3000));
  Put_Journal({0x2000, 1, 0x2200, {{0x200, 64}}}, Pattern(64));
  EXPECT_FALSE(Read_Journal(card_, 0x2000));
  // The journal sector alone: no payload to read.
  Put_Journal({0x2000, 1, 0x2200, {}}, {});
  const std::optional<Journal> bare = Read_Journal(card_, 0x2000);
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->extents.empty());
  EXPECT_FALSE(Read_Journal_Payload(card_, *bare));
}

// The version 1 journal of an earlier build, laid out here by hand: its
// records read as one extent at the catalogue's address; without records it
// is the journal sector alone, and a record count that is not the whole
// catalogue's is no journal.
TEST_F(JournalTest, AVersion1RecordReadsAsTheCatalogue) {
  const Bytes records = Pattern(2 * 64, 3);
  Put_Version_1(2, 128, records);
  std::optional<Journal> read = Read_Journal(card_, 0x400);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->entry_count, 2u);
  EXPECT_EQ(read->extents, std::vector<Card_Extent>({{kCatalogue_Address, 128}}));
  EXPECT_EQ(Read_Journal_Payload(card_, *read), records);

  Put_Version_1(2, 0, {});
  read = Read_Journal(card_, 0x400);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->extents.empty());

  Put_Version_1(2, 64, Bytes(records.begin(), records.begin() + 64));
  EXPECT_FALSE(Read_Journal(card_, 0x400));
}

// A card that an earlier build's write-back left under its marker (a
// RENAME of OLD to NEWNAME, the catalogue not yet rewritten) is refused, and
// the rescue completes it from the version 1 journal.
TEST_F(JournalTest, TheRescueCompletesAVersion1Journal) {
  Catalogue_Entry tool = New_Entry(Object_Kind::kTool, 0, "OLD", 512);
  tool.Set_Card_Address(0x8200);
  Bytes block(kObject_Header_Size);
  Encode_Object_Header(tool, block.data());
  card_.Write(0x8000, block.data(), uint32_t(block.size()));
  Bytes old_record(kEntry_Record_Size);
  tool.Encode(old_record.data());
  card_.Write(kCatalogue_Address, old_record.data(), uint32_t(old_record.size()));
  tool.Set_Name("NEWNAME");
  Bytes new_record(kEntry_Record_Size);
  tool.Encode(new_record.data());
  Put_Version_1(1, kEntry_Record_Size, new_record);
  const Bytes marker = Global_Header_Sector(0, 0x400);
  card_.Write(0, marker.data(), uint32_t(marker.size()));

  EXPECT_THAT(Failure_Of([&] {
                Flash_Card_Header header(card_);
                Refuse_Unfinished_Write_Back(card_, header);
              }),
              testing::HasSubstr("did not finish"));
  const Rescue_Findings findings = Rescue_Test_Card(card_);
  EXPECT_TRUE(
      std::any_of(findings.All().begin(), findings.All().end(), [](const Rescue_Finding& finding) {
        return finding.kind == Rescue_Finding_Kind::kJournal_Completes;
      }));
  const Bytes image = *files_.Get_Bytes("card.img");
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 512), Global_Header_Sector(1, 0x8000));
  EXPECT_EQ(Bytes(image.begin() + 512, image.begin() + 576), new_record);
}

}  // namespace
