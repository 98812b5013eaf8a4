/*
 * Checks catalogue entries against raw 64-byte records: decoding, encoding, equality, sizes, kinds
 * and the making of new entries. Two helpers carry most of it: one lays out a record by hand from
 * the common fields, the other encodes an entry into a buffer that starts out dirty. A round trip
 * through decode and encode is then compared byte for byte, so the layout is tested apart from the
 * code that implements it. The tests share no state and can run in any order.
 */
#include "card/catalogue_entry.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Lays out the common fields by hand, so expected bytes do not come from Encode itself. The name
// is copied without a length check and must have at most 48 bytes, or the copy runs past the end
// of the record.
Bytes Record(uint8_t type, uint8_t subtype, uint8_t flags, uint32_t address, uint32_t size,
             const std::string& name) {
  Bytes record(64, 0);
  record[0] = type;
  record[1] = subtype;
  record[2] = flags;
  // Both numbers are stored low byte first: address 0x12345600 becomes the bytes 00 56 34 12 at
  // offsets 4 to 7.
  for (int i = 0; i < 4; ++i) {
    record[4 + i] = uint8_t(address >> (8 * i));
    record[8 + i] = uint8_t(size >> (8 * i));
  }
  std::copy(name.begin(), name.end(), record.begin() + 16);
  return record;
}

// The buffer starts as 0xCC rather than zero, so a byte that Encode fails to write shows up as a
// difference, the zero bytes and the padding of the name included.
Bytes Encoded(const Catalogue_Entry& entry) {
  Bytes record(64, 0xCC);
  entry.Encode(record.data());
  return record;
}

TEST(CatalogueEntry, DecodingKeepsTypeAndSubtypeAndOnlyFilesHaveFileInformation) {
  // Type 0 and the unknown types 6 and 255 are decoded like the rest: the type byte must come back
  // as it was, not be replaced or refused.
  for (uint8_t type : {0, 1, 2, 3, 4, 5, 6, 255}) {
    Bytes record = Record(type, 4, 0, 0x1000, 512, "X");
    record[55] = 0x19;  // a file's load address, a name byte of any other type
    Catalogue_Entry entry = Decode_Entry(record.data());
    EXPECT_EQ(entry.Get_Object_Type(), type);
    EXPECT_EQ(entry.Get_Subtype(), 4);
    EXPECT_EQ(entry.Is_File(), type == kType_File);
    // Byte 55 is the high byte of the little-endian load address at 54, so 0x19 there with 0 below
    // it reads as 0x1900.
    EXPECT_EQ(entry.Get_Load_Address(), type == kType_File ? 0x1900 : 0) << int(type);
  }
}

// Entries are values: a copy is equal, and any field that differs makes them
// unequal, as it makes their records differ.
TEST(CatalogueEntry, CopiesAreEqualAndEveryFieldCounts) {
  const Catalogue_Entry file = Catalogue_Entry::File("NOTES", 0x1000, 0x1900, 0x8023, 0x123);
  Catalogue_Entry copy = file;
  EXPECT_EQ(copy, file);
  EXPECT_EQ(Encoded(copy), Encoded(file));
  copy.Mark_Deleted();
  EXPECT_NE(copy, file);
  // One step in the exec address alone, 0x8023 to 0x8024, has to make the entries unequal.
  EXPECT_NE(Catalogue_Entry::File("NOTES", 0x1000, 0x1900, 0x8024, 0x123), file);
  Catalogue_Entry moved = file;
  moved.Set_Card_Address(0x200);
  EXPECT_NE(moved, file);
  EXPECT_EQ(Decode_Entry(Encoded(file).data()), file);
}

// Unknown types, flags bits other than "deleted" and full-length names all
// come back as they were; the always-zero bytes become zero.
TEST(CatalogueEntry, RecordsSurviveARoundTrip) {
  // Fills offsets 16 to 63 completely, which leaves no room for a terminator; decoding has to stop
  // at the end of the record by count.
  const std::string name48(48, 'N');
  const Bytes records[] = {
      Record(3, 0, 0x81, 0x12345600, 0xFFFFFFFF, "ANY MEDIUM"),
      Record(3, 5, 0x00, 0x200, 7, name48),
      Record(9, 200, 0x42, 0xFFFFFE00, 0, "FUTURE"),
      Record(0, 0, 0, 0, 0, ""),
      Record(1, 81, 1, 0x4000, 16384, "ignored by FS but kept"),
  };
  for (const Bytes& record : records) {
    // The dirt goes into a copy, so the untouched record with zeros at offsets 3, 12 and 15 can
    // serve as the expected result.
    Bytes dirty = record;
    dirty[3] = 0x99;
    dirty[12] = 0x98;
    dirty[15] = 0x97;
    EXPECT_EQ(Encoded(Decode_Entry(dirty.data())), record);
  }
  EXPECT_EQ(Decode_Entry(records[1].data()).Get_Name(), name48);
}

