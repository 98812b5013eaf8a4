// What every rescue (card/rescue.h) reads and compares: where an object ends,
// whether two records are of one object, and the catalogue records that
// survive in the catalogue's place, with the objects whose own headers
// confirm them.
//
// A record survives where it is plausible: a known object type (or a vacant
// record that still owns an object) above the header sectors, inside the
// area. Zero bytes of free space, a journal sector or data are not.
#ifndef CARD_RESCUE_RECORDS_H_
#define CARD_RESCUE_RECORDS_H_

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/catalogue_rules.h"
#include "card/flash_card.h"

using Rescue_Entries = std::vector<Catalogue_Entry>;

// The card address just past the object's room.
uint64_t Object_End(const Catalogue_Entry& entry);
// The same object: only the name and the flags may differ.
bool Same_Object(const Catalogue_Entry& a, const Catalogue_Entry& b);

// The records that survive in the catalogue's place, in their order, and
// where to find those of a card address: a rescue of many thousands of
// objects must not compare each object with every record.
class Surviving_Records {
 public:
  void Add(Catalogue_Entry record, uint32_t position);
  // The plausible records of the sector at `address` in the catalogue's
  // place, as Record_Run::kSkip_Implausible reads them; only its first
  // `count` records.
  void Add_Sector(const uint8_t* sector, uint32_t address, uint32_t count = kRecords_Per_Sector);
  const Rescue_Entries& Get_Entries() const { return entries_; }
  const Catalogue_Entry& operator[](size_t index) const { return entries_[index]; }
  // Where the record stands in the catalogue's place, counted in records,
  // and its card address.
  uint32_t Position(size_t index) const { return positions_[index]; }
  uint64_t Record_Address(size_t index) const;
  // Just past the last record, or the catalogue's address when there is none.
  uint64_t End() const;
  // The indexes of the records of the same object, in catalogue order.
  std::vector<size_t> Of(const Catalogue_Entry& object) const;

 private:
  Rescue_Entries entries_;
  std::vector<uint32_t> positions_;
  std::unordered_map<uint32_t, std::vector<size_t>> by_address_;
};

enum class Record_Run {
  kUp_To_Implausible,  // the records up to the first that is not plausible
  kSkip_Implausible,   // every plausible record, past those that are not and
                       // past sectors that cannot be read, in large blocks
};

// The surviving records from the catalogue's address up, below `limit`.
Surviving_Records Read_Surviving_Records(Flash_Card& card, uint64_t limit, Record_Run run);

// The objects, as their headers record them, whose headers confirm a
// surviving record (lie just below its card address and record the same
// object), in the records' order.
Rescue_Entries Confirmed_Objects(Flash_Card& card, const Surviving_Records& records);

#endif  // CARD_RESCUE_RECORDS_H_
