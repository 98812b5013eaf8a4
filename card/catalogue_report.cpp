/*
 * Turns a catalogue into three outputs: a raw line listing sent straight to standard output, and a
 * readable table and a JSON document returned as strings. The table collects pointers to the
 * entries, sorts them by group and then by number or natural name, and prints live and deleted
 * entries apart; the JSON document walks the catalogue in its own order. Both take their totals
 * from the same counting pass and ask an optional callback for the contents of live entries. No
 * state is kept between calls, and the catalogue is only read.
 */
#include "card/catalogue_report.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "card/object_area.h"
#include "support/hex_text.h"

using quelbrin::Hex_Text;

// Describe fills in the placeholders for each entry. The extern declaration in the header is what
// makes this constant visible to other sources, since a const at namespace scope is otherwise
// local to its own.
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

// The size is widened before the header is added: an allocated size of 0xFFFFFE00 plus 512 would
// wrap to 0 in 32 bits.
uint64_t Object_Bytes(const Catalogue_Entry& entry) {
  return uint64_t{entry.Get_Allocated_Size()} + kObject_Header_Size;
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
      // One such byte takes four columns, so column widths have to be measured on the result of
      // this function, not on the raw name.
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
      // Byte 0xE9, for example, becomes C3 A9: the top two bits go into the lead byte, the low six
      // into the one that follows.
      text += char(0xC0 | (byte >> 6));
      text += char(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// Entries known by name get an empty text, which the padding turns into a blank column.
std::string Number_Text(const Catalogue_Entry& entry) {
  return Is_Known_By_Number(entry.Get_Object_Type()) ? std::to_string(entry.Get_Subtype()) : "";
}

// Text that is already wide enough comes back whole rather than cut, and the test also keeps the
// unsigned subtraction from going below zero.
std::string Pad_Left(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Pad_Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// "MEDIUM 255", the longest word for an unknown medium kind, also just fits.
constexpr size_t kType_Width = 10;  // "TELFS DISC"
// The number is a subtype byte, so 255 is the widest.
constexpr size_t kNumber_Width = 3;
// Sizes are in bytes, up to 4294967295, with a blank before.
constexpr size_t kBytes_Width = 11;
// Contents lines are indented to the name column.
const std::string kContents_Indent(kType_Width + kNumber_Width + 2, ' ');
// A disc file's addresses and length, in hexadecimal.
constexpr size_t kAddress_Digits = 8;
constexpr size_t kLength_Digits = 6;
// A start sector (--layout): ADFS counts up to 21 bits of sectors.
constexpr size_t kStart_Digits = 6;

// The listing's groups, in listing order: the objects of one kind together,
// then whatever has a type or medium kind that no command knows.
struct Listing_Group {
  Object_Kind kind;
  const char* name;
};
// The position in this array is the group number, which serves as sort rank and as index for the
// name; moving a row moves the group in the table. A plain MEDIUM has no row and so falls among
// the other objects.
constexpr Listing_Group kListing_Groups[] = {
    {Object_Kind::kFS, "FS ROMs"},
    {Object_Kind::kTool, "tools"},
    {Object_Kind::kDFS_Disc, "DFS discs"},
    {Object_Kind::kADFS_Disc, "ADFS discs"},
    {Object_Kind::kTELFS_Disc, "TELFS discs"},
    {Object_Kind::kTape, "tapes"},
    {Object_Kind::kUE, "UE images"},
    {Object_Kind::kFile, "files"},
};
// One past the last row, so it sorts behind every named group. It is not a valid index into the
// array, and Group_Name tests for it.
constexpr size_t kOther_Group = std::size(kListing_Groups);
constexpr char kOther_Group_Name[] = "other objects";

size_t Group_Of(const Catalogue_Entry& entry) {
  const std::optional<Object_Kind> kind = entry.Get_Kind();
  if (!kind) return kOther_Group;
  for (size_t group = 0; group < kOther_Group; ++group) {
    if (kListing_Groups[group].kind == *kind) return group;
  }
  return kOther_Group;  // a medium of kind 0
}

// Listing order: by group; FS ROMs and UE images by number, everything else
// by name in natural order; ties keep catalogue order (the sort is stable).
bool Listing_Less(const Catalogue_Entry* a, const Catalogue_Entry* b) {
  // Groups, then numbers or names, form a consistent strict order, which the sort requires: two
  // entries that match in all of these must give false both ways.
  const size_t group_a = Group_Of(*a);
  const size_t group_b = Group_Of(*b);
  if (group_a != group_b) return group_a < group_b;
  if (Is_Known_By_Number(a->Get_Object_Type()) && a->Get_Object_Type() == b->Get_Object_Type()) {
    return a->Get_Subtype() < b->Get_Subtype();
  }
  return Natural_Name_Less(a->Get_Name(), b->Get_Name());
}

// A tool of 1000 bytes shows Size 1024, Used 1000 and Idle 24. The widths and the two blanks
// before the name must match the heading line in Catalogue_Table, and name_width must be measured
// on printable names.
std::string Table_Row(const Catalogue_Entry& entry, size_t name_width) {
  const uint32_t used = entry.Get_Data_Length();
  return Pad_Right(Type_Word(entry), kType_Width) + Pad_Left(Number_Text(entry), kNumber_Width) +
         "  " + Pad_Right(Printable(entry.Get_Name()), name_width) +
         Pad_Left(std::to_string(entry.Get_Allocated_Size()), kBytes_Width) +
         Pad_Left(std::to_string(used), kBytes_Width) +
         Pad_Left(std::to_string(entry.Get_Allocated_Size() - used), kBytes_Width) + "\n";
}

std::string Contents_Rows(const Disc_Contents& contents) {
  std::string text = kContents_Indent + "title \"" + Printable(contents.title) + "\"\n";
  size_t path_width = 4;  // "File"
  for (const Disc_Contents::File& file : contents.files) {
    // Measured after escaping, as the rows print the path the same way.
    path_width = std::max(path_width, Printable(file.path).size());
  }
  // --layout adds the start sector and the access letters behind.
  const bool layout = !contents.sides.empty();
  // A disc without files gets its title and any side or error lines, but no column headings.
  if (!contents.files.empty()) {
    text += kContents_Indent + "  " + Pad_Right("File", path_width) + "  " +
            Pad_Right("Load", kAddress_Digits) + " " + Pad_Right("Exec", kAddress_Digits) + " " +
            (layout ? "Length Start  Access\n" : "Length\n");
  }
  // Files and placements are matched by index. The bounds test leaves the placement blank for a
  // file that has none, and access letters are added only if there are any, so no trailing blank
  // appears.
  for (size_t i = 0; i < contents.files.size(); ++i) {
    const Disc_Contents::File& file = contents.files[i];
    const std::string placement =
        layout && i < contents.placements.size()
            ? " " + Hex_Text(contents.placements[i].start_sector, kStart_Digits) +
                  (contents.placements[i].access.empty() ? "" : " " + contents.placements[i].access)
            : "";
    text += kContents_Indent + "  " + Pad_Right(Printable(file.path), path_width);
    if (file.directory) {
      text += "  (directory)";
      // Fills the room of the two addresses and the length so that the start sector stays in its
      // column: 8 * 2 + 2 + 6 = 24 characters, less the 11 of "(directory)", leaves 13 blanks.
      if (layout)
        text += std::string(kAddress_Digits * 2 + 2 + kLength_Digits - 11, ' ') + placement;
      text += "\n";
    } else {
      text += "  " + Hex_Text(file.load_address, kAddress_Digits) + " " +
              Hex_Text(file.exec_address, kAddress_Digits) + " " +
              Hex_Text(file.length, kLength_Digits);
      text += placement;
      text += "\n";
    }
  }
  for (const Disc_Contents::Side& side : contents.sides) {
    text += kContents_Indent + "drive " + std::to_string(side.drive) + ": boot option " +
            std::to_string(side.boot_option) + ", " + std::to_string(side.free_sectors) +
            " sectors free, the largest run " + std::to_string(side.largest_free_run) + "\n";
  }
  // Comes last because an error does not suppress the files: whatever could be read is already
  // listed above it.
  if (!contents.error.empty()) text += kContents_Indent + "(" + contents.error + ")\n";
  return text;
}

// The groups' names, for the JSON document.
const char* Group_Name(size_t group) {
  return group < kOther_Group ? kListing_Groups[group].name : kOther_Group_Name;
}

// The entries of `catalogue` that `take` accepts, in listing order.
std::vector<const Catalogue_Entry*> Listing_Order(
    const Flash_Card_Catalogue& catalogue,
    const std::function<bool(const Catalogue_Entry&)>& take) {
  // These are pointers to the entries that For_Each passes, not copies, so the catalogue must stay
  // alive and unchanged while the result is in use.
  std::vector<const Catalogue_Entry*> entries;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    if (take(entry)) entries.push_back(&entry);
  });
  std::stable_sort(entries.begin(), entries.end(), Listing_Less);
  return entries;
}

// A plain range test works for bytes from 0x80 up, where char may be negative, and does not depend
// on the locale.
bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}

