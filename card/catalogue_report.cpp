#include "card/catalogue_report.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "card/object_area.h"
#include "support/hex_text.h"

using quelbrin::Hex_Text;

const char kListing_Template[] = "%tyh %sth %prh %cah + %abh (%pbh used + %vbh idle) %nms";

// The lines go out in one flush at the end: a card of 20,000 entries would
// otherwise cost 20,000 writes.
void List_Catalogue(const Flash_Card_Catalogue& catalogue) {
  std::cout << "\nCatalogue listing :\n\n";
  catalogue.For_Each(
      [](const Catalogue_Entry& entry) { std::cout << entry.Describe(kListing_Template) << '\n'; });
  if (catalogue.Get_Entry_Count() == 0) std::cout << "<no entries>\n";
  std::cout.flush();
}

namespace {

uint64_t Object_Bytes(const Catalogue_Entry& entry) {
  return uint64_t{entry.Get_Allocated_Size()} + kObject_Header_Size;
}

uint64_t Kilobytes_Up(uint64_t bytes) {
  return (bytes + 1023) / 1024;
}

// A name as the table prints it: printable ASCII as it is, every other byte
// as \xNN, so that control bytes cannot upset the terminal.
std::string Printable(const std::string& name) {
  std::string text;
  for (char c : name) {
    const uint8_t byte = uint8_t(c);
    if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      text += "\\x" + Hex_Text(byte, 2);
    }
  }
  return text;
}

// Each byte as the Unicode character of the same number, in UTF-8.
std::string Latin1_To_Utf8(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    const uint8_t byte = uint8_t(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += char(0xC0 | (byte >> 6));
      text += char(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string Number_Text(const Catalogue_Entry& entry) {
  return Is_Known_By_Number(entry.Get_Object_Type()) ? std::to_string(entry.Get_Subtype()) : "";
}

std::string Pad_Left(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Pad_Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

constexpr size_t kType_Width = 10;  // "TELFS DISC"
constexpr size_t kNumber_Width = 3;
constexpr size_t kSize_Width = 8;
constexpr size_t kBytes_Width = 10;
// Contents lines are indented to the name column.
const std::string kContents_Indent(kType_Width + kNumber_Width + 2, ' ');

std::string Table_Row(const Catalogue_Entry& entry, size_t name_width) {
  const uint32_t used = entry.Get_Data_Length();
  return Pad_Right(Type_Word(entry), kType_Width) + Pad_Left(Number_Text(entry), kNumber_Width) +
         "  " + Pad_Right(Printable(entry.Get_Name()), name_width) +
         Pad_Left(std::to_string(Kilobytes_Up(entry.Get_Allocated_Size())), kSize_Width) +
         Pad_Left(std::to_string(used), kBytes_Width) +
         Pad_Left(std::to_string(entry.Get_Allocated_Size() - used), kBytes_Width) + "\n";
}

std::string Contents_Rows(const Disc_Contents& contents) {
  std::string text = kContents_Indent + "title \"" + Printable(contents.title) + "\"\n";
  size_t path_width = 0;
  for (const Disc_Contents::File& file : contents.files) {
    path_width = std::max(path_width, Printable(file.path).size());
  }
  for (const Disc_Contents::File& file : contents.files) {
    text += kContents_Indent + "  " + Pad_Right(Printable(file.path), path_width);
    if (file.directory) {
      text += "  (directory)\n";
    } else {
      text += "  " + Hex_Text(file.load_address, 8) + " " + Hex_Text(file.exec_address, 8) + " " +
              Hex_Text(file.length, 6) + "\n";
    }
  }
  if (!contents.error.empty()) text += kContents_Indent + "(" + contents.error + ")\n";
  return text;
}

}  // namespace

std::string Type_Word(const Catalogue_Entry& entry) {
  Object_Kind kind;
  if (Find_Object_Kind(entry.Get_Type_Code(), &kind)) {
    for (const Object_Type_Keyword& keyword : kObject_Type_Keywords) {
      if (keyword.kind == kind) return keyword.keyword;
    }
  }
  if (entry.Get_Object_Type() == kType_Medium) {
    return "MEDIUM " + std::to_string(entry.Get_Subtype());
  }
  return "type " + std::to_string(entry.Get_Object_Type());
}

Catalogue_Figures Count_Catalogue(const Flash_Card_Catalogue& catalogue) {
  Catalogue_Figures figures;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    ++figures.entries;
    if (entry.Is_Vacant()) {
      ++figures.deleted;
      figures.deleted_bytes += Object_Bytes(entry);
    } else {
      ++figures.live;
      figures.used_bytes += Object_Bytes(entry);
    }
  });
  const uint64_t free_pointer = catalogue.Get_Free_Pointer();
  const uint64_t catalogue_end = catalogue.Get_Catalogue_End();
  figures.free_bytes = free_pointer > catalogue_end ? free_pointer - catalogue_end : 0;
  return figures;
}

std::string Catalogue_Table(const Flash_Card_Catalogue& catalogue,
                            const Contents_Reader& contents) {
  size_t name_width = 4;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    name_width = std::max(name_width, Printable(entry.Get_Name()).size());
  });
  std::string text = "\n";
  text += Pad_Right("Type", kType_Width) + Pad_Left("No", kNumber_Width) + "  " +
          Pad_Right("Name", name_width) + Pad_Left("Size K", kSize_Width) +
          Pad_Left("Used", kBytes_Width) + Pad_Left("Idle", kBytes_Width) + "\n";
  std::string deleted;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    if (entry.Is_Vacant()) {
      deleted += Table_Row(entry, name_width);
      return;
    }
    text += Table_Row(entry, name_width);
    if (contents) {
      if (const std::optional<Disc_Contents> disc = contents(entry)) text += Contents_Rows(*disc);
    }
  });
  if (!deleted.empty())
    text += "\nDeleted (their room is not free until the card is rebuilt):\n" + deleted;

  const Catalogue_Figures figures = Count_Catalogue(catalogue);
  text += "\n";
  text += std::to_string(figures.entries) + (figures.entries == 1 ? " entry: " : " entries: ") +
          std::to_string(figures.live) + " live, " + std::to_string(figures.deleted) + " deleted\n";
  text += "Space: " + std::to_string(Kilobytes_Up(figures.used_bytes)) + "K used, " +
          std::to_string(Kilobytes_Up(figures.deleted_bytes)) + "K deleted, " +
          std::to_string(figures.free_bytes / 1024) + "K free\n";
  return text;
}

