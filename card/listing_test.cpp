/*
 * Writes a header and catalogue records into a scratch image, loads the catalogue back from it and
 * compares the captured output of List_Catalogue with the exact text expected.
 */
#include "card/listing.h"

#include <gtest/gtest.h>

#include "tests/helpers/scratch_card.h"

namespace {

std::string Listing(uint32_t free_pointer, const std::vector<const Catalogue_Entry*>& entries) {
  Scratch_Image image(0x400000);
  image.Put_Header(0, uint32_t(entries.size()), free_pointer);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::vector<uint8_t> record(64);
    entries[i]->Encode(record.data());
    image.Put(512 + 64 * i, record);
  }
  Flash_Card card(image.Path(), 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, 512, header.Get_Entry_Count());
  testing::internal::CaptureStdout();
  List_Catalogue(catalogue);
  return testing::internal::GetCapturedStdout();
}

TEST(Listing, EmptyCatalogue) {
  EXPECT_EQ(Listing(0x100000, {}), "\nCatalogue listing :\n\n<no entries>\n");
}

TEST(Listing, OneLinePerEntryInVectorOrder) {
  auto games = New_Entry(Object_Kind::kDFS_Disc, 0, "GAMES", 204800);
  // The objects have to lie end to end for the catalogue to load: NOTES has its header at
  // 0x1FE600, the free pointer passed below, and its room ends at 0x1FE800 + 0x1000 = 0x1FF800,
  // where the header of GAMES begins.
  games->Set_Card_Address(0x1FFA00);
  Catalogue_Entry_File notes("NOTES", 4096, 0x1900, 0x8023, 0x123);
  notes.Set_Card_Address(0x1FE800);
  notes.Mark_Deleted();
  EXPECT_EQ(Listing(0x1FE600, {games.get(), &notes}),
            "\nCatalogue listing :\n\n"
            "03 01 00 001ffa00 + 00032000 (00032000 used + 00000000 idle) GAMES\n"
            "05 00 01 001fe800 + 00001000 (00000123 used + 00000edd idle) NOTES\n");
}

}  // namespace