// The run of digits from `at` without its leading zeros; `at` moves past it.
std::string_view Digit_Run(std::string_view name, size_t& at) {
  const size_t start = at;
  while (at < name.size() && Is_Digit(name[at])) ++at;
  // The position has passed the whole run, zeros included, before any are dropped. The last digit
  // is kept, so "000" gives "0" and "007" gives "7".
  std::string_view digits = name.substr(start, at - start);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

}  // namespace

// Walks both names at once with separate positions, since equal numbers may be written with
// different numbers of digits. A digit against a letter is compared as two ordinary bytes.
bool Natural_Name_Less(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (Is_Digit(a[i]) && Is_Digit(b[j])) {
      const std::string_view number_a = Digit_Run(a, i);
      const std::string_view number_b = Digit_Run(b, j);
      // Without leading zeros the longer run is the larger number, and runs of equal length
      // compare digit by digit. So DISC2 comes before DISC10 (one digit against two), and no run
      // is too long, as nothing is converted to an integer.
      if (number_a.size() != number_b.size()) return number_a.size() < number_b.size();
      if (number_a != number_b) return number_a < number_b;
      // Both positions already stand behind their runs, so the byte comparison below must be
      // skipped.
      continue;
    }
    const uint8_t byte_a = Fold_Name_Byte(a[i++]);
    const uint8_t byte_b = Fold_Name_Byte(b[j++]);
    if (byte_a != byte_b) return byte_a < byte_b;
  }
  // One name ran out first and is the beginning of the other as far as compared; the shorter comes
  // first, as DISC before DISC2. If both ended together, the fallback below decides.
  if (i < a.size() || j < b.size()) return j < b.size();
  // Equal but for leading zeros ("DISC02", "DISC2"): the catalogue's order.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return Fold_Name_Byte(x) < Fold_Name_Byte(y);
  });
}

