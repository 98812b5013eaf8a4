/*
 * Checks how a card's catalogue is reported: the raw record listing on stdout, the aligned table
 * and the JSON document, along with name ordering and type words. The fixture writes a header and
 * records into a scratch image and opens them through the card classes. Each fixture test calls
 * Load first, because catalogue_ is null until then. Disc contents come from a Contents_Reader
 * that the test passes in, since Load writes no object data. Listing and table texts are compared
 * whole, so column widths, blank lines and rounding are part of what is fixed here.
 */
#include "card/catalogue_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "card/card_header.h"
#include "tests/helpers/scratch_card.h"

namespace {

// A card whose catalogue holds `entries`, placed one below the other from the
// top of a 4 MiB area, each behind its object header.
class CatalogueReportTest : public testing::Test {
 protected:
  // Takes the entries by value because it assigns their addresses, working down from the top.
  // GAMES with 204800 (0x32000) bytes gets address 0x3ce000 and its header 0x3cde00; a 4096-byte
  // entry after it gets 0x3cce00, as the record listing test expects.
  void Load(std::vector<Catalogue_Entry> entries) {
    uint32_t free_pointer = 0x400000;
    for (Catalogue_Entry& entry : entries) {
      free_pointer -= entry.Get_Allocated_Size();
      entry.Set_Card_Address(free_pointer);
      free_pointer -= kObject_Header_Size;
    }
    // The pointer now stands at the lowest object header, where a sound catalogue's free pointer
    // must be. With no entries it is still the area's top.
    image_.Put_Header(0, uint32_t(entries.size()), free_pointer);
    for (size_t i = 0; i < entries.size(); ++i) {
      std::vector<uint8_t> record(kEntry_Record_Size);
      entries[i].Encode(record.data());
      image_.Put(kCatalogue_Address + kEntry_Record_Size * i, record);
    }
    // Opened once the image is complete; the catalogue then takes its entry count from the header
    // object, not from the vector.
    card_ = std::make_unique<Flash_Card>(Host_File_System(), image_.Path(), 0, 0);
    header_ = std::make_unique<Flash_Card_Header>(*card_);
    catalogue_ = std::make_unique<Flash_Card_Catalogue>(*card_, *header_, kCatalogue_Address,
                                                        header_->Get_Entry_Count());
  }

  // Works on its own copy, so a test can wrap an entry right inside the list it hands to Load.
  static Catalogue_Entry Deleted(Catalogue_Entry entry) {
    entry.Mark_Deleted();
    return entry;
  }

  // Members are destroyed in reverse order, so the catalogue goes before the header and card it
  // was built from, and the image goes last.
  Scratch_Image image_{0x400000};
  std::unique_ptr<Flash_Card> card_;
  std::unique_ptr<Flash_Card_Header> header_;
  std::unique_ptr<Flash_Card_Catalogue> catalogue_;
};

TEST_F(CatalogueReportTest, RecordListingOfAnEmptyCatalogue) {
  Load({});
  testing::internal::CaptureStdout();
  List_Catalogue(*catalogue_);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nCatalogue listing :\n\n<no entries>\n");
}

TEST_F(CatalogueReportTest, RecordListingShowsOneLinePerEntryInVectorOrder) {
  // Used and idle add up to the allocated size: NOTES has 0x1000 bytes of room and 0x123 in use,
  // which leaves 0xedd. A deleted entry keeps its place in this listing, unlike in the table.
  Load({New_Entry(Object_Kind::kDFS_Disc, 0, "GAMES", 204800),
        Deleted(Catalogue_Entry::File("NOTES", 4096, 0x1900, 0x8023, 0x123))});
  testing::internal::CaptureStdout();
  List_Catalogue(*catalogue_);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nCatalogue listing :\n\n"
            "03 01 00 003ce000 + 00032000 (00032000 used + 00000000 idle) GAMES\n"
            "05 00 01 003cce00 + 00001000 (00000123 used + 00000edd idle) NOTES\n");
}

