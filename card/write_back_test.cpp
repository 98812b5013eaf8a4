#include "card/write_back.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/rescued_card.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A card whose one object, a 512-byte tool named OLD, lies right above the
// free pointer and ends at the card's end; with or without its object header.
Bytes One_Object_Card(uint32_t free_pointer, bool object_header) {
  Bytes image = Formatted_Card_Image(free_pointer + 1024);
  const Bytes header = Global_Header_Sector(1, free_pointer);
  std::copy(header.begin(), header.end(), image.begin());
  Catalogue_Entry tool = New_Entry(Object_Kind::kTool, 0, "OLD", 512);
  tool.Set_Card_Address(free_pointer + 512);
  tool.Encode(image.data() + kCatalogue_Address);
  if (object_header) Encode_Object_Header(tool, image.data() + free_pointer);
  const Bytes data = Pattern(512, 3);
  std::copy(data.begin(), data.end(), image.begin() + free_pointer + 512);
  return image;
}

// Renames OLD to NEWNAME: a change of the catalogue alone.
void Rename(File_System& files) {
  Flash_Card card(files, "card.img", 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, 1);
  catalogue.Rename_Entry(*catalogue.Find_First([](const Catalogue_Entry&) { return true; }),
                         "NEWNAME");
  Object_Area objects(card, catalogue, 0);
  Write_Back write_back(card, header, Old_Catalogue::kKept, Show_Stage);
  Captured_Output output;
  write_back.Commit(catalogue, objects);
}

std::string Name_On_Card(const Bytes& image) {
  return Decode_Entry(image.data() + kCatalogue_Address).Get_Name();
}

enum class Marked { kJournal, kJournal_Sector, kObject_Header };

// Where the free space cannot hold the journal's records, the journal sector
// alone marks the write-back; where it cannot hold that either, the lowest
// object header does. Either way a kill at any call leaves a card that the
// next run loads, or rescues first, as OLD or NEWNAME, and the journal's
// sectors get their former bytes back.
TEST(WriteBack, TheMarkerFitsTheRoomThereIs) {
  struct Case {
    uint32_t free_pointer;
    Marked marked;
  };
  const Case cases[] = {
      {2048, Marked::kJournal},         // journal at 1024: a sector and a sector of records
      {1536, Marked::kJournal_Sector},  // room for the sector alone
      {1024, Marked::kObject_Header},   // no room behind the catalogue's sector
  };
  for (const Case& c : cases) {
    const Bytes old_card = One_Object_Card(c.free_pointer, true);
    Memory_File_System clean;
    clean.Add_File("card.img", old_card);
    Rename(clean);
    const Bytes new_card = *clean.Get_Bytes("card.img");
    EXPECT_EQ(Name_On_Card(new_card), "NEWNAME");
    // Only the catalogue's record differs.
    Bytes expected = old_card;
    std::copy(new_card.begin() + 512, new_card.begin() + 576, expected.begin() + 512);
    EXPECT_EQ(new_card, expected) << c.free_pointer;

    std::set<Marked> seen;
    for (uint64_t call = 1; call <= clean.Get_Calls(Call_Side::kWrite); ++call) {
      Memory_File_System files;
      files.Add_File("card.img", old_card);
      files.Plan_Fault({Call_Side::kWrite, call, Fault_Kind::kKill});
      EXPECT_THROW(Rename(files), Simulated_Kill) << call;
      Memory_File_System next;
      next.Add_File("card.img", *files.Get_Bytes("card.img"));
      Flash_Card card(next, "card.img", 0, 0);
      const std::optional<Write_Back_Marker> marker =
          Find_Write_Back_Marker(card, Flash_Card_Header(card));
      if (marker) {
        seen.insert(!marker->journal                    ? Marked::kObject_Header
                    : !marker->journal->extents.empty() ? Marked::kJournal
                                                        : Marked::kJournal_Sector);
        Captured_Output output;
        Rescue_Test_Card(card);
      }
      const Bytes after = *next.Get_Bytes("card.img");
      EXPECT_EQ(Failure_Of([&] {
                  Flash_Card_Header header(card);
                  Refuse_Unfinished_Write_Back(card, header);
                  Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, 1);
                }),
                "(no failure)")
          << c.free_pointer << " " << call;
      EXPECT_THAT(Name_On_Card(after), testing::AnyOf("OLD", "NEWNAME"))
          << c.free_pointer << " " << call;
    }
    EXPECT_EQ(seen, std::set<Marked>({c.marked})) << c.free_pointer;
  }
}

