// The guard before every host file EXTRACT and BACKUP write: a name that is
// the card itself is refused.
//
// Both create or replace host files by name, and the card itself is often an
// image file beside them. A file name that happens to denote the card (a
// typing slip such as "EXTRACT FILE NOTES card.img") would truncate the card
// before its object is even read, so the commands refuse such a name before
// anything is written.
#ifndef COMMANDS_CARD_FILE_GUARD_H_
#define COMMANDS_CARD_FILE_GUARD_H_

#include <string>

#include "card/flash_card.h"

// Whether `name` is an existing file of the card's file system that is the
// card's device (the same file under any name or link). A name that does not exist yet is never the
// card.
bool Is_Flash_Card_File(const Flash_Card& card, const std::string& name);

// The message for such a name.
std::string Flash_Card_File_Text(const std::string& name);

#endif  // COMMANDS_CARD_FILE_GUARD_H_
