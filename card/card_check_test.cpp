#include "card/card_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/object_header.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_card.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = Card_Finding_Kind;
using Problem = Catalogue_Problem_Kind;
using Severity = Finding_Severity;

constexpr uint32_t kCard_Size = 0x10000;

// A finding as the tests compare it: its kind (and the problem's, for a
// catalogue problem), the entry it names, its severity and its words.
struct Found {
  Kind kind;
  std::optional<Problem> problem;
  uint32_t entry;
  Severity severity;
  std::string text;

  bool operator==(const Found& other) const {
    return kind == other.kind && problem == other.problem && entry == other.entry &&
           severity == other.severity && text == other.text;
  }
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
  return out << "{" << int(found.kind) << ", " << (found.problem ? int(*found.problem) : -1) << ", "
             << found.entry << ", " << int(found.severity) << ", \"" << found.text << "\"}";
}

Found Of(Kind kind, uint32_t entry, Severity severity, const std::string& text) {
  return {kind, std::nullopt, entry, severity, text};
}
Found Of(Problem problem, uint32_t entry, Severity severity, const std::string& text) {
  return {Kind::kCatalogue_Problem, problem, entry, severity, text};
}

// A card of three tools, each with its object header, as Varnok writes them:
// A at 0xFE00, B at 0xFA00, C at 0xF600; the free pointer at 0xF400.
class CardCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    image_ = Formatted_Card_Image(kCard_Size);
    uint32_t free_pointer = kCard_Size;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      Catalogue_Entry entry = New_Entry(Object_Kind::kTool, 0, names[i], 512);
      entry.Set_Card_Address(free_pointer - 512);
      free_pointer -= 1024;
      entry.Encode(image_.data() + kCatalogue_Address + 64 * i);
      Encode_Object_Header(entry, image_.data() + free_pointer);
    }
    Put(0, Global_Header_Sector(3, free_pointer));
  }

  void Put(size_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), image_.begin() + offset);
  }
  void Put_Record(int position, const Catalogue_Entry& entry) {
    entry.Encode(image_.data() + kCatalogue_Address + 64 * position);
  }
  Catalogue_Entry Record(int position) const {
    return Decode_Entry(image_.data() + kCatalogue_Address + 64 * position);
  }

  // Checks the image, which it must leave as it was.
  Card_Check Check() {
    Memory_File_System files;
    files.Add_File("card.img", image_);
    Flash_Card card(files, "card.img", 0, 0);
    Card_Check check = Check_Card_Structures(card);
    EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), 0u);
    return check;
  }

  static std::vector<Found> Findings(const Card_Check& check) {
    std::vector<Found> found;
    for (const Card_Finding& finding : check.findings) {
      std::optional<Problem> problem;
      if (finding.kind == Kind::kCatalogue_Problem) problem = finding.problem.kind;
      found.push_back({finding.kind, problem, finding.entry, Severity_Of(finding),
                       Finding_Text(check, finding)});
    }
    return found;
  }

  Bytes image_;
};

TEST_F(CardCheckTest, ASoundCardHasNoFindings) {
  const Card_Check check = Check();
  ASSERT_TRUE(check.header);
  EXPECT_EQ(check.header->entry_count, 3u);
  EXPECT_EQ(check.header->free_pointer, 0xF400u);
  EXPECT_EQ(check.header->card_length, kCard_Size);
  EXPECT_THAT(Findings(check), testing::IsEmpty());
  EXPECT_EQ(check.entries.size(), 3u);
}

// What RENAME and DELETE change in the catalogue alone is a note; what an
// object header must agree on is a fault of the catalogue.
TEST_F(CardCheckTest, ComparesEveryObjectHeaderWithItsRecord) {
  Catalogue_Entry a = Record(0);
  a.Set_Name("RENAMED");
  a.Mark_Deleted();
  Put_Record(0, a);
  Catalogue_Entry b = New_Entry(Object_Kind::kTool, 0, "B", 300);
  b.Set_Card_Address(0xFA00);
  Put_Record(1, b);
  Put(0xF400, Bytes(512, 0));  // C's object header gone
  const std::string renamed = "entry 0 (a tool named 'RENAMED', deleted, at 0000fe00)";
  EXPECT_THAT(
      Findings(Check()),
      testing::ElementsAre(
          Of(Kind::kAdded_As, 0, Severity::kNote, renamed + " was added as 'A'"),
          Of(Kind::kDeleted_After_Adding, 0, Severity::kNote,
             renamed + " was deleted after it was added"),
          Of(Kind::kObject_Header_Differs, 1, Severity::kCatalogue_Fault,
             "entry 1 (a tool named 'B' at 0000fa00): its object header records size 00000200 "
             "(the catalogue 0000012c)"),
          Of(Kind::kNo_Object_Header, 2, Severity::kCatalogue_Fault,
             "entry 2 (a tool named 'C' at 0000f600) has no object header")));

  // The other way round: the object header says deleted, the catalogue not.
  SetUp();
  Catalogue_Entry deleted = Record(1);
  deleted.Mark_Deleted();
  Encode_Object_Header(deleted, image_.data() + 0xF800);
  EXPECT_THAT(Findings(Check()),
              testing::ElementsAre(Of(Kind::kHeader_Marks_Deleted, 1, Severity::kNote,
                                      "entry 1 (a tool named 'B' at 0000fa00): its object header "
                                      "marks it deleted")));
}

