// Changing a card image as a run of Varnok would, through the card store's
// own classes and write-back, for tests below the driver that need cards with
// objects, object headers and a sorted catalogue.
#ifndef TESTS_HELPERS_CARD_CHANGE_H_
#define TESTS_HELPERS_CARD_CHANGE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "card/catalogue.h"
#include "card/object_area.h"

// Loads "card.img" of `files`, lets `work` change the new
// catalogue and write objects of `added_room` bytes in all (Object_Room of
// each), and writes the run back; what it prints is dropped.
void Change_Test_Card(File_System& files, uint64_t added_room,
                      const std::function<void(Flash_Card_Catalogue&, Object_Area&)>& work);

// Inside `work`: adds an object of the kind (number: FS or UE number) with
// the bytes as its data.
void Add_Test_Object(Flash_Card_Catalogue& catalogue, Object_Area& objects, Object_Kind kind,
                     uint8_t number, const std::string& name, const std::vector<uint8_t>& data);

// The names that "card.img" in `files` lists, deleted ones marked "-",
// sorted.
std::vector<std::string> Listed_Test_Card(File_System& files);

#endif  // TESTS_HELPERS_CARD_CHANGE_H_