std::string Catalogue_Json(const Flash_Card_Catalogue& catalogue, const Contents_Reader& contents) {
  using nlohmann::ordered_json;
  ordered_json entries = ordered_json::array();
  uint32_t position = 0;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    ordered_json item;
    item["position"] = position++;
    item["type"] = Type_Word(entry);
    item["object_type"] = entry.Get_Object_Type();
    item["subtype"] = entry.Get_Subtype();
    if (Is_Known_By_Number(entry.Get_Object_Type())) item["number"] = entry.Get_Subtype();
    item["name"] = Latin1_To_Utf8(entry.Get_Name());
    item["deleted"] = entry.Is_Vacant();
    item["flags"] = entry.Get_Flags();
    item["card_address"] = entry.Get_Card_Address();
    item["size"] = entry.Get_Size();
    item["allocated"] = entry.Get_Allocated_Size();
    item["used"] = entry.Get_Data_Length();
    item["idle"] = entry.Get_Allocated_Size() - entry.Get_Data_Length();
    if (entry.Get_Object_Type() == kType_File) {
      const auto& file = static_cast<const Catalogue_Entry_File&>(entry);
      item["load_address"] = file.Get_Load_Address();
      item["exec_address"] = file.Get_Exec_Address();
    }
    std::optional<Disc_Contents> disc;
    if (contents && !entry.Is_Vacant()) disc = contents(entry);
    if (disc) {
      ordered_json files = ordered_json::array();
      for (const Disc_Contents::File& file : disc->files) {
        ordered_json one;
        one["path"] = Latin1_To_Utf8(file.path);
        one["directory"] = file.directory;
        one["load_address"] = file.load_address;
        one["exec_address"] = file.exec_address;
        one["length"] = file.length;
        files.push_back(one);
      }
      ordered_json inside;
      inside["title"] = Latin1_To_Utf8(disc->title);
      inside["files"] = files;
      if (!disc->error.empty()) inside["error"] = disc->error;
      item["contents"] = inside;
    }
    entries.push_back(item);
  });
  const Catalogue_Figures figures = Count_Catalogue(catalogue);
  ordered_json document;
  document["entries"] = entries;
  document["totals"] = {{"entries", figures.entries},
                        {"live", figures.live},
                        {"deleted", figures.deleted},
                        {"used_bytes", figures.used_bytes},
                        {"deleted_bytes", figures.deleted_bytes},
                        {"free_bytes", figures.free_bytes}};
  return document.dump(2) + "\n";
}
