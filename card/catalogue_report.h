// The catalogue as people and programs read it: the three listings a run can
// print at its end.
//
//   -l       the entry records as stored, in hexadecimal, in vector order
//   --list   the readable table
//   --json   the JSON document
//
// The -l listing is a title, then one line per entry, or "<no entries>":
//
//   03 01 00 001ffa00 + 00032000 (00032000 used + 00000000 idle) GAMES
//
// type, subtype, flags, card address, allocated size, data length, idle
// bytes and name.
//
// The table and the JSON document show what a user types: the object type as
// its script keyword, FS and UE numbers in decimal, live entries first and
// deleted ones apart, and a footer with the space figures. With --contents
// every DFS and ADFS disc object is followed by its title and, under column
// headings, its files, which the caller reads through the disc library and
// hands in as Disc_Contents (the card store itself knows nothing of discs).
//
// The table is in listing order, for people looking for an object: grouped
// by kind (FS ROMs, tools, DFS, ADFS and TELFS discs, tapes, UE images,
// files, then objects of a type no command knows), a blank line between
// groups; FS ROMs and UE images by number, the others by name in natural
// order (Natural_Name_Less). Its size columns are all in bytes; the footer
// gives K. The JSON document keeps catalogue order and names each entry's
// group.
//
// Space figures count whole objects as they lie on the card: each object's
// room (its size rounded up to 512) and its 512-byte object header.
//
//   used     the objects of live entries
//   deleted  the objects of deleted entries (and of vacant type-0 records),
//            which stay on the card until it is rebuilt
//   free     from the end of the catalogue to the lowest object header
//   area     from card address 0 (the global header) to the top of the
//            highest object: all the room the area has
//
// JSON names: a name on the card is a run of bytes, not text. In the JSON
// document each byte becomes the Unicode character of the same number (bytes
// 0x80 to 0xFF read as Latin-1), so every name survives the round trip and
// control bytes appear as \u00XX escapes.
#ifndef CARD_CATALOGUE_REPORT_H_
#define CARD_CATALOGUE_REPORT_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/catalogue.h"

// The template of one line of the -l listing.
extern const char kListing_Template[];

// Prints the -l listing to standard output.
void List_Catalogue(const Flash_Card_Catalogue& catalogue);

// What --contents shows of one disc object.
struct Disc_Contents {
  struct File {
    std::string path;  // "$.ELITE" (DFS: directory and name; ADFS: the path from $)
    uint32_t load_address = 0;
    uint32_t exec_address = 0;
    uint32_t length = 0;
    bool directory = false;  // ADFS directories are listed as well as files
  };
  // With --layout: where a file lies and its access letters.
  struct Placement {
    uint32_t start_sector = 0;
    std::string access;
  };
  // With --layout, each side's boot option and free space, in sectors.
  struct Side {
    uint32_t drive = 0;
    uint32_t boot_option = 0;
    uint32_t free_sectors = 0;
    uint32_t largest_free_run = 0;
  };
  std::string title;
  std::vector<File> files;
  // Set when the disc cannot be read soundly; files then holds what could be read.
  std::string error;
  // Both empty without --layout; else a placement for each file, in order,
  // and a side for each drive.
  std::vector<Placement> placements;
  std::vector<Side> sides;
};

// Returns the contents of a disc entry, or nothing for an entry that is no
// disc (or when contents were not asked for).
using Contents_Reader = std::function<std::optional<Disc_Contents>(const Catalogue_Entry&)>;

// The figures of the footer.
struct Catalogue_Figures {
  uint32_t entries = 0;
  uint32_t live = 0;
  uint32_t deleted = 0;
  uint64_t used_bytes = 0;
  uint64_t deleted_bytes = 0;
  uint64_t free_bytes = 0;
  uint64_t area_bytes = 0;
};
Catalogue_Figures Count_Catalogue(const Flash_Card_Catalogue& catalogue);
// Bytes as whole K, rounded up, as the footer gives them.
uint64_t Kilobytes_Up(uint64_t bytes);

// Names in natural order: A-Z taken as a-z as the catalogue compares names,
// and a run of digits compared by its value, so DISC2 comes before DISC10.
// Names that differ only in leading zeros ("DISC02", "DISC2") fall back to
// the catalogue's comparison.
bool Natural_Name_Less(std::string_view a, std::string_view b);

// The object type as the script names it ("DFS DISC", "FS"), or "type 7" /
// "MEDIUM 9" for types no command knows.
std::string Type_Word(const Catalogue_Entry& entry);

// The readable table, ending with a newline.
std::string Catalogue_Table(const Flash_Card_Catalogue& catalogue, const Contents_Reader& contents);

// The JSON document, pretty-printed, ending with a newline.
std::string Catalogue_Json(const Flash_Card_Catalogue& catalogue, const Contents_Reader& contents);

#endif  // CARD_CATALOGUE_REPORT_H_
