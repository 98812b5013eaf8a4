#include "card/listing.h"

#include <iostream>

const char kListing_Template[] = "%tyh %sth %prh %cah + %abh (%pbh used + %vbh idle) %nms";

// The lines go out in one flush at the end: a card of 20,000 entries would
// otherwise cost 20,000 writes.
void List_Catalogue(const Flash_Card_Catalogue& catalogue) {
  std::cout << "\nCatalogue listing :\n\n";
  catalogue.For_Each(
      [](const Catalogue_Entry& entry) { std::cout << entry.Describe(kListing_Template) << '\n'; });
  if (catalogue.Get_Entry_Count() == 0) std::cout << "<no entries>\n";
  std::cout.flush();
}
