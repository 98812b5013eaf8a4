#include "card/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint64_t k1M = 0x100000;

// A formatted image whose catalogue holds the given entries.
void Put_Catalogue(Scratch_Image& image, uint32_t free_pointer,
                   const std::vector<Catalogue_Entry>& entries) {
  image.Put_Header(0, uint32_t(entries.size()), free_pointer);
  for (size_t i = 0; i < entries.size(); ++i) {
    Bytes record(64);
    entries[i].Encode(record.data());
    image.Put(512 + 64 * i, record);
  }
}

Catalogue_Entry Placed(Object_Kind kind, const std::string& name, uint32_t size, uint32_t address,
                       bool deleted = false) {
  Catalogue_Entry entry = New_Entry(kind, 0, name, size);
  entry.Set_Card_Address(address);
  if (deleted) entry.Mark_Deleted();
  return entry;
}

std::vector<std::string> Names(const Flash_Card_Catalogue& catalogue) {
  std::vector<std::string> names;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    names.push_back(entry.Get_Name() + (entry.Is_Deleted() ? "-" : ""));
  });
  return names;
}

TEST(Catalogue, EmptyCatalogueStartsAtTheFreePointer) {
  Scratch_Image image(k1M);
  image.Put_Header(0, 0, 0xF0000);
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, 512, 0);
  EXPECT_EQ(catalogue.Get_Objects_Start(), 0xF0000u);
  EXPECT_EQ(catalogue.Get_Objects_Size(), 0u);
  EXPECT_EQ(catalogue.Get_Objects_End(), 0xF0000u);
  EXPECT_EQ(catalogue.Get_Catalogue_End(), 512u);
  EXPECT_EQ(catalogue.Get_Free_Pointer(), 0xF0000u);
  EXPECT_FALSE(catalogue.Is_Changed());
}

TEST(Catalogue, ObjectFiguresCountDeletedEntries) {
  Scratch_Image image(4 * k1M);
  auto deleted = Placed(Object_Kind::kTool, "OLD", 0x2000, 0x200000, true);
  auto lowest = Placed(Object_Kind::kTool, "LOW", 1000, 0x100000);
  Catalogue_Entry vacant(kType_None, 0, "", 0x100);
  vacant.Set_Card_Address(0x180000);
  Put_Catalogue(image, 0xFFE00, {deleted, lowest, vacant});
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, 512, header.Get_Entry_Count());
  EXPECT_EQ(catalogue.Get_Entry_Count(), 3u);
  EXPECT_EQ(catalogue.Get_Catalogue_Bytes(), 192u);
  EXPECT_EQ(catalogue.Get_Catalogue_End(), 704u);
  EXPECT_EQ(catalogue.Get_Objects_Start(), 0xFFE00u);
  EXPECT_EQ(catalogue.Get_Objects_Size(), 0x202000u - 0xFFE00u);
  EXPECT_EQ(Names(catalogue), std::vector<std::string>({"OLD-", "LOW", ""}));
}

TEST(Catalogue, OneEntryAgainstItsFreePointer) {
  Scratch_Image image(4 * k1M);
  auto tool = Placed(Object_Kind::kTool, "T", 1000, 0x100000);
  Put_Catalogue(image, 0xFFE00, {tool});
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, 512, 1);
  EXPECT_EQ(catalogue.Get_Objects_Start(), 0xFFE00u);
  EXPECT_EQ(catalogue.Get_Objects_Size(), 1536u);
}

using CatalogueTest = testing::Test;

