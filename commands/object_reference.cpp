#include "commands/object_reference.h"

#include "base/messages.h"
#include "card/describe.h"
#include "commands/tokenizer.h"

std::unique_ptr<Catalogue_Entry> Read_Object_Reference(Script_Line& line, Object_Kind kind) {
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

bool Same_Object_Name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold_Name_Byte(a[i]) != Fold_Name_Byte(b[i])) return false;
  }
  return true;
}

bool Refers_To(const Catalogue_Entry& search_template, const Catalogue_Entry& entry) {
  if (entry.Is_Vacant() || entry.Get_Object_Type() != search_template.Get_Object_Type()) {
    return false;
  }
  if (Is_Known_By_Number(entry.Get_Object_Type())) {
    return entry.Get_Subtype() == search_template.Get_Subtype();
  }
  return Same_Object_Name(entry.Get_Name(), search_template.Get_Name()) &&
         (search_template.Get_Subtype() == 0 ||
          search_template.Get_Subtype() == entry.Get_Subtype());
}

bool Takes_Name(const Catalogue_Entry& holder, const Catalogue_Entry& entry) {
  if (holder.Is_Vacant() || holder.Get_Object_Type() != entry.Get_Object_Type()) return false;
  if (Is_Known_By_Number(holder.Get_Object_Type())) {
    return holder.Get_Subtype() == entry.Get_Subtype();
  }
  return Same_Object_Name(holder.Get_Name(), entry.Get_Name());
}

Catalogue_Entry& Find_Entry(const Flash_Card_Catalogue& catalogue,
                            const Catalogue_Entry& search_template, const Script_Line& line) {
  for (Catalogue_Entry* entry : catalogue.Find_Live(search_template)) {
    if (Refers_To(search_template, *entry)) return *entry;
  }
  Line_Error(line, Describe_Kind(search_template, true) + " does not exist");
}

void Check_Name_Free(const Flash_Card_Catalogue& catalogue, const Catalogue_Entry& entry,
                     const Script_Line& line) {
  for (const Catalogue_Entry* holder : catalogue.Find_Live(entry)) {
    if (Takes_Name(*holder, entry))
      Line_Error(line, Describe_Kind(entry, true) + " already exists");
  }
}