// Space rounds in two directions: the live objects take 218.5K with their headers and show as
// 219K, the deleted one 1.5K and shows as 2K, while free space is cut down to whole kilobytes. The
// catalogue's own bytes lower the free figure but are not counted as used.
TEST_F(CatalogueReportTest, TableShowsKeywordsDecimalNumbersAndDeletedApart) {
  // The name column fits the longest name as printed: byte 0x01 is written out as four characters,
  // so the last name takes nine columns.
  Load({New_Entry(Object_Kind::kDFS_Disc, 0, "GAMES", 204800),
        New_Entry(Object_Kind::kFS, 82, "DFS 2.26", 16384),
        Deleted(New_Entry(Object_Kind::kTool, 0, "OLD", 1000)),
        Catalogue_Entry::File("NOTES\x01", 1024, 0x1900, 0x8023, 291)});
  // 4 objects: 200K + 16K + 1K + 1K of room and 2K of object headers, of
  // which the deleted tool takes 1.5K; the catalogue ends at 512 + 4 x 64.
  // Grouped by kind, FS ROMs first, whatever the catalogue's order.
  EXPECT_EQ(Catalogue_Table(*catalogue_, nullptr),
            "\n"
            "Type       No  Name            Size       Used       Idle\n"
            "FS         82  DFS 2.26       16384      16384          0\n"
            "\n"
            "DFS DISC       GAMES         204800     204800          0\n"
            "\n"
            "FILE           NOTES\\x01       1024        291        733\n"
            "\n"
            "Deleted (their room is not free until RECLAIM moves the live objects over it):\n"
            "TOOL           OLD             1024       1000         24\n"
            "\n"
            "4 entries: 3 live, 1 deleted\n"
            "Space: 219K used, 2K deleted, " +
                std::to_string((0x400000 - 220 * 1024 - 768) / 1024) + "K free of 4096K\n");
}

TEST_F(CatalogueReportTest, TableOfAnEmptyCatalogue) {
  Load({});
  // The 512 bytes in front of the catalogue leave 4095.5K, cut down to 4095K.
  EXPECT_EQ(Catalogue_Table(*catalogue_, nullptr),
            "\nType       No  Name       Size       Used       Idle\n"
            "\n0 entries: 0 live, 0 deleted\nSpace: 0K used, 0K deleted, 4095K free of 4096K\n");
}

TEST_F(CatalogueReportTest, ContentsHaveColumnHeadingsOnlyWhenThereAreFiles) {
  Load({New_Entry(Object_Kind::kDFS_Disc, 0, "EMPTY", 512),
        New_Entry(Object_Kind::kADFS_Disc, 0, "WORK", 512)});
  // EMPTY gets a title and no files, so its block ends at the title line. The last two lists are
  // empty for both discs, which leaves out the Start and Access columns and the drive line.
  const Contents_Reader contents = [](const Catalogue_Entry& entry) {
    if (entry.Get_Name() == "EMPTY")
      return std::optional<Disc_Contents>(Disc_Contents{"E", {}, "", {}, {}});
    return std::optional<Disc_Contents>(Disc_Contents{
        "$", {{"$.D", 0, 0, 0, true}, {"$.D.LONGER", 0x1900, 0x8023, 5}}, "", {}, {}});
  };
  EXPECT_EQ(Catalogue_Table(*catalogue_, contents),
            "\n"
            "Type       No  Name        Size       Used       Idle\n"
            "DFS DISC       EMPTY        512        512          0\n"
            "               title \"E\"\n"
            "\n"
            "ADFS DISC      WORK         512        512          0\n"
            "               title \"$\"\n"
            "                 File        Load     Exec     Length\n"
            "                 $.D         (directory)\n"
            "                 $.D.LONGER  00001900 00008023 000005\n"
            "\n"
            "2 entries: 2 live, 0 deleted\n"
            "Space: 2K used, 0K deleted, 4093K free of 4096K\n");
}