// Free pointers that do not match, entry counts whose catalogue cannot lie
// below the free pointer (64 * N wraps 32 bits for 0x08000000 entries) or
// whose objects' headers cannot fit above it, objects below the catalogue
// (a card address below 512 would wrap the free pointer) and objects beyond
// the 4 GiB area are all refused before anything is written, without
// reading a catalogue that cannot exist. Everything is counted in 64 bits.
TEST(CatalogueTest, TheFreePointerDecides) {
  const std::string inconsistent = "Flash card catalogue is inconsistent with free pointer";
  struct Case {
    uint32_t free_pointer;
    uint32_t entry_count;  // 0: just the one entry below
    uint32_t address;
    uint32_t size;
    std::string failure;  // empty: loads
    uint32_t objects_size;
  };
  const Case cases[] = {
      {0xFFC00, 0, 0x100000, 1000, inconsistent, 0},   // a sector too low
      {0x100000, 0, 0x100000, 1000, inconsistent, 0},  // object header not counted
      {0xFFFFFC00, 0, 0, 512, inconsistent, 0},        // header would lie at -512
      {0xFFFFFE00, 0, 0, 512, inconsistent, 0},        // ... which must not wrap to the top
      {0xFFE00, 0, 0x100000, 0xFFFFFFFF,
       "Flash card catalogue entry 0 lies beyond the end of the card area", 0},
      {0xFFE00, 0, 0x100000, 0xFFEFFFFF, "", 0xFFF00200},  // up to the very end of the area
      {0xFFE00, 0x08000000, 0x100000, 1000, inconsistent, 0},
      {0xFFE00, 0xFFFFFFFF, 0x100000, 1000, inconsistent, 0},
      {0xFFFFFC00, 3, 0x100000, 1000, inconsistent, 0},  // no room for 3 object headers
      {0x240, 2, 0x440, 0, inconsistent, 0},             // two entries would end at 0x280
  };
  for (const Case& c : cases) {
    Scratch_Image image(4 * k1M);
    auto tool = Placed(Object_Kind::kTool, "T", c.size, c.address);
    Put_Catalogue(image, c.free_pointer, {tool});
    if (c.entry_count != 0) image.Put_Header(0, c.entry_count, c.free_pointer);
    Flash_Card card(Host_File_System(), image.Path(), 0, 0);
    Flash_Card_Header header(card);
    if (c.failure.empty()) {
      Flash_Card_Catalogue catalogue(card, header, 512, 1);
      EXPECT_EQ(catalogue.Get_Objects_Start(), c.free_pointer);
      EXPECT_EQ(catalogue.Get_Objects_Size(), c.objects_size);
      continue;
    }
    const Bytes before = image.Bytes(0, 4096);
    EXPECT_EQ(
        Failure_Of([&] { Flash_Card_Catalogue(card, header, 512, header.Get_Entry_Count()); }),
        c.failure)
        << std::hex << c.free_pointer << " " << c.entry_count;
    EXPECT_EQ(image.Bytes(0, 4096), before);
  }
}

// The device's own length bounds the card too: a free pointer or an object
// header beyond the end of the image is refused at once, while an image cut
// short inside an object still loads (reading the missing sectors fails).
// Each refusal carries the hint that names the way out.
TEST(CatalogueTest, TheDeviceEndBoundsTheObjects) {
  struct Case {
    uint32_t free_pointer;
    uint32_t address;
    uint32_t size;
    std::string failure;  // empty: loads
    std::string hint;
  };
  const Case cases[] = {
      {0xFF800, 0x100000, 1000, "", ""},  // cut off by the image's end
      {0x100000, 0x100200, 512, "Flash card catalogue is inconsistent with free pointer",
       "run varnok with --check, then --rescue to rebuild the catalogue"},
      {0xFF800, 0x100200, 512, "Flash card catalogue entry 1 lies beyond the end of the card area",
       "run varnok with --check to see which objects lie off the card"},
  };
  for (const Case& c : cases) {
    Scratch_Image image(k1M);
    auto low = Placed(Object_Kind::kTool, "LOW", 512, 0xFFA00);
    auto high = Placed(Object_Kind::kTool, "HIGH", c.size, c.address);
    Put_Catalogue(image, c.free_pointer, {low, high});
    Flash_Card card(Host_File_System(), image.Path(), 0, 0);
    Flash_Card_Header header(card);
    try {
      Flash_Card_Catalogue catalogue(card, header, 512, 2);
      EXPECT_EQ(c.failure, "") << c.address;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Get_Message(), c.failure) << c.address;
      EXPECT_EQ(failure.Get_Hint(), c.hint) << c.address;
    }
  }
}

