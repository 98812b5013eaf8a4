#include "card/journal.h"

#include <gtest/gtest.h>

#include "card/card_header.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_card.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCard_Size = 0x10000;

TEST(Journal, LiesAtTheFirstSectorBoundaryBehindTheCatalogue) {
  EXPECT_EQ(Journal_Address(512, 0), 512u);
  EXPECT_EQ(Journal_Address(512, 1), 1024u);
  EXPECT_EQ(Journal_Address(512, 8), 1024u);
  EXPECT_EQ(Journal_Address(512, 9), 1536u);
  Journal journal{1024, 9, 0x8000, true};
  EXPECT_EQ(Journal_Bytes(journal), 512u + 1024u);
  journal.has_records = false;
  EXPECT_EQ(Journal_Bytes(journal), 512u);
}

// What is written reads back; a journal read at another address, one whose
// sector or records were torn, or one that does not lie below its free
// pointer, is no journal.
TEST(Journal, ReadsBackOnlyWhole) {
  Memory_File_System files;
  files.Add_File("card.img", Formatted_Card_Image(kCard_Size));
  Flash_Card card(files, "card.img", 0, 0);
  const Bytes records = Pattern(3 * 64, 7);
  const Journal written{1024, 3, 0x8000, true};
  Write_Journal(card, written, records);

  const std::optional<Journal> read = Read_Journal(card, 1024);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->entry_count, 3u);
  EXPECT_EQ(read->free_pointer, 0x8000u);
  EXPECT_TRUE(read->has_records);
  EXPECT_EQ(Read_Journal_Records(card, *read), records);
  EXPECT_FALSE(Read_Journal(card, 512));
  EXPECT_FALSE(Read_Journal(card, kCard_Size));  // beyond the end of the image

  const Bytes image = *files.Get_Bytes("card.img");
  const auto damaged = [&](size_t offset) {
    Bytes bytes = image;
    bytes[offset] ^= 1;
    files.Add_File("card.img", bytes);
    Flash_Card again(files, "card.img", 0, 0);
    const std::optional<Journal> journal = Read_Journal(again, 1024);
    return !journal || !Read_Journal_Records(again, *journal);
  };
  EXPECT_TRUE(damaged(1024));            // the signature
  EXPECT_TRUE(damaged(1024 + 12));       // the entry count, under the sector's checksum
  EXPECT_TRUE(damaged(1536 + 64));       // a record
  EXPECT_FALSE(damaged(1024 + 511));     // a byte no field covers
  EXPECT_FALSE(damaged(1536 + 3 * 64));  // behind the records

  files.Add_File("card.img", image);
  Write_Journal(card, {1024, 3, 0x500, false}, records);  // would reach past its free pointer
  EXPECT_FALSE(Read_Journal(card, 1024));
  Write_Journal(card, {1024, 3, 0x8000, false}, records);
  const std::optional<Journal> bare = Read_Journal(card, 1024);
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->has_records);
  EXPECT_FALSE(Read_Journal_Records(card, *bare));
}

// A header note reads back from the sector it was put in, only as the kind
// it is and only whole; a changes note that cannot fit the sector is none.
TEST(Journal, HeaderNotesReadBackOnlyWhole) {
  Bytes sector(512, 0);
  const Change_Note changes = {false, {{0x1000, 1, "GONE"}, {0x2000, 0, "RENAMED"}}};
  const std::optional<Bytes> note = Encode_Change_Note(changes);
  ASSERT_TRUE(note);
  std::copy(note->begin(), note->end(), sector.begin() + kHeader_Note_Offset);
  const std::optional<Change_Note> read = Read_Change_Note(sector);
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->complete);
  ASSERT_EQ(read->changes.size(), 2u);
  EXPECT_EQ(read->changes[1].card_address, 0x2000u);
  EXPECT_EQ(read->changes[0].flags, 1);
  EXPECT_EQ(read->changes[1].name, "RENAMED");
  EXPECT_FALSE(Read_Discard_Note(sector));
  sector[kHeader_Note_Offset + note->size() - 1] ^= 1;
  EXPECT_FALSE(Read_Change_Note(sector));

  const Bytes discard = Encode_Discard_Note({Discard_Stage::kData, 7, 0x8000, 3, 0x9000});
  std::copy(discard.begin(), discard.end(), sector.begin() + kHeader_Note_Offset);
  const std::optional<Discard_Note> stage = Read_Discard_Note(sector);
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->stage, Discard_Stage::kData);
  EXPECT_EQ(stage->old_free_pointer, 0x9000u);
  EXPECT_FALSE(Read_Change_Note(sector));

  const Change_Note many = {true, std::vector<Name_Change>(40, {0x1000, 1, "A NAME OF 20 BYTES"})};
  EXPECT_FALSE(Encode_Change_Note(many));
}

}  // namespace