TEST(CatalogueEntry, NameEndsAtTheFirstZero) {
  Bytes record = Record(2, 0, 0, 0x200, 512, "TOOL");
  record[16 + 10] = 'X';  // behind the terminator
  Catalogue_Entry entry = Decode_Entry(record.data());
  EXPECT_EQ(entry.Get_Name(), "TOOL");
  // The stray byte lies behind the end of the name and is not part of the decoded entry, so the
  // expected record must have a zero there.
  record[16 + 10] = 0;
  EXPECT_EQ(Encoded(entry), record);
}

TEST(CatalogueEntry, FileInformationAtTheEndOfTheRecord) {
  const Catalogue_Entry file = Catalogue_Entry::File("NOTES", 0x1000, 0x1900, 0x8023, 0x123);
  const Bytes record = Encoded(file);
  // Offsets 54 to 63 in order: load 0x1900 as 00 19, a zero, exec 0x8023 as 23 80, a zero, length
  // 0x123 as 23 01 00, and a last zero.
  EXPECT_EQ(Bytes(record.begin() + 54, record.end()),
            Bytes({0x00, 0x19, 0x00, 0x23, 0x80, 0x00, 0x23, 0x01, 0x00, 0x00}));
  EXPECT_EQ(record[0], 5);
  EXPECT_EQ(file.Get_Size(), 0x1000u);
  // The room is 0x1000 bytes, but the data in use is what the file's length says.
  EXPECT_EQ(file.Get_Data_Length(), 0x123u);

  const Catalogue_Entry copy = Decode_Entry(record.data());
  EXPECT_EQ(copy.Get_Load_Address(), 0x1900);
  EXPECT_EQ(copy.Get_Exec_Address(), 0x8023);
  EXPECT_EQ(copy.Get_Length(), 0x123u);
  EXPECT_EQ(copy.Get_Name(), "NOTES");
  EXPECT_EQ(Encoded(copy), record);
}

// A file name has at most 37 characters: byte 53 ends it, so neither a long
// name nor a damaged record can run into the load address.
TEST(CatalogueEntry, FileNamesStopBeforeTheFileInformation) {
  // The name is three characters too long and the numbers behind it have all bits set, so an
  // overrun in either direction would change byte 53 or the decoded name.
  const Catalogue_Entry file =
      Catalogue_Entry::File(std::string(40, 'F'), 512, 0xFFFF, 0xFFFF, 0xFFFFFF);
  Bytes record = Encoded(file);
  EXPECT_EQ(record[16 + 36], 'F');
  EXPECT_EQ(record[53], 0);
  EXPECT_EQ(Decode_Entry(record.data()).Get_Name(), std::string(37, 'F'));
  // Even without the zero at byte 53 the name must end after 37 characters, so the limit cannot
  // rest on finding a terminator.
  record[53] = 'X';
  EXPECT_EQ(Decode_Entry(record.data()).Get_Name(), std::string(37, 'F'));
}

TEST(CatalogueEntry, DataLengthVacancyAndAllocation) {
  Catalogue_Entry tool(kType_Tool, 0, "T", 1000);
  EXPECT_EQ(tool.Get_Data_Length(), 1000u);
  // 1000 bytes need two units of 512, hence 1024; further down, 512 stays 512 and 0 stays 0, so
  // exact multiples gain nothing.
  EXPECT_EQ(tool.Get_Allocated_Size(), 1024u);
  EXPECT_FALSE(tool.Is_Vacant());
  tool.Mark_Deleted();
  EXPECT_TRUE(tool.Is_Vacant());
  EXPECT_EQ(tool.Get_Flags(), 1);
  EXPECT_TRUE(Catalogue_Entry(kType_None, 0, "", 0).Is_Vacant());
  EXPECT_EQ(Catalogue_Entry(kType_Tool, 0, "T", 512).Get_Allocated_Size(), 512u);
  EXPECT_EQ(Catalogue_Entry(kType_Tool, 0, "T", 0).Get_Allocated_Size(), 0u);
  // Sizes past the last sector wrap, as unsigned 32-bit arithmetic does.
  EXPECT_EQ(Catalogue_Entry(kType_Tool, 0, "T", 0xFFFFFE01).Get_Allocated_Size(), 0u);
}