std::string Type_Word(const Catalogue_Entry& entry) {
  // A medium of subtype 0 has a kind and leaves here as MEDIUM; the numbered form below is for
  // media of unknown kind.
  if (const std::optional<Object_Kind> kind = entry.Get_Kind()) return Keyword_Of(*kind).keyword;
  if (entry.Get_Object_Type() == kType_Medium) {
    return "MEDIUM " + std::to_string(entry.Get_Subtype());
  }
  return "type " + std::to_string(entry.Get_Object_Type());
}

// 0 stays 0, 1 and 1024 give 1, and 1025 gives 2.
uint64_t Kilobytes_Up(uint64_t bytes) {
  return (bytes + 1023) / 1024;
}

Catalogue_Figures Count_Catalogue(const Flash_Card_Catalogue& catalogue) {
  Catalogue_Figures figures;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    ++figures.entries;
    // Vacant is wider than the deleted flag: a record of type 0 is counted here too, so live and
    // deleted together make up all entries.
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
  // Tested before subtracting because the values are unsigned: a free pointer at or below the end
  // of the catalogue means no room, not a huge number.
  figures.free_bytes = free_pointer > catalogue_end ? free_pointer - catalogue_end : 0;
  figures.area_bytes = catalogue.Get_Objects_End();
  return figures;
}