// Objects of a catalogue may not share a byte, deleted ones included: two
// entries whose rooms overlap, or whose header sector lies inside another
// object, are refused.
TEST(CatalogueTest, OverlappingObjectsAreRefused) {
  struct Case {
    uint32_t second_address;
    uint32_t second_size;
    bool overlaps;
  };
  // The first object: its header at 0xFFC00, its room from 0xFFE00 to 0x100200.
  const Case cases[] = {
      {0x100400, 512, false},  // its header right behind the first room
      {0x100200, 512, true},   // its header in the first room's last sector
      {0xFFE00, 0, true},      // the same address
      {0x100600, 1, false},    // a gap between them
  };
  for (const Case& c : cases) {
    Scratch_Image image(4 * k1M);
    auto first = Placed(Object_Kind::kTool, "A", 1000, 0xFFE00);
    auto second = Placed(Object_Kind::kTool, "B", c.second_size, c.second_address, true);
    Put_Catalogue(image, 0xFFC00, {second, first});
    Flash_Card card(Host_File_System(), image.Path(), 0, 0);
    Flash_Card_Header header(card);
    const std::string failure =
        Failure_Of([&] { Flash_Card_Catalogue(card, header, 512, header.Get_Entry_Count()); });
    EXPECT_EQ(failure, c.overlaps ? "Flash card catalogue entries 0 and 1 overlap on the card"
                                  : "(no failure)")
        << std::hex << c.second_address;
  }
}

// A catalogue that ends exactly at the free pointer is sound: that is where
// the fit check of a run lets it grow to.
TEST(Catalogue, CatalogueMayEndAtTheFreePointer) {
  Scratch_Image image(k1M);
  auto edge = Placed(Object_Kind::kTool, "T", 512, 0x440);
  Put_Catalogue(image, 0x240, {edge});
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, 512, 1);
  EXPECT_EQ(catalogue.Get_Catalogue_End(), 0x240u);
}

TEST(Catalogue, OrderOfEntries) {
  auto fs2 = New_Entry(Object_Kind::kFS, 2, "Z", 0);
  auto fs81 = New_Entry(Object_Kind::kFS, 81, "A", 0);
  auto alpha = New_Entry(Object_Kind::kTool, 0, "alpha", 0);
  auto beta = New_Entry(Object_Kind::kTool, 0, "Beta", 0);
  auto underscore = New_Entry(Object_Kind::kTool, 0, "_X", 0);
  auto ax = New_Entry(Object_Kind::kTool, 0, "AX", 0);
  auto ab = New_Entry(Object_Kind::kTool, 0, "AB", 0);
  auto abc = New_Entry(Object_Kind::kTool, 0, "ABC", 0);
  auto telfs_a = New_Entry(Object_Kind::kTELFS_Disc, 0, "A", 0);
  auto dfs_b = New_Entry(Object_Kind::kDFS_Disc, 0, "B", 0);
  auto dfs_x = New_Entry(Object_Kind::kDFS_Disc, 0, "X", 0);
  auto dfs_x_deleted = New_Entry(Object_Kind::kDFS_Disc, 0, "x", 0);
  dfs_x_deleted.Mark_Deleted();
  auto high = New_Entry(Object_Kind::kTool, 0, "\xE9", 0);  // bytes compare unsigned

  const std::pair<const Catalogue_Entry*, const Catalogue_Entry*> before[] = {
      {&fs2, &fs81}, {&fs81, &alpha},    {&alpha, &beta},          {&underscore, &ax},
      {&ab, &abc},   {&telfs_a, &dfs_b}, {&dfs_x_deleted, &dfs_x}, {&beta, &high},
  };
  for (const auto& [a, b] : before) {
    EXPECT_TRUE(Catalogue_Order_Less(*a, *b)) << a->Get_Name() << " < " << b->Get_Name();
    EXPECT_FALSE(Catalogue_Order_Less(*b, *a)) << b->Get_Name() << " !< " << a->Get_Name();
  }
  EXPECT_FALSE(Catalogue_Order_Less(ab, ab));
}

