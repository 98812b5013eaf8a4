#include "card/header_note.h"

#include <gtest/gtest.h>

#include "card/change_note.h"
#include "card/discard_note.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A header note reads back from the sector it was put in, only as the kind
// it is and only whole; a changes note that cannot fit the sector is none.
TEST(HeaderNote, ReadsBackOnlyWholeAndAsItsKind) {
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

// The frame alone: a payload of the capacity fits, its kind is checked, and
// a sector without the signature has no note.
TEST(HeaderNote, FramesAPayloadOfItsCapacity) {
  Bytes sector(512, 0);
  EXPECT_FALSE(Has_Header_Note(sector.data()));
  const Bytes payload(kHeader_Note_Capacity, 0x5A);
  const Bytes note = Frame_Header_Note(Note_Kind::kChanges, payload);
  ASSERT_EQ(kHeader_Note_Offset + note.size(), 512u);
  std::copy(note.begin(), note.end(), sector.begin() + kHeader_Note_Offset);
  EXPECT_TRUE(Has_Header_Note(sector.data()));
  EXPECT_EQ(Header_Note_Payload(sector, Note_Kind::kChanges), payload);
  EXPECT_FALSE(Header_Note_Payload(sector, Note_Kind::kDiscard));
  EXPECT_FALSE(Header_Note_Payload(Bytes(100, 0), Note_Kind::kChanges));  // not a sector
}

}  // namespace
