// The rules a sound card's header and catalogue keep, stated once with the
// words for each problem: loading a catalogue (card/catalogue.h) refuses the
// first problem with its message and hint, --check (card/card_check.h) finds
// every one and words it as a finding, and the rescue (card/rescue.h) asks
// here whether a catalogue loads.
//
// The catalogue lies at card address 512, right behind the global header;
// each object has a 512-byte object header in front of its room.
//
// First the header's two values, before a record is read, so that a damaged
// header can never make Varnok read gigabytes or wrap around 32 bits: the
// catalogue of `entry count` records must end at or below the free pointer;
// every entry has an object with a header of its own above the free pointer,
// so the count is bounded by the room up there too; and the lowest object
// header, at the free pointer, must lie on the device. A header of no entries
// keeps only the first: its free pointer lies at or above the catalogue's
// address (a formatted card's is the top of the area).
//
// A header of no entries has lost its count, rather than had it discarded,
// when the catalogue's first sector still holds the record of an object at
// or above the free pointer whose object header is on the card and agrees
// with it: a formatted card's free pointer is the area's top, and -f leaves
// its free pointer above the old objects, so neither has an object there.
// Loading cannot see this (it reads no record of an empty catalogue); the
// check reports it, and the rescue finds the objects again.
//
// Then the records' objects. Every entry, deleted and vacant ones included,
// owns an object: its header sector just below its card address and its room
// (the size rounded up to a whole sector) above. On a sound card the objects
// lie above the catalogue, inside the 32-bit area and on the device, no two
// share a byte, and the lowest object header lies exactly at the free
// pointer. These are found entry by entry in catalogue order (below the
// catalogue, beyond the area, off the device, cut off by the device's end),
// then the overlaps in address order, then the free pointer.
//
// An object cut off by the device's end does not stop loading (an image cut
// short loads, and fails where its missing sectors are read); every other
// problem does. Everything is counted in 64 bits: no card address or size
// near 4 GiB wraps into something that looks sound.
//
// Each problem has two wordings, side by side in the .cpp: the refusal of a
// run that stops ("Flash card catalogue entries 1 and 2 overlap on the
// card"), and the check's finding, which names the entries and the numbers
// ("entries 1 (a tool named 'B' at 0000fa00) and 2 (a tool named 'C' at
// 0000f600) overlap").
#ifndef CARD_CATALOGUE_RULES_H_
#define CARD_CATALOGUE_RULES_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/flash_card.h"

constexpr uint32_t kCatalogue_Address = 512;
// The records of the catalogue's first sector, which outlive a lost count.
constexpr uint32_t kRecords_Per_Sector = kCard_Sector_Size / kEntry_Record_Size;
// Bytes of an object header, in front of every object's data.
constexpr uint32_t kObject_Header_Size = 512;

// The room a new object of the given size needs: its allocated size plus its
// object header, counted in 64 bits.
uint64_t Object_Room(uint32_t size);

enum class Catalogue_Problem_Kind {
  // The header's values:
  kPast_Free_Pointer,      // the catalogue's records reach beyond the free pointer
  kNo_Room_For_Headers,    // the entries' object headers cannot all lie above it
  kFree_Pointer_Off_Card,  // the free pointer lies beyond the device's end
  // The records' objects:
  kBelow_Catalogue,      // the object header lies below the catalogue's end
  kBeyond_Area,          // the room reaches past the 4 GiB of the area
  kOff_Card,             // the object header lies beyond the end of the device
  kCut_Off,              // the room reaches beyond the end of the device
  kOverlap,              // shares bytes with the object of entry `other`
  kNot_At_Free_Pointer,  // the lowest object header is not at the free pointer
  // A header of no entries (loading never meets it: it reads no record then):
  kCount_Lost,  // the record of entry `entry` and its object header are still there
};

struct Catalogue_Problem {
  Catalogue_Problem_Kind kind;
  uint32_t entry = 0;  // the entry's position in the catalogue
  uint32_t other = 0;  // for an overlap: the entry whose object it meets
  // Where the lowest object header lies, when it is not at the free pointer.
  uint64_t lowest = 0;
};

// What the header says, and the device's bytes from the area's start when
// known.
struct Header_Values {
  uint32_t entry_count = 0;
  uint32_t free_pointer = 0;
  std::optional<uint64_t> card_length;
};

// The problems of the header's values alone.
std::vector<Catalogue_Problem> Header_Value_Problems(const Header_Values& header);

// The records that fit between the catalogue's address and `limit` (a free
// pointer, the device's end); 0 when the limit lies below the catalogue.
uint64_t Records_Below(uint64_t limit);
// The records of the header's catalogue that can be read: its count, bounded
// by the free pointer and by the device's end, so that a damaged count reads
// no more than the card holds.
uint64_t Readable_Records(const Header_Values& header);

// The empty-header rule, for a header of no entries: the lost count shown by
// the first record of `first_sector` (the records read from the catalogue's
// first sector) whose object lies at or above the free pointer and for which
// `has_object_header` says the card holds that object's header, agreeing
// with the record. It is asked only of those records, in order, until one
// answers yes.
std::optional<Catalogue_Problem> Lost_Count_Problem(
    const Header_Values& header, const std::vector<Catalogue_Entry>& first_sector,
    const std::function<bool(const Catalogue_Entry&)>& has_object_header);

struct Catalogue_Validation {
  std::vector<Catalogue_Problem> problems;
  // The lowest object header and the bytes from there to the end of the
  // highest room; both 0 for no entries.
  uint64_t objects_start = 0;
  uint64_t objects_size = 0;
};

// Every problem of the header's values and of the objects of `entries`: the
// records read from the catalogue's address, which may be fewer than the
// header counts where the rest could not be read.
Catalogue_Validation Validate_Catalogue(const Header_Values& header,
                                        const std::vector<Catalogue_Entry>& entries);

// Whether loading refuses a catalogue with the problem.
bool Refuses_Loading(const Catalogue_Problem& problem);
// The message and hint of loading's refusal, as "Flash card catalogue
// entries 1 and 2 overlap on the card".
std::string Refusal_Message(const Catalogue_Problem& problem);
const char* Refusal_Hint(const Catalogue_Problem& problem);
// The first problem that loading refuses, if any: a pointer into
// `problems`, so a temporary list is refused at compile time.
const Catalogue_Problem* First_Refused(const std::vector<Catalogue_Problem>& problems);
const Catalogue_Problem* First_Refused(std::vector<Catalogue_Problem>&& problems) = delete;

// How a finding of --check names an entry: "entry 3 (a DFS disc named
// 'GAMES' at 000fe000)", with ", deleted," after the kind of a deleted one.
std::string Finding_Entry_Name(uint32_t position, const Catalogue_Entry& entry);
// The check's finding for the problem, as "entries 1 (a tool named 'B' at
// 0000fa00) and 2 (a tool named 'C' at 0000f600) overlap". `records` are
// those the problem's positions count in: the entries validated, or for a
// lost count the first sector's records.
std::string Problem_Finding(const Catalogue_Problem& problem, const Header_Values& header,
                            const std::vector<Catalogue_Entry>& records);

#endif  // CARD_CATALOGUE_RULES_H_