// Where loading stops at the first problem, the check goes on and finds
// each: here an object cut off by the image's end (a fault the rescue cannot
// mend), two overlapping objects, and a free pointer that is not the lowest
// object header.
TEST_F(CardCheckTest, FindsEveryProblemOfThePlaces) {
  Catalogue_Entry a = New_Entry(Object_Kind::kTool, 0, "A", 4096);
  a.Set_Card_Address(0xFE00);
  Put_Record(0, a);
  Catalogue_Entry c = New_Entry(Object_Kind::kTool, 0, "C", 1024);
  c.Set_Card_Address(0xF600);
  Put_Record(2, c);
  Put(0, Global_Header_Sector(3, 0xF000));
  const Card_Check check = Check();
  const std::vector<Found> found = Findings(check);
  EXPECT_THAT(found, testing::Contains(Of(Problem::kCut_Off, 0, Severity::kFault,
                                          "entry 0 (a tool named 'A' at 0000fe00) is cut off by "
                                          "the end of the card (65536 bytes)")));
  EXPECT_THAT(found, testing::Contains(Of(Problem::kOverlap, 1, Severity::kCatalogue_Fault,
                                          "entries 1 (a tool named 'B' at 0000fa00) and 2 (a tool "
                                          "named 'C' at 0000f600) overlap")));
  EXPECT_THAT(found,
              testing::Contains(Of(Problem::kNot_At_Free_Pointer, 0, Severity::kCatalogue_Fault,
                                   "the lowest object header lies at 0000f400, not at the "
                                   "free pointer 0000f000")));
  for (const Card_Finding& finding : check.findings) {
    if (finding.problem.kind == Problem::kOverlap) {
      EXPECT_EQ(finding.problem.other, 2u);
    }
  }
}

// A header that cannot hold its catalogue: the entry count reaches past the
// free pointer, which lies beyond the card; only the records on the card are
// read, and a card without a header is not looked at further.
TEST_F(CardCheckTest, ABadHeaderIsFoundAndBoundsWhatIsRead) {
  Put(0, Global_Header_Sector(0x01000000, 0x00800000));
  const Card_Check check = Check();
  const std::vector<Found> found = Findings(check);
  EXPECT_THAT(found,
              testing::Contains(Of(Problem::kPast_Free_Pointer, 0, Severity::kCatalogue_Fault,
                                   "the catalogue of 16777216 entries ends at 40000200, "
                                   "beyond the free pointer 00800000")));
  EXPECT_THAT(found,
              testing::Contains(Of(Problem::kFree_Pointer_Off_Card, 0, Severity::kCatalogue_Fault,
                                   "the free pointer 00800000 lies beyond the end of the "
                                   "card (65536 bytes)")));
  EXPECT_EQ(check.entries.size(), (kCard_Size - 512) / 64);

  Put(0, Bytes(8, 0));
  const Card_Check unformatted = Check();
  EXPECT_FALSE(unformatted.header);
  EXPECT_THAT(Findings(unformatted),
              testing::ElementsAre(Of(Kind::kNot_Formatted, 0, Severity::kFault,
                                      "the global header has a wrong signature: the area is not "
                                      "formatted")));
  image_.clear();
  EXPECT_THAT(Findings(Check()),
              testing::ElementsAre(Of(Kind::kHeader_Unreadable, 0, Severity::kFault,
                                      "the global header cannot be read")));
}

// A header of no entries whose free pointer was lost with its count is at
// fault, though the catalogue has nothing to load; one that points at the
// lowest object header marks an unfinished write-back, and nothing else is
// looked at.
TEST_F(CardCheckTest, AnEmptyHeaderOverRecordsIsAFault) {
  Put(0, Global_Header_Sector(0, 0));
  const Card_Check lost = Check();
  EXPECT_THAT(Findings(lost),
              testing::ElementsAre(
                  Of(Problem::kPast_Free_Pointer, 0, Severity::kCatalogue_Fault,
                     "the catalogue of 0 entries ends at 00000200, beyond the free pointer "
                     "00000000"),
                  Of(Problem::kCount_Lost, 0, Severity::kCatalogue_Fault,
                     "the header lists no entries, but entry 0 (a tool named 'A' at 0000fe00) and "
                     "its object header are on the card")));
  EXPECT_THAT(lost.entries, testing::IsEmpty());

  Put(0, Global_Header_Sector(0, kCard_Size));  // as -f leaves it: nothing to say
  EXPECT_THAT(Findings(Check()), testing::IsEmpty());

  Put(0, Global_Header_Sector(0, 0xF400));
  EXPECT_THAT(Findings(Check()),
              testing::ElementsAre(Of(Kind::kUnfinished_Marker, 0, Severity::kCatalogue_Fault,
                                      "a write-back did not finish: the header marks the object "
                                      "header at 0000f400")));
}

}  // namespace