// --layout: each file's start sector and access, each side's boot option and
// free space, in the table and as new keys of the JSON document.
TEST_F(CatalogueReportTest, TheLayoutAddsStartSectorsAccessAndEachSide) {
  Load({New_Entry(Object_Kind::kADFS_Disc, 0, "WORK", 512)});
  // The start and access list runs parallel to the file list: sector 9 belongs to $.D and 0x1e to
  // $.D.LONGER. The side's numbers are drive, boot option, free sectors and largest free run.
  const Contents_Reader contents = [](const Catalogue_Entry&) {
    return std::optional<Disc_Contents>(
        Disc_Contents{"$",
                      {{"$.D", 0, 0, 0, true}, {"$.D.LONGER", 0x1900, 0x8023, 5}},
                      "",
                      {{9, "DR"}, {0x1e, ""}},
                      {{0, 3, 600, 594}}});
  };
  EXPECT_EQ(Catalogue_Table(*catalogue_, contents),
            "\n"
            "Type       No  Name       Size       Used       Idle\n"
            "ADFS DISC      WORK        512        512          0\n"
            "               title \"$\"\n"
            "                 File        Load     Exec     Length Start  Access\n"
            "                 $.D         (directory)              000009 DR\n"
            "                 $.D.LONGER  00001900 00008023 000005 00001e\n"
            "               drive 0: boot option 3, 600 sectors free, the largest run 594\n"
            "\n"
            "1 entry: 1 live, 0 deleted\n"
            "Space: 1K used, 0K deleted, 4094K free of 4096K\n");
  // The table prints start sectors as hex text, the JSON as plain numbers. parse throws on
  // malformed output, so the test fails before a key is looked up.
  const nlohmann::ordered_json document =
      nlohmann::ordered_json::parse(Catalogue_Json(*catalogue_, contents));
  const auto& inside = document["entries"][0]["contents"];
  EXPECT_EQ(inside["files"][0]["start_sector"], 9);
  EXPECT_EQ(inside["files"][0]["access"], "DR");
  EXPECT_EQ(inside["sides"][0]["boot_option"], 3);
  EXPECT_EQ(inside["sides"][0]["largest_free_run"], 594);
}

TEST(CatalogueReport, NaturalNameOrder) {
  struct Case {
    const char* less;
    const char* more;
  };
  // Pairs of equal value fit plain character order: DISC02 precedes DISC2 because '0' precedes
  // '2', and A0 precedes A00 because it is a prefix. The last pair has 20 and 21 digits, beyond 64
  // bits, so digit runs cannot be compared by converting them to integers.
  const Case cases[] = {
      {"DISC2", "DISC10"},  // numbers by value
      {"disc2", "DISC10"},  // letters of either case together
      {"A", "b"},
      {"DISC", "DISC1"},    // a name that begins the other first
      {"DISC02", "DISC2"},  // equal numbers: the catalogue's order
      {"9Z", "10A"},
      {"X1Y2", "X1Y10"},
      {"A0", "A00"},
      {"A99999999999999999999", "A100000000000000000000"},  // longer than any integer
  };
  // Asked both ways because sorting needs a strict order; a comparison that is true in both
  // directions breaks the precondition of std::sort.
  for (const Case& c : cases) {
    EXPECT_TRUE(Natural_Name_Less(c.less, c.more)) << c.less << " < " << c.more;
    EXPECT_FALSE(Natural_Name_Less(c.more, c.less)) << c.more << " > " << c.less;
  }
  EXPECT_FALSE(Natural_Name_Less("Games", "GAMES"));
  EXPECT_FALSE(Natural_Name_Less("GAMES", "Games"));
}

