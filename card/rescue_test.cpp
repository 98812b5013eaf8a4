#include "card/rescue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "card/write_back.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/card_change.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCard_Size = 0x20000;

// A card that Varnok's own write-back filled: tools ZED (1000 bytes), ANT
// (600) and MID (2000), added in that order; then ANT renamed to BEE and MID
// deleted, so that their object headers still name them as added.
class RescueTest : public testing::Test {
 protected:
  void SetUp() override {
    files_.Add_File("card.img", Formatted_Card_Image(kCard_Size));
    const std::pair<const char*, uint32_t> tools[] = {{"ZED", 1000}, {"ANT", 600}, {"MID", 2000}};
    uint64_t room = 0;
    for (const auto& tool : tools) room += Object_Room(tool.second);
    Change_Test_Card(files_, room, [&](Flash_Card_Catalogue& catalogue, Object_Area& objects) {
      for (const auto& [name, size] : tools) {
        Add_Test_Object(catalogue, objects, Object_Kind::kTool, 0, name,
                        Pattern(size, uint8_t(size)));
      }
    });
    Change_Test_Card(files_, 0, [](Flash_Card_Catalogue& catalogue, Object_Area&) {
      catalogue.Rename_Entry(*Find(catalogue, "ANT"), "BEE");
      catalogue.Delete_Entry(*Find(catalogue, "MID"));
    });
    sound_ = Image();
  }

  static Catalogue_Entry* Find(const Flash_Card_Catalogue& catalogue, const std::string& name) {
    return catalogue.Find_First([&](const Catalogue_Entry& e) { return e.Get_Name() == name; });
  }

  Bytes Image() const { return *files_.Get_Bytes("card.img"); }
  // ZED's object lies at the top, ANT's below it, MID's lowest, at the free
  // pointer.
  static constexpr uint32_t kFree_Pointer = 0x1EA00;
  void Put(size_t offset, const Bytes& bytes) {
    Bytes image = Image();
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
    files_.Add_File("card.img", image);
  }

  // The names the card lists, deleted ones marked "-".
  std::vector<std::string> Listed_Names() {
    Flash_Card card(files_, "card.img", 0, 0);
    Flash_Card_Header header(card);
    Refuse_Unfinished_Write_Back(card, header);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
    std::vector<std::string> names;
    catalogue.For_Each([&](const Catalogue_Entry& e) {
      names.push_back(e.Get_Name() + (e.Is_Deleted() ? "-" : ""));
    });
    return names;
  }

  // The rescue's output, or its failure.
  std::string Rescue(bool dry_run = false) {
    Flash_Card card(files_, "card.img", 0, 0);
    Captured_Output output;
    const std::string failure = Failure_Of([&] { Rescue_Card(card, dry_run); });
    return failure == "(no failure)" ? output.Text() : failure;
  }

  Memory_File_System files_;
  Bytes sound_;
};

TEST_F(RescueTest, ASoundCardIsLeftAlone) {
  EXPECT_THAT(Rescue(), testing::HasSubstr("The catalogue loads soundly: nothing to rescue"));
  EXPECT_EQ(Image(), sound_);
}

// After -f the old catalogue's records and object headers are still there:
// the rescue lists the old catalogue again, names and deleted flags from the
// records, byte for byte; with a dry run it only shows what it would write.
TEST_F(RescueTest, UndoesADiscard) {
  Put(0, Global_Header_Sector(0, kCard_Size));
  const Bytes discarded = Image();
  const std::string shown = Rescue(true);
  EXPECT_THAT(shown,
              testing::HasSubstr("Object headers found: 3 objects from 0001ea00 to 00020000"));
  EXPECT_THAT(shown, testing::HasSubstr(" BEE\n"));
  EXPECT_THAT(shown, testing::HasSubstr("Nothing written (dry run)"));
  EXPECT_EQ(Image(), discarded);
  EXPECT_THAT(Rescue(), testing::HasSubstr("Rescued catalogue : 3 entries, free pointer 0001ea00"));
  EXPECT_EQ(Image(), sound_);
}