// Add_Entry places each entry below the last; deleting and renaming only mark
// the entries; Sorted_Records sorts them and gives the whole array, which
// loads back as the same catalogue once the write-back has put it in place.
TEST(Catalogue, ChangesAndSortedRecords) {
  Scratch_Image image(4 * k1M);
  auto zed = Placed(Object_Kind::kTool, "ZED", 1000, 0x100000);
  auto ant = Placed(Object_Kind::kDFS_Disc, "ANT", 512, 0x100600);
  Put_Catalogue(image, 0xFFE00, {zed, ant});
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, 512, 2);

  EXPECT_EQ(catalogue.Add_Entry(New_Entry(Object_Kind::kTool, 0, "NEW", 1000)).free_pointer,
            0xFF800u);
  EXPECT_EQ(catalogue.Add_Entry(New_Entry(Object_Kind::kFS, 5, "", 16384)).free_pointer, 0xFB600u);
  EXPECT_EQ(catalogue.Get_Entry_Count(), 4u);
  EXPECT_EQ(catalogue.Get_Catalogue_End(), 768u);
  EXPECT_EQ(catalogue.Get_Objects_Start(), 0xFFE00u);  // as loaded
  Catalogue_Entry* added =
      catalogue.Find_First([](const Catalogue_Entry& entry) { return entry.Get_Name() == "NEW"; });
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Get_Card_Address(), 0xFFA00u);
  EXPECT_EQ(catalogue.Find_First([](const Catalogue_Entry&) { return false; }), nullptr);

  Catalogue_Entry* first = catalogue.Find_First([](const Catalogue_Entry&) { return true; });
  catalogue.Rename_Entry(*first, "AAA");
  catalogue.Delete_Entry(*added);
  EXPECT_EQ(Names(catalogue), std::vector<std::string>({"AAA", "ANT", "NEW-", ""}));
  // A deleted entry is out of the index, and back in once undeleted.
  const auto probe = New_Entry(Object_Kind::kTool, 0, "new", 0);
  EXPECT_TRUE(catalogue.Find_Live(probe).empty());
  catalogue.Undelete_Entry(*added);
  EXPECT_EQ(catalogue.Find_Live(probe), std::vector<Catalogue_Entry*>({added}));
  catalogue.Delete_Entry(*added);

  const Bytes records = catalogue.Sorted_Records();
  EXPECT_EQ(Names(catalogue), std::vector<std::string>({"", "AAA", "NEW-", "ANT"}));
  EXPECT_TRUE(catalogue.Is_Changed());
  card.Write(512, records.data(), uint32_t(records.size()));
  card.Sync();
  catalogue.Mark_Written();
  EXPECT_FALSE(catalogue.Is_Changed());

  // The card now holds the sorted array; reading it back gives the same.
  header.Set_Entry_Count(4);
  header.Set_Free_Pointer(0xFB600);
  Flash_Card_Catalogue again(card, header, 512, 4);
  EXPECT_EQ(Names(again), Names(catalogue));
  Bytes record(64);
  catalogue.Find_First([](const Catalogue_Entry& e) { return e.Get_Name() == "AAA"; })
      ->Encode(record.data());
  EXPECT_EQ(image.Bytes(512 + 64, 64), record);
}

