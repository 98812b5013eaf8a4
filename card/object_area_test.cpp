#include "card/object_area.h"

#include <gtest/gtest.h>

#include "card/object_header.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_card.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t F = 0x200000;  // free pointer of an empty scratch card

// An empty card in memory: a whole number of megabytes holding a header
// with the free pointer given. The writes the file system records show how
// the bytes reached the card.
struct Scratch_Card {
  explicit Scratch_Card(uint32_t free_pointer = F)
      : card((Add_Card(files, free_pointer), files), "card.img", kCard_Buffer_Size, 0),
        header(card),
        catalogue(card, header, 512, 0) {}

  static void Add_Card(Memory_File_System& files, uint32_t free_pointer) {
    Bytes image((uint64_t{free_pointer} + 0xFFFFF) & ~uint64_t{0xFFFFF});
    const Bytes sector = Global_Header_Sector(0, free_pointer);
    std::copy(sector.begin(), sector.end(), image.begin());
    files.Add_File("card.img", image);
  }
  Bytes Card_Bytes(uint64_t offset, size_t length) const {
    const Bytes image = *files.Get_Bytes("card.img");
    return Bytes(image.begin() + offset, image.begin() + offset + length);
  }
  std::vector<Memory_Write> Writes() const { return files.Get_Writes("card.img"); }

  Memory_File_System files;
  Flash_Card card;
  Flash_Card_Header header;
  Flash_Card_Catalogue catalogue;
};

TEST(ObjectArea, PlacementFigures) {
  Scratch_Card s;
  const uint64_t added = Object_Room(1000) + Object_Room(3000);
  EXPECT_EQ(added, 5120u);
  const Catalogue_Entry& one =
      s.catalogue.Add_Entry(New_Entry(Object_Kind::kTool, 0, "ONE", 1000)).entry;
  const auto [two, free_pointer] =
      s.catalogue.Add_Entry(New_Entry(Object_Kind::kTool, 0, "TWO", 3000));
  EXPECT_EQ(one.Get_Card_Address(), F - 1024);
  EXPECT_EQ(two.Get_Card_Address(), F - 4608);
  EXPECT_EQ(free_pointer, F - 5120);

  Object_Area before(s.card, s.catalogue, 0);
  Object_Area after(s.card, s.catalogue, added);
  EXPECT_EQ(before.Get_Start(), F);
  EXPECT_EQ(before.Get_Extent(), 0u);
  EXPECT_EQ(after.Get_Start(), free_pointer);
  EXPECT_EQ(after.Get_Extent(), 5120u);
}

// The fit rule: the new objects must start at or above the catalogue end. A
// total beyond the objects start, or beyond 32 bits, gives a start of 0.
TEST(ObjectArea, StartNeverWraps) {
  Scratch_Card s(0x100000);
  const uint64_t catalogue_end = 512 + 10 * 64;  // a run that ends with 10 entries
  EXPECT_EQ(catalogue_end, 1152u);
  // An exact fit starts right at the catalogue end. Adding all 0x100000 bytes reaches 0 by plain
  // subtraction, one byte more reaches it through the guard.
  EXPECT_EQ(Object_Area(s.card, s.catalogue, 0x100000 - 1152).Get_Start(), 1152u);
  EXPECT_EQ(Object_Area(s.card, s.catalogue, 0x100000).Get_Start(), 0u);
  EXPECT_EQ(Object_Area(s.card, s.catalogue, 0x100001).Get_Start(), 0u);
  // Cut to 32 bits this total would be 0x1000 and appear to fit, with a start of 0xFF000.
  const uint64_t wraps = (uint64_t{1} << 32) + 0x1000;
  EXPECT_EQ(Object_Area(s.card, s.catalogue, wraps).Get_Start(), 0u);
  EXPECT_EQ(Object_Area(s.card, s.catalogue, wraps).Get_Extent(), wraps);
  EXPECT_EQ(Object_Room(0xFFFFFFFF), (uint64_t{1} << 32) + 512);
}

TEST(ObjectArea, WriteObjectPutsDataAndHeaderIntoOneRun) {
  Scratch_Card s;
  Bytes data = Pattern(1000);
  const Catalogue_Entry& disc =
      s.catalogue.Add_Entry(New_Entry(Object_Kind::kDFS_Disc, 0, "GAMES", 1000)).entry;
  const Catalogue_Entry& nothing =
      s.catalogue.Add_Entry(New_Entry(Object_Kind::kTool, 0, "EMPTY", 0)).entry;
  Object_Area after(s.card, s.catalogue, Object_Room(1000) + Object_Room(0));

  after.Write_Object(disc, {Data_Piece::Memory(data.data(), 1000)});
  after.Write_Object(nothing, {});
  EXPECT_TRUE(after.Is_Written());
  EXPECT_TRUE(s.Writes().empty());
  after.Flush_If_Written();
  EXPECT_FALSE(after.Is_Written());
  // Both objects, data and headers, reached the card in one write.
  EXPECT_EQ(s.Writes(), (std::vector<Memory_Write>{{F - 2048, 2048}}));

  Bytes expected_data = data;
  expected_data.resize(1024, 0x7A);
  EXPECT_EQ(s.Card_Bytes(F - 1024, 1024), expected_data);

  Bytes header(512, 0);
  const std::string signature = "DunraEnt";
  std::copy(signature.begin(), signature.end(), header.begin());
  disc.Encode(header.data() + 16);
  EXPECT_EQ(s.Card_Bytes(F - 1536, 512), header);
  EXPECT_EQ(header[16], 3);
  EXPECT_EQ(header[17], 1);
  EXPECT_EQ(header[20] | header[21] << 8 | header[22] << 16, int(F - 1024));

  // The empty object is its header alone, directly below the disc's header.
  Bytes empty_header(512);
  Encode_Object_Header(nothing, empty_header.data());
  EXPECT_EQ(nothing.Get_Card_Address(), F - 1536);
  EXPECT_EQ(s.Card_Bytes(F - 2048, 512), empty_header);
}

TEST(ObjectArea, FlushIfWrittenDoesNothingWithoutObjects) {
  Scratch_Card s;
  Object_Area after(s.card, s.catalogue, 0);
  s.card.Reserve(0x1000, 512);  // someone else's pending bytes stay pending
  after.Flush_If_Written();
  EXPECT_TRUE(s.Writes().empty());
  s.card.Flush_Pending();
  EXPECT_EQ(s.Writes(), (std::vector<Memory_Write>{{0x1000, 512}}));
}

}  // namespace