TEST_F(CatalogueReportTest, JsonParsesBackWithEveryNameByte) {
  // Quote and backslash need JSON escapes, 0x01 and 0x1f may not appear raw in a JSON string, 0x7f
  // is the last one-byte character of UTF-8, and 0xa9 needs two bytes.
  const std::string awkward = std::string("Q\"B\\S\x01\x1f\x7f\xa9", 9);
  Load({New_Entry(Object_Kind::kADFS_Disc, 0, awkward, 2048),
        New_Entry(Object_Kind::kUE, 7, "", 4096),
        Catalogue_Entry::File("F", 512, 0x1900, 0xFFFF, 3),
        Deleted(New_Entry(Object_Kind::kTape, 0, "T", 100))});
  const Contents_Reader contents = [&](const Catalogue_Entry& entry) {
    std::optional<Disc_Contents> disc;
    // An empty optional says that the entry has no contents; the JSON then lacks the key
    // altogether.
    if (entry.Get_Object_Type() != kType_Medium) return disc;
    disc = Disc_Contents{
        "Tit\"le", {{"$.DIR", 0, 0, 0, true}, {"$.DIR.\xe9", 0x1900, 0x8023, 5}}, "", {}, {}};
    return disc;
  };
  const nlohmann::json document = nlohmann::json::parse(Catalogue_Json(*catalogue_, contents));
  const nlohmann::json& entries = document["entries"];
  // ASSERT stops the test here, since the lookups below would index past a shorter array. Entries
  // keep catalogue order, the deleted one included.
  ASSERT_EQ(entries.size(), 4u);

  // Each byte of the name comes back as the character of the same number.
  const std::u32string name = {'Q', '"', 'B', '\\', 'S', 0x01, 0x1f, 0x7f, 0xa9};
  std::string utf8;
  // Two bytes are enough for numbers up to 0xff: 0xa9 gives 0xC0 | 2 and 0x80 | 0x29, that is c2
  // a9.
  for (char32_t c : name) {
    if (c < 0x80) {
      utf8 += char(c);
    } else {
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  EXPECT_EQ(entries[0]["name"], utf8);
  EXPECT_EQ(entries[0]["type"], "ADFS DISC");
  EXPECT_EQ(entries[0]["group"], "ADFS discs");
  EXPECT_EQ(entries[1]["group"], "UE images");
  // Absence is asked with contains, because operator[] on a const document requires the key to
  // exist.
  EXPECT_FALSE(entries[0].contains("number"));
  EXPECT_EQ(entries[0]["contents"]["title"], "Tit\"le");
  EXPECT_EQ(entries[0]["contents"]["files"][1]["path"], "$.DIR.\xc3\xa9");
  EXPECT_EQ(entries[0]["contents"]["files"][1]["length"], 5);
  EXPECT_TRUE(entries[0]["contents"]["files"][0]["directory"]);
  EXPECT_EQ(entries[1]["type"], "UE");
  EXPECT_EQ(entries[1]["number"], 7);
  EXPECT_FALSE(entries[1].contains("contents"));
  EXPECT_EQ(entries[2]["load_address"], 0x1900);
  EXPECT_EQ(entries[2]["exec_address"], 0xFFFF);
  EXPECT_EQ(entries[2]["used"], 3);
  EXPECT_EQ(entries[2]["idle"], 509);
  EXPECT_TRUE(entries[3]["deleted"]);
  EXPECT_FALSE(entries[3].contains("contents"));  // deleted discs are not read
  EXPECT_EQ(document["totals"]["live"], 3);
  EXPECT_EQ(document["totals"]["deleted"], 1);
  // The 100-byte tape fills one 512-byte sector and is counted with its 512-byte object header.
  EXPECT_EQ(document["totals"]["deleted_bytes"], 1024);
  EXPECT_EQ(document["totals"]["area_bytes"], 0x400000);
}

// Unknown numbers stay visible in the word: an unknown kind of medium shows its second number, an
// unknown type the type itself.
TEST(CatalogueReport, TypeWordsForUnknownTypes) {
  EXPECT_EQ(Type_Word(Catalogue_Entry(kType_Medium, 9, "X", 0)), "MEDIUM 9");
  EXPECT_EQ(Type_Word(Catalogue_Entry(7, 0, "X", 0)), "type 7");
  EXPECT_EQ(Type_Word(New_Entry(Object_Kind::kTELFS_Disc, 0, "X", 0)), "TELFS DISC");
}

}  // namespace
