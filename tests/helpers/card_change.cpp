/*
 * Opens "card.img" through the card store's own classes, runs the caller's change on it and
 * commits the result, or reads the catalogue back as plain names for a test to compare.
 */
#include "tests/helpers/card_change.h"

#include <algorithm>

#include "card/card_header.h"
#include "card/write_back.h"
#include "tests/helpers/captured_output.h"

void Change_Test_Card(File_System& files, uint64_t added_room,
                      const std::function<void(Flash_Card_Catalogue&, Object_Area&)>& work) {
  Flash_Card card(files, "card.img", kCard_Buffer_Size, 0);
  Flash_Card_Header header(card);
  // Two catalogues are read from the same table: `work` changes the second, while the object area
  // is built on this one, which `work` is not given.
  Flash_Card_Catalogue old_catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  Object_Area objects(card, old_catalogue, added_room);
  work(catalogue, objects);
  // Made after `work` has run, so only the write-back's printing is caught.
  Captured_Output output;
  Write_Back(card, header, Old_Catalogue::kKept, Show_Stage).Commit(catalogue, objects);
}

void Add_Test_Object(Flash_Card_Catalogue& catalogue, Object_Area& objects, Object_Kind kind,
                     uint8_t number, const std::string& name, const std::vector<uint8_t>& data) {
  const Catalogue_Entry& added =
      catalogue.Add_Entry(New_Entry(kind, number, name, uint32_t(data.size()))).entry;
  std::vector<uint8_t> bytes = data;
  objects.Write_Object(added, {Data_Piece::Memory(bytes.data(), uint32_t(bytes.size()))});
}

std::vector<std::string> Listed_Test_Card(File_System& files) {
  Flash_Card card(files, "card.img", 0, 0);
  Flash_Card_Header header(card);
  Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  std::vector<std::string> names;
  catalogue.For_Each([&](const Catalogue_Entry& e) {
    // A deleted entry "A" is listed as "A-", apart from a live "A".
    names.push_back(e.Get_Name() + (e.Is_Deleted() ? "-" : ""));
  });
  std::sort(names.begin(), names.end());
  return names;
}