TEST(CatalogueEntry, KindsFollowTheTypeAndForMediaTheSubtype) {
  struct Case {
    uint8_t type, subtype;
    std::optional<Object_Kind> kind;
  };
  const Case cases[] = {
      {kType_FS, 81, Object_Kind::kFS},
      {kType_Tool, 7, Object_Kind::kTool},
      {kType_Medium, kMedium_Any, Object_Kind::kMedium},
      {kType_Medium, kMedium_DFS_Disc, Object_Kind::kDFS_Disc},
      {kType_Medium, kMedium_TELFS_Disc, Object_Kind::kTELFS_Disc},
      {kType_Medium, kMedium_Tape, Object_Kind::kTape},
      {kType_Medium, 5, std::nullopt},
      {kType_UE, 3, Object_Kind::kUE},
      {kType_File, 0, Object_Kind::kFile},
      {kType_None, 4, std::nullopt},
      {6, 0, std::nullopt},
      {255, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Catalogue_Entry(c.type, c.subtype, "", 0).Get_Kind(), c.kind)
        << int(c.type) << "/" << int(c.subtype);
  }

  std::vector<std::string> keywords;
  for (const Object_Type_Keyword& keyword : kObject_Type_Keywords) {
    keywords.push_back(keyword.keyword);
    // Compares addresses, not contents: Keyword_Of has to return a reference to the element of the
    // table itself, not to an equal copy.
    EXPECT_EQ(&Keyword_Of(keyword.kind), &keyword);
    // The type and subtype in the table must lead back to the same kind, which ties the table to
    // Get_Kind in both directions.
    EXPECT_EQ(Catalogue_Entry(keyword.object_type, keyword.subtype, "", 0).Get_Kind(),
              keyword.kind);
  }
  EXPECT_EQ(keywords, std::vector<std::string>({"FS", "TOOL", "MEDIUM", "DFS DISC", "ADFS DISC",
                                                "TAPE", "TELFS DISC", "UE", "FILE"}));
}

TEST(CatalogueEntry, NewEntriesTakeTypeAndSubtypeFromTheKind) {
  struct Case {
    Object_Kind kind;
    uint8_t type, subtype;
    uint16_t both;  // type in the low byte, subtype in the high byte
  };
  const Case cases[] = {
      {Object_Kind::kFS, 1, 42, 0x2A01},      {Object_Kind::kTool, 2, 0, 2},
      {Object_Kind::kMedium, 3, 0, 0x0003},   {Object_Kind::kDFS_Disc, 3, 1, 259},
      {Object_Kind::kADFS_Disc, 3, 2, 515},   {Object_Kind::kTape, 3, 3, 771},
      {Object_Kind::kTELFS_Disc, 3, 4, 1027}, {Object_Kind::kUE, 4, 42, 0x2A04},
      {Object_Kind::kFile, 5, 0, 5},
  };
  for (const Case& c : cases) {
    // 42 is passed for every kind, but just FS and UE may take it as their subtype; the others
    // must ignore it.
    Catalogue_Entry entry = New_Entry(c.kind, 42, "NAME", 0x5000);
    EXPECT_EQ(entry.Is_File(), c.kind == Object_Kind::kFile);
    EXPECT_EQ(entry.Get_Object_Type(), c.type);
    EXPECT_EQ(entry.Get_Subtype(), c.subtype);
    // For a DFS disc this is 3 | 1 << 8 = 259; for FS number 42 it is 1 | 42 << 8 = 0x2A01.
    EXPECT_EQ(entry.Get_Object_Type() | entry.Get_Subtype() << 8, c.both);
    EXPECT_EQ(entry.Get_Name(), "NAME");
    EXPECT_EQ(entry.Get_Size(), 0x5000u);
    EXPECT_EQ(entry.Get_Flags(), 0);
    EXPECT_EQ(entry.Get_Card_Address(), 0u);
  }
  // A new file has room for 0x5000 bytes but length 0, so none of it counts as data yet.
  EXPECT_EQ(New_Entry(Object_Kind::kFile, 0, "F", 0x5000).Get_Data_Length(), 0u);
}

}  // namespace
