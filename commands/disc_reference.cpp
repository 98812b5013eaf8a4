#include "commands/disc_reference.h"

#include "base/messages.h"
#include "card/describe.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"

namespace {

const Keyword_List kDisc_Types = {"DFS DISC", "ADFS DISC"};

}  // namespace

Disc_Reference Read_Disc_Reference(Script_Line& line) {
  Disc_Reference reference;
  const bool adfs = Expect_Keyword(line, "disc type", kDisc_Types) == 2;
  reference.kind = adfs ? quelbrin::Disc_Kind::kADFS : quelbrin::Disc_Kind::kDFS;
  reference.search_template =
      Read_Object_Reference(line, adfs ? Object_Kind::kADFS_Disc : Object_Kind::kDFS_Disc);
  return reference;
}

quelbrin::Disc_File_Name Read_Disc_File_Name(Script_Line& line, quelbrin::Disc_Kind kind,
                                             quelbrin::Name_Use use,
                                             const std::string& description) {
  const std::string word = Read_Argument(line, description, false);
  quelbrin::Parsed_Disc_Name parsed = quelbrin::Parse_Disc_Name(kind, word, use);
  if (parsed.refusal.Refused()) Line_Error(line, parsed.refusal.text);
  return parsed.name;
}

std::string Disc_Phrase(const Catalogue_Entry& disc) {
  return Describe_Kind(disc, false) + disc.Describe(" '%nms'");
}

void Refuse_On_Disc(const Script_Line& line, const Catalogue_Entry& disc,
                    const quelbrin::Disc_Refusal& refusal) {
  Line_Error(line, Disc_Phrase(disc) + ": " + refusal.text);
}

Opened_Disc Open_Disc(const Flash_Card& card, const Catalogue_Entry& disc,
                      quelbrin::Disc_Kind kind) {
  Opened_Disc opened;
  opened.source = card.Open_View(disc.Get_Card_Address(), disc.Get_Data_Length());
  opened.view = std::make_unique<quelbrin::Disc_View>(kind, *opened.source, disc.Get_Data_Length());
  return opened;
}
