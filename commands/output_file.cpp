/*
 * Tells whether an output name leads to the card itself, through links too, and counts a failed
 * lookup as different.
 */
#include "commands/output_file.h"

#include <filesystem>
#include <system_error>

bool Is_Flash_Card_File(const Flash_Card& card, const std::string& name) {
  std::error_code error;
  const bool same = std::filesystem::equivalent(name, card.Get_Device(), error);
  return !error && same;
}

std::string Flash_Card_File_Text(const std::string& name) {
  return "file '" + name + "' is the flash card itself and cannot be written";
}