std::string Catalogue_Table(const Flash_Card_Catalogue& catalogue,
                            const Contents_Reader& contents) {
  // Starts at the width of the heading "Name". Deleted entries are measured as well, so both parts
  // of the table share the same columns.
  size_t name_width = 4;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    name_width = std::max(name_width, Printable(entry.Get_Name()).size());
  });
  // The rows of `entries`, a blank line between groups.
  const auto rows = [&](const std::vector<const Catalogue_Entry*>& entries, bool with_contents) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
      // Compares neighbours only, which works because the entries arrive sorted by group.
      if (i > 0 && Group_Of(*entries[i]) != Group_Of(*entries[i - 1])) text += "\n";
      text += Table_Row(*entries[i], name_width);
      // The reader may be an empty function, and calling one throws, so it is tested before use.
      if (!with_contents || !contents) continue;
      if (const std::optional<Disc_Contents> disc = contents(*entries[i])) {
        text += Contents_Rows(*disc);
      }
    }
    return text;
  };
  std::string text = "\n";
  text += Pad_Right("Type", kType_Width) + Pad_Left("No", kNumber_Width) + "  " +
          Pad_Right("Name", name_width) + Pad_Left("Size", kBytes_Width) +
          Pad_Left("Used", kBytes_Width) + Pad_Left("Idle", kBytes_Width) + "\n";
  // Live entries may be followed by their disc contents; the deleted ones below are listed
  // without, so the reader is not called for them.
  text +=
      rows(Listing_Order(catalogue, [](const Catalogue_Entry& e) { return !e.Is_Vacant(); }), true);
  const std::vector<const Catalogue_Entry*> deleted =
      Listing_Order(catalogue, [](const Catalogue_Entry& e) { return e.Is_Vacant(); });
  if (!deleted.empty()) {
    text += "\nDeleted (their room is not free until RECLAIM moves the live objects over it):\n" +
            rows(deleted, false);
  }

  const Catalogue_Figures figures = Count_Catalogue(catalogue);
  text += "\n";
  text += std::to_string(figures.entries) + (figures.entries == 1 ? " entry: " : " entries: ") +
          std::to_string(figures.live) + " live, " + std::to_string(figures.deleted) + " deleted\n";
  // Used and deleted are rounded up, free and total down, so free room is not overstated and the K
  // figures need not add up. A tool of 1000 bytes takes 1024 plus a 512-byte header, 1536 bytes,
  // and counts as 2K if it is alone.
  text += "Space: " + std::to_string(Kilobytes_Up(figures.used_bytes)) + "K used, " +
          std::to_string(Kilobytes_Up(figures.deleted_bytes)) + "K deleted, " +
          std::to_string(figures.free_bytes / 1024) + "K free of " +
          std::to_string(figures.area_bytes / 1024) + "K\n";
  return text;
}

