#include "card/catalogue_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/object_area.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/scratch_card.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCard_Size = 0x10000;

// A card of three tools, each with its object header, as Varnok writes them:
// A at 0xFE00, B at 0xFA00, C at 0xF600; the free pointer at 0xF400.
class CatalogueCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    image_ = Formatted_Card_Image(kCard_Size);
    uint32_t free_pointer = kCard_Size;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      std::unique_ptr<Catalogue_Entry> entry = New_Entry(Object_Kind::kTool, 0, names[i], 512);
      entry->Set_Card_Address(free_pointer - 512);
      free_pointer -= 1024;
      entry->Encode(image_.data() + kCatalogue_Address + 64 * i);
      Encode_Object_Header(*entry, image_.data() + free_pointer);
    }
    Put(0, Global_Header_Sector(3, free_pointer));
  }

  void Put(size_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), image_.begin() + offset);
  }
  void Put_Record(int position, const Catalogue_Entry& entry) {
    entry.Encode(image_.data() + kCatalogue_Address + 64 * position);
  }
  std::unique_ptr<Catalogue_Entry> Record(int position) const {
    return Make_Entry(image_.data() + kCatalogue_Address + 64 * position);
  }

  // The findings, one per line, and the entries handed on.
  std::string Check(size_t* entries = nullptr) {
    Memory_File_System files;
    files.Add_File("card.img", image_);
    Scoped_File_System use(files);
    Flash_Card card("card.img", 0, 0);
    Check_Report report;
    Captured_Output output;
    const auto checked = Check_Catalogue(card, report);
    if (entries != nullptr) *entries = checked.size();
    EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), 0u);
    return output.Text();
  }

  Bytes image_;
};

TEST_F(CatalogueCheckTest, ASoundCardHasNoFindings) {
  size_t entries = 0;
  EXPECT_EQ(Check(&entries), "Global header     : 3 entries, free pointer 0000f400\n");
  EXPECT_EQ(entries, 3u);
}

// What RENAME and DELETE change in the catalogue alone is a note; what an
// object header must agree on is a fault.
TEST_F(CatalogueCheckTest, ComparesEveryObjectHeaderWithItsRecord) {
  std::unique_ptr<Catalogue_Entry> a = Record(0);
  a->Set_Name("RENAMED");
  a->Mark_Deleted();
  Put_Record(0, *a);
  std::unique_ptr<Catalogue_Entry> b = New_Entry(Object_Kind::kTool, 0, "B", 300);
  b->Set_Card_Address(0xFA00);
  Put_Record(1, *b);
  Put(0xF400, Bytes(512, 0));  // C's object header gone
  EXPECT_EQ(Check(),
            "Global header     : 3 entries, free pointer 0000f400\n"
            "note: entry 0 (a tool named 'RENAMED', deleted, at 0000fe00) was added as 'A'\n"
            "note: entry 0 (a tool named 'RENAMED', deleted, at 0000fe00) was deleted after it "
            "was added\n"
            "fault: entry 1 (a tool named 'B' at 0000fa00): its object header records size "
            "00000200 (the catalogue 0000012c)\n"
            "fault: entry 2 (a tool named 'C' at 0000f600) has no object header\n");
}

// Where loading stops at the first problem, the check goes on and reports
// each: here an object cut off by the image's end, two overlapping objects,
// and a free pointer that is not the lowest object header.
TEST_F(CatalogueCheckTest, ReportsEveryProblemOfThePlaces) {
  std::unique_ptr<Catalogue_Entry> a = New_Entry(Object_Kind::kTool, 0, "A", 4096);
  a->Set_Card_Address(0xFE00);
  Put_Record(0, *a);
  std::unique_ptr<Catalogue_Entry> c = New_Entry(Object_Kind::kTool, 0, "C", 1024);
  c->Set_Card_Address(0xF600);
  Put_Record(2, *c);
  Put(0, Global_Header_Sector(3, 0xF000));
  const std::string found = Check();
  EXPECT_THAT(found, testing::HasSubstr("fault: entry 0 (a tool named 'A' at 0000fe00) is cut off "
                                        "by the end of the card (65536 bytes)\n"));
  EXPECT_THAT(found, testing::HasSubstr("fault: entries 1 (a tool named 'B' at 0000fa00) and 2 (a "
                                        "tool named 'C' at 0000f600) overlap\n"));
  EXPECT_THAT(found, testing::HasSubstr("fault: the lowest object header lies at 0000f400, not at "
                                        "the free pointer 0000f000\n"));
}

// A header that cannot hold its catalogue: the entry count reaches past the
// free pointer, which lies beyond the card; only the records on the card are
// read, and a card without a header is not looked at further.
TEST_F(CatalogueCheckTest, ABadHeaderIsReportedAndBoundsWhatIsRead) {
  Put(0, Global_Header_Sector(0x01000000, 0x00800000));
  size_t entries = 0;
  const std::string found = Check(&entries);
  EXPECT_THAT(found, testing::HasSubstr("fault: the catalogue of 16777216 entries ends at "
                                        "40000200, beyond the free pointer 00800000\n"));
  EXPECT_THAT(found, testing::HasSubstr("fault: the free pointer 00800000 lies beyond the end of "
                                        "the card (65536 bytes)\n"));
  EXPECT_EQ(entries, (kCard_Size - 512) / 64);

  Put(0, Bytes(8, 0));
  EXPECT_EQ(Check(), "fault: the global header has a wrong signature: the area is not formatted\n");
}

}  // namespace
