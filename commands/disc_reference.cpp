#include "commands/disc_reference.h"

#include "base/messages.h"
#include "card/describe.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"

namespace {

const Keyword_List kDisc_Types = {"DFS DISC", "ADFS DISC"};

// What each of kDisc_Types names, in its order.
struct Disc_Type {
  quelbrin::Disc_Kind kind;
  Object_Kind object;
};
constexpr Disc_Type kDisc_Type_Meanings[] = {
    {quelbrin::Disc_Kind::kDFS, Object_Kind::kDFS_Disc},
    {quelbrin::Disc_Kind::kADFS, Object_Kind::kADFS_Disc},
};

}  // namespace

Disc_Reference Read_Disc_Reference(Script_Line& line) {
  // Expect_Keyword counts the keywords from 1.
  const Disc_Type& type = kDisc_Type_Meanings[Expect_Keyword(line, "disc type", kDisc_Types) - 1];
  return {type.kind, Read_Object_Reference(line, type.object)};
}

quelbrin::Disc_File_Name Read_Disc_File_Name(Script_Line& line, quelbrin::Disc_Kind kind,
                                             quelbrin::Name_Use use,
                                             const std::string& description) {
  const std::string word = Read_Argument(line, description, Argument_Extent::kWord);
  quelbrin::Parsed_Disc_Name parsed = quelbrin::Parse_Disc_Name(kind, word, use);
  if (parsed.refusal.Refused()) Line_Error(line, parsed.refusal.text);
  return parsed.name;
}

std::string Disc_Phrase(const Catalogue_Entry& disc) {
  return Describe_Kind(disc, Kind_Text::kWord) + disc.Describe(" '%nms'");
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