std::string Catalogue_Json(const Flash_Card_Catalogue& catalogue, const Contents_Reader& contents) {
  using nlohmann::ordered_json;
  // The ordered variant writes keys in the order in which they are added, so the order of the
  // assignments below is the order in the output.
  ordered_json entries = ordered_json::array();
  // Counts from 0 over every entry, deleted ones included, so it gives the entry's place in the
  // catalogue and not in the table.
  uint32_t position = 0;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    ordered_json item;
    item["position"] = position++;
    item["type"] = Type_Word(entry);
    item["group"] = Group_Name(Group_Of(entry));
    item["object_type"] = entry.Get_Object_Type();
    item["subtype"] = entry.Get_Subtype();
    // Repeats the subtype under a clearer key, and is left out where the subtype is no number a
    // user would type.
    if (Is_Known_By_Number(entry.Get_Object_Type())) item["number"] = entry.Get_Subtype();
    // The library's dump throws on strings that are not valid UTF-8, so a raw name with bytes from
    // 0x80 up must be converted first.
    item["name"] = Latin1_To_Utf8(entry.Get_Name());
    // True for a record of type 0 as well, even when bit 0 of its flags is clear; the flags below
    // show the stored byte.
    item["deleted"] = entry.Is_Vacant();
    item["flags"] = entry.Get_Flags();
    item["card_address"] = entry.Get_Card_Address();
    item["size"] = entry.Get_Size();
    item["allocated"] = entry.Get_Allocated_Size();
    item["used"] = entry.Get_Data_Length();
    item["idle"] = entry.Get_Allocated_Size() - entry.Get_Data_Length();
    if (entry.Is_File()) {
      item["load_address"] = entry.Get_Load_Address();
      item["exec_address"] = entry.Get_Exec_Address();
    }
    std::optional<Disc_Contents> disc;
    // Vacant entries are not passed to the reader, in line with the table. Without contents the
    // entry has no "contents" key at all, rather than an empty one.
    if (contents && !entry.Is_Vacant()) disc = contents(entry);
    if (disc) {
      ordered_json files = ordered_json::array();
      for (size_t i = 0; i < disc->files.size(); ++i) {
        const Disc_Contents::File& file = disc->files[i];
        ordered_json one;
        one["path"] = Latin1_To_Utf8(file.path);
        one["directory"] = file.directory;
        one["load_address"] = file.load_address;
        one["exec_address"] = file.exec_address;
        one["length"] = file.length;
        // The two placement keys appear only for files that have a placement, so they are absent
        // when no layout was asked for.
        if (i < disc->placements.size()) {
          one["start_sector"] = disc->placements[i].start_sector;
          one["access"] = disc->placements[i].access;
        }
        files.push_back(one);
      }
      ordered_json inside;
      inside["title"] = Latin1_To_Utf8(disc->title);
      inside["files"] = files;
      if (!disc->sides.empty()) {
        ordered_json sides = ordered_json::array();
        for (const Disc_Contents::Side& side : disc->sides) {
          // A braced list made up of pairs that start with a string becomes a JSON object, so this
          // appends one object for each side; the totals below are built the same way.
          sides.push_back({{"drive", side.drive},
                           {"boot_option", side.boot_option},
                           {"free_sectors", side.free_sectors},
                           {"largest_free_run", side.largest_free_run}});
        }
        inside["sides"] = sides;
      }
      // Stands beside the files and does not replace them, so a reader of the document should look
      // for this key before taking the list as complete.
      if (!disc->error.empty()) inside["error"] = disc->error;
      item["contents"] = inside;
    }
    entries.push_back(item);
  });
  // The same count as in the table's footer, but given in exact bytes instead of rounded K.
  const Catalogue_Figures figures = Count_Catalogue(catalogue);
  ordered_json document;
  document["entries"] = entries;
  document["totals"] = {{"entries", figures.entries},
                        {"live", figures.live},
                        {"deleted", figures.deleted},
                        {"used_bytes", figures.used_bytes},
                        {"deleted_bytes", figures.deleted_bytes},
                        {"free_bytes", figures.free_bytes},
                        {"area_bytes", figures.area_bytes}};
  return document.dump(2) + "\n";
}
