/*
 * Forms the script line that restores one catalogue entry: an ADD command ending in the name of
 * the entry's data file, or a "#" line saying why there is none. Backup_Script_Line first has
 * Check_Script_Form test the name or number, then lets the entry fill in the template of its kind.
 */
#include "commands/backup_script.h"

#include <cstdio>
#include <optional>

#include "commands/tokenizer.h"

namespace {

struct Script_Form {
  Object_Kind kind;
  const char* line_template;  // for Catalogue_Entry::Describe
};

// Each template ends in a blank because the data file's name is appended directly.
constexpr Script_Form kScript_Forms[] = {
    {Object_Kind::kFS, "ADD FS %std "},
    {Object_Kind::kTool, "ADD TOOL %nms "},
    {Object_Kind::kDFS_Disc, "ADD DFS DISC N %nms "},
    {Object_Kind::kADFS_Disc, "ADD ADFS DISC N %nms "},
    {Object_Kind::kTELFS_Disc, "ADD TELFS DISC %nms "},
    {Object_Kind::kTape, "ADD TAPE %nms "},
    {Object_Kind::kUE, "ADD UE %std "},
    {Object_Kind::kFile, "ADD FILE %nms %lah %eah "},
};

}  // namespace

// Padded with zeros, so position 12 gives "00000012".
std::string Backup_Data_Name(uint32_t position) {
  char text[16];
  std::snprintf(text, sizeof text, "%08u", static_cast<unsigned>(position));
  return text;
}

// The length comes from Backup_Data_Name itself, so the two cannot drift apart: "00000012" passes,
// "12" does not.
bool Is_Backup_Data_Name(std::string_view name) {
  return name.size() == Backup_Data_Name(0).size() &&
         name.find_first_not_of("0123456789") == std::string_view::npos;
}

Script_Fault Check_Script_Form(const Catalogue_Entry& entry, Object_Kind kind) {
  switch (kind) {
    case Object_Kind::kFS:
      // ADD FS takes the name from the ROM table; only the number is written.
      return entry.Get_Subtype() == 0 ? Script_Fault::kFS_Number : Script_Fault::kNone;
    case Object_Kind::kUE:
      return Script_Fault::kNone;
    case Object_Kind::kFile:
      if (entry.Get_Name() == "-") return Script_Fault::kName;
      return Find_Name_Fault(entry.Get_Name(), kFile_Name_Length) == Name_Fault::kNone
                 ? Script_Fault::kNone
                 : Script_Fault::kName;
    // Kinds without a template are also checked here; with a good name they pass, and
    // Backup_Script_Line then finds no form for them.
    default:
      return Find_Name_Fault(entry.Get_Name(), kEntry_Name_Length) == Name_Fault::kNone
                 ? Script_Fault::kNone
                 : Script_Fault::kName;
  }
}

std::string Backup_Script_Line(const Catalogue_Entry& entry, Object_Kind kind,
                               const std::string& data_name) {
  switch (Check_Script_Form(entry, kind)) {
    case Script_Fault::kName:
      return "# entry " + data_name + ": name cannot be written as a script line";
    case Script_Fault::kFS_Number:
      return "# entry " + data_name + ": FS number 0 cannot be written as a script line";
    case Script_Fault::kNone:
      break;
  }
  // The kind passed in picks the template, not one asked of the entry.
  for (const Script_Form& form : kScript_Forms) {
    if (form.kind == kind) return entry.Describe(form.line_template) + data_name;
  }
  return "# entry " + data_name + ": object of no kind ADD can restore";
}