// A card whose object has no header (another tool's) and no room for a
// journal sector cannot be marked: its catalogue is written as before, with
// a warning.
TEST(WriteBack, ACardThatCannotBeMarkedIsWrittenWithAWarning) {
  Memory_File_System files;
  files.Add_File("card.img", One_Object_Card(1024, false));
  testing::internal::CaptureStderr();
  Rename(files);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\nVarnok: warning: no room to protect the catalogue while it is written\n");
  EXPECT_EQ(Name_On_Card(*files.Get_Bytes("card.img")), "NEWNAME");
}

// A run that changes only the header writes it once and syncs; a run that
// changes nothing writes nothing. A failure of any step says what state the
// card is in: once the card carries the marker, the way out is --rescue.
TEST(WriteBack, WritesWhatChangedAndTellsTheStateOnFailure) {
  const Bytes card_image = One_Object_Card(2048, true);
  Memory_File_System files;
  files.Add_File("card.img", card_image);
  {
    Flash_Card card(files, "card.img", 0, 0);
    Flash_Card_Header header(card);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, 1);
    Object_Area objects(card, catalogue, 0);
    Write_Back(card, header, Old_Catalogue::kKept, Show_Stage).Commit(catalogue, objects);
    EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), 0u);
    header.Set_Entry_Count(0);
    Captured_Output output;
    Write_Back(card, header, Old_Catalogue::kDiscarded, Show_Stage).Commit(catalogue, objects);
    EXPECT_EQ(output.Text(), "\n- Flushing flash card global header\n- Flushing done\n");
    EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), 3u);  // open, write, sync
  }

  Memory_File_System counting;
  counting.Add_File("card.img", card_image);
  Rename(counting);
  for (uint64_t call = 1; call <= counting.Get_Calls(Call_Side::kWrite); ++call) {
    Memory_File_System failing;
    failing.Add_File("card.img", card_image);
    failing.Plan_Fault({Call_Side::kWrite, call, Fault_Kind::kFail, EIO});
    std::string hint;
    try {
      Rename(failing);
      ADD_FAILURE() << call;
    } catch (const Failure& failure) {
      hint = failure.Get_Hint();
    }
    Flash_Card card(failing, "card.img", 0, 0);
    const bool marked = Find_Write_Back_Marker(card, Flash_Card_Header(card)).has_value();
    EXPECT_FALSE(hint.empty()) << call;
    if (marked) {
      EXPECT_THAT(hint, testing::HasSubstr("--rescue")) << call;
    }
  }
}

// With -f, the new objects go over the old ones, here even over the one old
// object's header where the new catalogue's last record goes: the new
// catalogue is written whole all the same.
TEST(WriteBack, ADiscardWritesTheNewCatalogueOverTheOldObjects) {
  Bytes image = Formatted_Card_Image(0x10000);
  const Bytes header = Global_Header_Sector(1, 0x600);
  std::copy(header.begin(), header.end(), image.begin());
  Catalogue_Entry big = New_Entry(Object_Kind::kTool, 0, "BIG", 0xF800);
  big.Set_Card_Address(0x800);
  big.Encode(image.data() + kCatalogue_Address);
  Encode_Object_Header(big, image.data() + 0x600);
  Memory_File_System files;
  files.Add_File("card.img", image);
  {
    Flash_Card card(files, "card.img", kCard_Buffer_Size, 0);
    Flash_Card_Header loaded(card);
    Flash_Card_Catalogue old_catalogue(card, loaded, kCatalogue_Address, 1);
    loaded.Set_Entry_Count(0);
    loaded.Set_Free_Pointer(old_catalogue.Get_Objects_End());
    Flash_Card_Catalogue discarded(card, loaded, kCatalogue_Address, 0);
    Flash_Card_Catalogue catalogue(card, loaded, kCatalogue_Address, 0);
    constexpr int kTools = 17;  // the catalogue ends at 0x640
    Object_Area objects(card, discarded, kTools * Object_Room(100));
    Bytes data = Pattern(100);
    std::vector<Catalogue_Entry*> added;
    for (int i = 0; i < kTools; ++i) {
      const std::string name = "T" + std::to_string(i);
      added.push_back(&catalogue.Add_Entry(New_Entry(Object_Kind::kTool, 0, name, 100)).entry);
    }
    Write_Back write_back(card, loaded, Old_Catalogue::kDiscarded, Show_Stage);
    write_back.Before_Objects(objects, catalogue);
    for (Catalogue_Entry* entry : added) {
      objects.Write_Object(*entry, {Data_Piece::Memory(data.data(), 100)});
    }
    Captured_Output output;
    write_back.Commit(catalogue, objects);
  }
  Flash_Card card(files, "card.img", 0, 0);
  Flash_Card_Header loaded(card);
  Flash_Card_Catalogue catalogue(card, loaded, kCatalogue_Address, loaded.Get_Entry_Count());
  EXPECT_EQ(catalogue.Get_Entry_Count(), 17u);
  EXPECT_EQ(catalogue.Get_Catalogue_End(), 0x640u);
}

}  // namespace