// Once a run with -f is writing its new objects' data over the old ones, the
// old objects in their way may be overwritten anywhere; the rescue lists the
// old catalogue without them, and says so. The new object is not trusted:
// its bytes were never synced.
TEST_F(RescueTest, ListsTheOldObjectsACutShortDiscardDidNotReach) {
  {
    Flash_Card card(files_, "card.img", kCard_Buffer_Size, 0);
    Flash_Card_Header header(card);
    Flash_Card_Catalogue old_catalogue(card, header, kCatalogue_Address, 3);
    header.Set_Entry_Count(0);
    header.Set_Free_Pointer(kCard_Size);
    Flash_Card_Catalogue discarded(card, header, kCatalogue_Address, 0);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, 0);
    Object_Area objects(card, discarded, Object_Room(300));
    std::unique_ptr<Catalogue_Entry> entry = New_Entry(Object_Kind::kTool, 0, "NEW", 300);
    Catalogue_Entry& added = *entry;
    catalogue.Add_Entry(std::move(entry));
    Write_Back write_back(card, header, true);
    write_back.Before_Objects(objects, catalogue);
    Bytes data = Pattern(300, 9);
    objects.Write_Object(added, {Data_Piece::Memory(data.data(), 300)});
    objects.Flush_If_Written();  // and then the run is cut short
  }
  EXPECT_EQ(Image()[16], 0);
  const std::string shown = Rescue();
  EXPECT_THAT(shown, testing::HasSubstr("it was writing its new objects over the old ones"));
  EXPECT_THAT(shown, testing::HasSubstr(
                         "note: a tool named 'ZED' at 0001fc00 was overwritten by the run: it is "
                         "left out"));
  EXPECT_EQ(Listed_Names(), std::vector<std::string>({"BEE", "MID-"}));
}

// A catalogue that does not load (here: its free pointer damaged) is rebuilt
// from the chain of object headers that the surviving records point to, and
// named from those records: the card is as it was, byte for byte.
TEST_F(RescueTest, RebuildsACatalogueThatDoesNotLoad) {
  Put(0, Global_Header_Sector(3, kFree_Pointer + 512));
  EXPECT_THAT(Rescue(), testing::HasSubstr("The catalogue does not load: Flash card catalogue is "
                                           "inconsistent with free pointer"));
  EXPECT_EQ(Image(), sound_);
}

// Two records of one object that differ come from a catalogue half rewritten
// without a journal: the one that is no longer as the object was added (the
// newer change) is kept, and the choice is shown.
TEST_F(RescueTest, TellsWhichOfTwoRecordsItKept) {
  Put(0, Global_Header_Sector(0, kFree_Pointer));  // the marker: the lowest object header
  std::unique_ptr<Catalogue_Entry> ant = Make_Entry(sound_.data() + 512);  // BEE sorts first
  ASSERT_EQ(ant->Get_Name(), "BEE");
  ant->Set_Name("ANT");
  Bytes record(64);
  ant->Encode(record.data());
  Put(512 + 3 * 64, record);
  EXPECT_THAT(Rescue(), testing::HasSubstr("note: 2 catalogue records name a tool named 'ANT' at "
                                           "0001f600 differently: kept a tool named 'BEE'"));
  EXPECT_EQ(Listed_Names(), std::vector<std::string>({"BEE", "MID-", "ZED"}));
}

// With neither a header at the free pointer nor a record to go by, the card
// is scanned for object headers, which name the objects as they were added; a
// card without any cannot be rebuilt.
TEST_F(RescueTest, ScansWhenNothingElseHelps) {
  Put(0, Global_Header_Sector(3, 0x4000));
  Put(512, Bytes(3 * 64, 0));
  const std::string shown = Rescue();
  EXPECT_THAT(shown, testing::HasSubstr("Scanning the card from 00000200 to 00020000"));
  EXPECT_THAT(shown, testing::HasSubstr("note: no catalogue record names a tool named 'ANT' at "
                                        "0001f600: it is named from its object header"));
  EXPECT_EQ(Listed_Names(), std::vector<std::string>({"ANT", "MID", "ZED"}));

  Bytes empty = Formatted_Card_Image(kCard_Size);
  const Bytes header = Global_Header_Sector(3, 0x4000);
  std::copy(header.begin(), header.end(), empty.begin());
  files_.Add_File("card.img", empty);
  EXPECT_EQ(Rescue(), "no object headers found on the flash card: its catalogue cannot be rebuilt");
}

}  // namespace
