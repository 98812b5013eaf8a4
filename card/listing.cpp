#include "card/listing.h"

#include <iostream>

const char kListing_Template[] = "%tyh %sth %prh %cah + %abh (%pbh used + %vbh idle) %nms";

void List_Catalogue(const Flash_Card_Catalogue& catalogue) {
  std::cout << "\nCatalogue listing :\n" << std::endl;
  catalogue.For_Each([](const Catalogue_Entry& entry) {
    std::cout << entry.Describe(kListing_Template) << std::endl;
  });
  if (catalogue.Get_Entry_Count() == 0) std::cout << "<no entries>" << std::endl;
}
