#include "commands/object_reference.h"

#include "base/messages.h"
#include "card/describe.h"
#include "commands/tokenizer.h"

Catalogue_Entry Read_Object_Reference(Script_Line& line, Object_Kind kind) {
  switch (kind) {
    case Object_Kind::kFS:
      return New_Entry(kind, Read_Byte_Number(line, "FS number"), "", 0);
    case Object_Kind::kUE:
      return New_Entry(kind, Read_Byte_Number(line, "UE number"), "", 0);
    case Object_Kind::kFile:
      return New_Entry(kind, 0, Read_Object_Name(line, kFile_Name_Length), 0);
    default:
      return New_Entry(kind, 0, Read_Object_Name(line, kEntry_Name_Length), 0);
  }
}

namespace {

// A live object of another type or medium kind that has the name the
// template asks for, to point a user who typed the wrong type at it; null
// when there is none (and for FS and UE, which are known by number).
const Catalogue_Entry* Other_Kind_Named(const Flash_Card_Catalogue& catalogue,
                                        const Catalogue_Entry& search_template) {
  if (Is_Known_By_Number(search_template.Get_Object_Type())) return nullptr;
  for (const Object_Kind kind : {Object_Kind::kTool, Object_Kind::kMedium, Object_Kind::kFile}) {
    const Catalogue_Entry probe = New_Entry(kind, 0, search_template.Get_Name(), 0);
    for (const Catalogue_Entry* entry : catalogue.Find_Live(probe)) {
      if (Same_Object_Name(entry->Get_Name(), search_template.Get_Name())) return entry;
    }
  }
  return nullptr;
}

}  // namespace

Catalogue_Entry& Find_Entry(const Flash_Card_Catalogue& catalogue,
                            const Catalogue_Entry& search_template, const Script_Line& line) {
  for (Catalogue_Entry* entry : catalogue.Find_Live(search_template)) {
    if (Refers_To(search_template, *entry)) return *entry;
  }
  const std::string text = Describe_Kind(search_template, Kind_Text::kPhrase) + " does not exist";
  if (const Catalogue_Entry* other = Other_Kind_Named(catalogue, search_template)) {
    Line_Error(line, text, "there is " + Describe_Kind(*other, Kind_Text::kPhrase));
  }
  Line_Error(line, text);
}

Catalogue_Entry* Name_Holder(const Flash_Card_Catalogue& catalogue, const Catalogue_Entry& entry) {
  for (Catalogue_Entry* holder : catalogue.Find_Live(entry)) {
    if (Takes_Name(*holder, entry)) return holder;
  }
  return nullptr;
}

void Refuse_Taken_Name(const Catalogue_Entry& holder, const Catalogue_Entry& entry,
                       const Script_Line& line, const std::string& same_kind_hint) {
  const std::string text = Describe_Kind(entry, Kind_Text::kPhrase) + " already exists";
  // Media of every kind share one name space: say which kind holds it.
  if (holder.Get_Kind() != entry.Get_Kind()) {
    Line_Error(line, text, "the name is taken by " + Describe_Kind(holder, Kind_Text::kPhrase));
  }
  if (!same_kind_hint.empty()) Line_Error(line, text, same_kind_hint);
  Line_Error(line, text);
}

void Check_Name_Free(const Flash_Card_Catalogue& catalogue, const Catalogue_Entry& entry,
                     const Script_Line& line) {
  if (const Catalogue_Entry* holder = Name_Holder(catalogue, entry)) {
    Refuse_Taken_Name(*holder, entry, line, "");
  }
}
