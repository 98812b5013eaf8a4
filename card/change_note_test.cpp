#include "card/change_note.h"

#include <gtest/gtest.h>

#include "card/header_note.h"

namespace {

using Bytes = std::vector<uint8_t>;

Catalogue_Entry Record(uint32_t address, const std::string& name, uint8_t flags = 0) {
  Catalogue_Entry entry(kType_Tool, 0, name, 0x1000);
  entry.Set_Card_Address(address);
  entry.Set_Flags(flags);
  return entry;
}

// The note the card would carry, read back from a header sector.
std::optional<Change_Note> Noted(const std::optional<Bytes>& note) {
  if (!note) return std::nullopt;
  Bytes sector(512, 0);
  std::copy(note->begin(), note->end(), sector.begin() + kHeader_Note_Offset);
  return Read_Change_Note(sector);
}

// The note a full card's write-back carries: every record that differs from
// its object header where that fits, else only the run's own changes, and
// none when an object has no header or even the run's changes do not fit.
TEST(ChangeNote, NamesWhatTheHeadersDoNot) {
  const std::string long_name(20, 'N');
  std::vector<Catalogue_Entry> many_renamed, headers_of_many;
  for (uint32_t i = 0; i < 40; ++i) {
    many_renamed.push_back(Record(0x10000 + i * 0x2000, long_name + char('A' + i % 26)));
    headers_of_many.push_back(Record(0x10000 + i * 0x2000, "OLD"));
  }
  const auto headers = [](const std::vector<Catalogue_Entry>& records) {
    return std::vector<std::optional<Catalogue_Entry>>(records.begin(), records.end());
  };

  // Headers that name every object as the catalogue does: a complete note
  // of no changes.
  const std::vector<Catalogue_Entry> same = {Record(0x8000, "ONE"), Record(0xA000, "TWO")};
  std::optional<Change_Note> note = Noted(Change_Note_For(same, headers(same), same));
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->complete);
  EXPECT_TRUE(note->changes.empty());

  // A rename and a deletion, of this run or an earlier one, are noted.
  const std::vector<Catalogue_Entry> changed = {Record(0x8000, "NEW"),
                                                Record(0xA000, "TWO", kEntry_Flag_Deleted)};
  note = Noted(Change_Note_For(changed, headers(same), same));
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->complete);
  ASSERT_EQ(note->changes.size(), 2u);
  EXPECT_EQ(note->changes[0].name, "NEW");
  EXPECT_EQ(note->changes[1].flags, kEntry_Flag_Deleted);

  // Too many differences for the note: only what changed since the card's
  // records before the run (one rename here), and a new object is left to
  // its header.
  std::vector<Catalogue_Entry> before = many_renamed;
  std::vector<Catalogue_Entry> after = many_renamed;
  after[3].Set_Name("RENAMED");
  after.push_back(Record(0x4000, "ADDED"));
  std::vector<std::optional<Catalogue_Entry>> after_headers = headers(headers_of_many);
  after_headers.push_back(Record(0x4000, "ADDED"));
  note = Noted(Change_Note_For(after, after_headers, before));
  ASSERT_TRUE(note);
  EXPECT_FALSE(note->complete);
  ASSERT_EQ(note->changes.size(), 1u);
  EXPECT_EQ(note->changes[0].card_address, after[3].Get_Card_Address());
  EXPECT_EQ(note->changes[0].name, "RENAMED");

  // No note where even the run's changes do not fit, or an object has no
  // header of its own.
  EXPECT_FALSE(Change_Note_For(many_renamed, headers(headers_of_many), headers_of_many));
  std::vector<std::optional<Catalogue_Entry>> one_missing = headers(same);
  one_missing[1].reset();
  EXPECT_FALSE(Change_Note_For(same, one_missing, same));
}

}  // namespace
