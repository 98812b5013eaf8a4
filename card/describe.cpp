// Descriptions of entries: the placeholder expansion of Describe and the kind
// phrases of Describe_Kind.
#include "card/describe.h"

#include "support/hex_text.h"

using quelbrin::Hex_Text;

namespace {

constexpr size_t kPlaceholder_Length = 4;

struct Kind_Phrase {
  Object_Kind kind;
  const char* with_article;
  const char* without_article;
};

constexpr Kind_Phrase kKind_Phrases[] = {
    {Object_Kind::kFS, "an FS #%std", "FS"},
    {Object_Kind::kTool, "a tool named '%nms'", "tool"},
    {Object_Kind::kMedium, "a medium named '%nms'", "medium"},
    {Object_Kind::kDFS_Disc, "a DFS disc named '%nms'", "DFS disc"},
    {Object_Kind::kADFS_Disc, "an ADFS disc named '%nms'", "ADFS disc"},
    {Object_Kind::kTELFS_Disc, "a TELFS disc named '%nms'", "TELFS disc"},
    {Object_Kind::kTape, "a tape named '%nms'", "tape"},
    {Object_Kind::kUE, "an UE #%std", "UE"},
    {Object_Kind::kFile, "a file named '%nms'", "file"},
};

}  // namespace

// One pass over the template: the placeholders of one class are distinct
// four-character texts that begin with '%' and hold no other '%', so no two
// occurrences can overlap, and replacing them left to right gives the same
// text as replacing each placeholder in turn, without ever looking into a
// value that was put in.
std::string Catalogue_Entry::Describe(const std::string& template_text) const {
  const uint32_t allocated = Get_Allocated_Size();
  const uint32_t used = Get_Data_Length();
  std::string result;
  size_t i = 0;
  while (i < template_text.size()) {
    std::string_view key = std::string_view(template_text).substr(i, kPlaceholder_Length);
    std::string value;
    bool known = true;
    if (key == "%tyd") {
      value = std::to_string(object_type_);
    } else if (key == "%tyh") {
      value = Hex_Text(object_type_, 2);
    } else if (key == "%std") {
      value = std::to_string(subtype_);
    } else if (key == "%sth") {
      value = Hex_Text(subtype_, 2);
    } else if (key == "%nms") {
      value = name_;
    } else if (key == "%prh") {
      value = Hex_Text(flags_, 2);
    } else if (key == "%cah") {
      value = Hex_Text(card_address_, 8);
    } else if (key == "%abh") {
      value = Hex_Text(allocated, 8);
    } else if (key == "%pbh") {
      value = Hex_Text(used, 8);
    } else if (key == "%vbh") {
      value = Hex_Text(allocated - used, 8);
    } else if (key == "%lah" && Is_File()) {
      value = Hex_Text(load_address_, 4);
    } else if (key == "%eah" && Is_File()) {
      value = Hex_Text(exec_address_, 4);
    } else {
      known = false;
    }
    if (known) {
      result += value;
      i += kPlaceholder_Length;
    } else {
      result += template_text[i];
      ++i;
    }
  }
  return result;
}

std::string Describe_Kind(const Catalogue_Entry& entry, Kind_Text text) {
  const std::optional<Object_Kind> kind = entry.Get_Kind();
  for (const Kind_Phrase& phrase : kKind_Phrases) {
    if (phrase.kind == kind) {
      return text == Kind_Text::kPhrase ? entry.Describe(phrase.with_article)
                                        : phrase.without_article;
    }
  }
  return text == Kind_Text::kPhrase ? "an unknown object" : "unknown object";
}
