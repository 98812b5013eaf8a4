// The catalogue of a card area: the array of 64-byte entry records at card
// address 512, directly behind the global header, with as many entries as the
// header's entry count.
//
// Loading checks the header's values before anything is read, reads the
// array in bounded pieces, makes an entry object of each record (deleted and
// vacant ones included), and checks the objects; it refuses the first
// problem that card/catalogue_rules.h finds, with that file's message and
// hint.
//
// Entries are never removed: DELETE only marks them (and UNDELETE clears the
// mark), and new entries are
// appended and placed below all existing objects. The catalogue writes
// nothing itself: Sorted_Records sorts the entries into catalogue order and
// hands back the whole array, which the write-back (card/write_back.h)
// writes in its own order, journal first.
//
// Lookups by name or number go through an index of the live entries (neither
// deleted nor of type 0), keyed by object type and the name folded to lower
// case, or for FS and UE the number. Add_Entry, Delete_Entry, Undelete_Entry,
// Rename_Entry and Sort keep it in step with the entries.
#ifndef CARD_CATALOGUE_H_
#define CARD_CATALOGUE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "card/card_header.h"
#include "card/catalogue_entry.h"
#include "card/catalogue_rules.h"
#include "card/flash_card.h"

// Catalogue order: by object type; then FS and UE by number, every other type
// by name compared byte by byte as unsigned values with A-Z taken as a-z (a
// name that begins the other comes first; media of all kinds together); then
// a deleted entry before one that is not.
bool Catalogue_Order_Less(const Catalogue_Entry& a, const Catalogue_Entry& b);

// Name matching, the one rule of every lookup, and the same as the order's:
// equal with A-Z taken as a-z and nothing else folded, and of one length.
bool Same_Object_Name(const std::string& a, const std::string& b);
// Whether the live entry is what the search template refers to: same object
// type, then the same number for FS and UE, else the same name and (unless
// the template's subtype is 0, any medium) the same subtype.
bool Refers_To(const Catalogue_Entry& search_template, const Catalogue_Entry& entry);
// Whether the live entry takes the name or number of `entry`: same object
// type, then the same number for FS and UE, else the same name whatever the
// subtypes (all media share one name space).
bool Takes_Name(const Catalogue_Entry& holder, const Catalogue_Entry& entry);

// Reads up to `count` 64-byte records from `address` (a sector boundary) in
// bounded pieces, whatever they hold, handing each to `take` in order until it
// returns false. Returns the records read: fewer than asked where `take`
// stopped or the card ends or cannot be read. For the check and the rescue,
// which read catalogues that do not load.
uint32_t Read_Records(Flash_Card& card, uint32_t address, uint64_t count,
                      const std::function<bool(Catalogue_Entry)>& take);

class Flash_Card_Catalogue {
 public:
  // Loads `entry_count` entries from `address`; see the top of this file.
  // Fails with "Flash card catalogue is inconsistent with free pointer".
  Flash_Card_Catalogue(Flash_Card& card, const Flash_Card_Header& header, uint32_t address,
                       uint32_t entry_count);

  // A catalogue of the given entries, in that order, whose lowest object
  // header must lie at `free_pointer`: the one a rescue rebuilds
  // (card/rescue.h). It is checked as a loaded one is, and counts as changed.
  Flash_Card_Catalogue(Flash_Card& card, uint32_t address, std::vector<Catalogue_Entry> entries,
                       uint32_t free_pointer);

  // A copy holds copies of the entries: the run's new catalogue starts as a
  // copy of the one loaded, without reading the card again.
  Flash_Card_Catalogue(const Flash_Card_Catalogue& other);
  Flash_Card_Catalogue& operator=(const Flash_Card_Catalogue&) = delete;