TEST(Catalogue, TheRecordsOfALoadedCatalogueComeSorted) {
  Scratch_Image image(4 * k1M);
  auto b = Placed(Object_Kind::kTool, "b", 512, 0x100000);
  auto a = Placed(Object_Kind::kTool, "A", 512, 0x100400);
  Put_Catalogue(image, 0xFFE00, {b, a});
  Bytes record_a(64), record_b(64);
  a.Encode(record_a.data());
  b.Encode(record_b.data());
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, 512, 2);
  const Bytes records = catalogue.Sorted_Records();
  EXPECT_EQ(Bytes(records.begin(), records.begin() + 64), record_a);
  EXPECT_EQ(Bytes(records.begin() + 64, records.end()), record_b);
}

TEST(CatalogueMatching, NamesFoldOnlyLetters) {
  EXPECT_TRUE(Same_Object_Name("Games", "gAMES"));
  EXPECT_TRUE(Same_Object_Name("", ""));
  EXPECT_FALSE(Same_Object_Name("GAME", "GAMES"));
  EXPECT_FALSE(Same_Object_Name("A[", "a{"));  // '[' and '{' lie 32 apart but are no letters
  EXPECT_FALSE(Same_Object_Name("\xe0", "\xc0"));
}

Catalogue_Entry Entry(Object_Kind kind, uint8_t number, const char* name, bool deleted = false) {
  Catalogue_Entry entry = New_Entry(kind, number, name, 1024);
  if (deleted) entry.Mark_Deleted();
  return entry;
}

TEST(CatalogueMatching, MatchingOfTemplatesAndTakenNames) {
  struct Case {
    Catalogue_Entry probe;  // search template, or entry checked for a free name
    Catalogue_Entry entry;  // what the catalogue holds
    bool refers;
    bool takes;
  };
  Case cases[] = {
      {Entry(Object_Kind::kDFS_Disc, 0, "games"), Entry(Object_Kind::kDFS_Disc, 0, "GAMES"), true,
       true},
      {Entry(Object_Kind::kMedium, 0, "GAMES"), Entry(Object_Kind::kTape, 0, "Games"), true, true},
      {Entry(Object_Kind::kTape, 0, "GAMES"), Entry(Object_Kind::kDFS_Disc, 0, "GAMES"), false,
       true},
      {Entry(Object_Kind::kDFS_Disc, 0, "OLD"), Entry(Object_Kind::kDFS_Disc, 0, "OLD", true),
       false, false},
      {Entry(Object_Kind::kFS, 3, "x"), Entry(Object_Kind::kFS, 3, "BASIC"), true, true},
      {Entry(Object_Kind::kFS, 3, "BASIC"), Entry(Object_Kind::kFS, 4, "BASIC"), false, false},
      {Entry(Object_Kind::kUE, 3, ""), Entry(Object_Kind::kFS, 3, ""), false, false},
      {Entry(Object_Kind::kTool, 0, "X"), Entry(Object_Kind::kFile, 0, "X"), false, false},
      {Entry(Object_Kind::kFile, 0, "NOTES"), Entry(Object_Kind::kFile, 0, "NOTES2"), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refers_To(c.probe, c.entry), c.refers)
        << c.probe.Get_Name() << " / " << c.entry.Get_Name();
    EXPECT_EQ(Takes_Name(c.entry, c.probe), c.takes)
        << c.probe.Get_Name() << " / " << c.entry.Get_Name();
  }
}

TEST(CatalogueMatching, VacantEntriesOfTypeZeroAreNeverLive) {
  uint8_t record[kEntry_Record_Size] = {};
  record[16] = 'X';
  Catalogue_Entry vacant = Decode_Entry(record);
  Catalogue_Entry probe = New_Entry(Object_Kind::kTool, 0, "X", 0);
  EXPECT_FALSE(Refers_To(probe, vacant));
  EXPECT_FALSE(Takes_Name(vacant, probe));
}

}  // namespace
