// The disc a file command names, and the disc opened for its files.
//
//   <DFS DISC | ADFS DISC> <FS number... | disc name>
//
// GET and the edits of files inside a disc (commands/command_disc_edit.h)
// name the disc as DELETE and EXTRACT name an object, then the file in the
// disc's own syntax (discs/disc_file_name.h). The disc is found in a
// catalogue and opened through the card (Flash_Card::Open_View) as a
// Disc_View, structures only: a file's bytes are read when asked for.
#ifndef COMMANDS_DISC_REFERENCE_H_
#define COMMANDS_DISC_REFERENCE_H_

#include <memory>
#include <string>

#include "base/file_system.h"
#include "base/script_source.h"
#include "card/catalogue.h"
#include "card/catalogue_entry.h"
#include "card/flash_card.h"
#include "discs/disc_change.h"
#include "discs/disc_file_name.h"
#include "discs/disc_view.h"

struct Disc_Reference {
  quelbrin::Disc_Kind kind;
  Catalogue_Entry search_template;
};

// The type keyword (DFS DISC or ADFS DISC) and the number or name after it.
Disc_Reference Read_Disc_Reference(Script_Line& line);

// One word, a file name or pattern in the disc's syntax; a word that is none
// fails on the line with the parser's text.
quelbrin::Disc_File_Name Read_Disc_File_Name(Script_Line& line, quelbrin::Disc_Kind kind,
                                             quelbrin::Name_Use use,
                                             const std::string& description);

// "DFS disc 'GAMES'": how messages and progress lines name the disc.
std::string Disc_Phrase(const Catalogue_Entry& disc);

// Fails on the line with "<disc phrase>: <refusal text>".
[[noreturn]] void Refuse_On_Disc(const Script_Line& line, const Catalogue_Entry& disc,
                                 const quelbrin::Disc_Refusal& refusal);

// A disc object on the card, opened for its files over `source` (the card's
// stretch of it, or an overlay of edits on it).
struct Opened_Disc {
  std::unique_ptr<File> source;
  std::unique_ptr<quelbrin::Disc_View> view;
};
Opened_Disc Open_Disc(const Flash_Card& card, const Catalogue_Entry& disc,
                      quelbrin::Disc_Kind kind);

#endif  // COMMANDS_DISC_REFERENCE_H_
