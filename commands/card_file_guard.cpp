/*
 * Recognises a host file name that denotes the card by comparing file identities rather than
 * spellings, and words the refusal.
 */
#include "commands/card_file_guard.h"

#include "base/file_system.h"
#include "base/messages.h"

bool Is_Flash_Card_File(const Flash_Card& card, const std::string& name) {
  File_System& file_system = card.Get_File_System();
  const Path_Status file = file_system.Get_Status(name);
  const Path_Status device = file_system.Get_Status(card.Get_Device());
  // Both files must exist before their identities are compared; a missing one gives false.
  return file.kind != Path_Kind::kMissing && device.kind != Path_Kind::kMissing &&
         file.identity == device.identity;
}

std::string Flash_Card_File_Text(const std::string& name) {
  return "file " + Quoted_Name(name) + " is the flash card itself and cannot be written";
}