  // 64-bit so that the fit check never sees a wrapped catalogue end.
  uint64_t Get_Catalogue_Bytes() const { return uint64_t{entry_count_} * kEntry_Record_Size; }
  uint64_t Get_Catalogue_End() const { return address_ + Get_Catalogue_Bytes(); }
  uint32_t Get_Entry_Count() const { return entry_count_; }
  // The lowest object header and the bytes up to the end of the highest
  // object, as found at load time.
  uint32_t Get_Objects_Start() const { return objects_start_; }
  uint32_t Get_Objects_Size() const { return objects_size_; }
  uint32_t Get_Objects_End() const { return objects_start_ + objects_size_; }
  // Where the next new object's header ends: lowered by every Add_Entry.
  uint32_t Get_Free_Pointer() const { return free_pointer_; }
  bool Is_Changed() const { return changed_; }

  // What Add_Entry did.
  struct Added {
    Catalogue_Entry& entry;  // as the catalogue holds it: placed, and staying where it is
    uint32_t free_pointer;   // the new free pointer
  };
  // Appends the entry and places it directly below the free pointer, its
  // object header below it. Unsigned 32-bit arithmetic: the fit of all new
  // objects is checked once, by the driver, through Object_Area, which
  // counts without wrapping.
  Added Add_Entry(Catalogue_Entry entry);
  void Delete_Entry(Catalogue_Entry& entry);
  // Clears the deleted flag: the entry is live again, and found by name.
  void Undelete_Entry(Catalogue_Entry& entry);
  void Rename_Entry(Catalogue_Entry& entry, const std::string& name);

  // Entries in vector order: load order, then new entries; catalogue order
  // after Sort.
  void For_Each(const std::function<void(const Catalogue_Entry&)>& visit) const;
  // The first entry in vector order that matches, or nullptr.
  Catalogue_Entry* Find_First(const std::function<bool(const Catalogue_Entry&)>& match) const;
  // The live entries of the same object type as `like` that have its number
  // (FS, UE) or its name with A-Z folded to a-z (every other type, whatever
  // the medium kind), in vector order.
  std::vector<Catalogue_Entry*> Find_Live(const Catalogue_Entry& like) const;

  // Sorts the entries into catalogue order.
  void Sort();
  // Sorts them and returns their records, as they are to lie on the card.
  std::vector<uint8_t> Sorted_Records();
  // The write-back has put the sorted records on the card.
  void Mark_Written() { changed_ = false; }

 private:
  // Entry positions in vector order, by Lookup_Key.
  using Index = std::unordered_map<std::string, std::vector<uint32_t>>;

  void Index_Entry(uint32_t position);
  void Unindex_Entry(uint32_t position);
  void Rebuild_Index();
  uint32_t Position_Of(const Catalogue_Entry& entry) const;
  // The entry count's records, read from the catalogue's address.
  std::vector<Catalogue_Entry> Read_Entries() const;
  // Sets the objects start and size of the entries about to be held;
  // refuses the first problem of the catalogue rules
  // (card/catalogue_rules.h).
  void Check_Objects(const Header_Values& header, const std::vector<Catalogue_Entry>& entries);
  // Takes the checked entries over, each to stand on its own, and indexes
  // them.
  void Hold_Entries(std::vector<Catalogue_Entry> entries);

  Flash_Card& card_;
  bool changed_ = false;
  // Each entry stands on its own, so that an entry a command found (and
  // holds, as UNDELETE and RENAME do from their check to their run) stays
  // where it is while other commands append entries and the write-back sorts
  // them.
  std::vector<std::unique_ptr<Catalogue_Entry>> entries_;
  Index index_;
  // Where each entry stands in entries_, for Delete_Entry and Rename_Entry.
  std::unordered_map<const Catalogue_Entry*, uint32_t> positions_;
  uint32_t address_;
  uint32_t objects_start_ = 0;
  uint32_t objects_size_ = 0;
  uint32_t free_pointer_ = 0;
  uint32_t entry_count_ = 0;
};

#endif  // CARD_CATALOGUE_H_
