/*
 * Collects catalogue records from the card and indexes them by card address, so that objects can
 * be matched with them later. Both ways of reading pass each record through one plausibility test
 * before it is added. Each kept record remembers its slot on the card, because skipped slots make
 * its index and its position differ.
 */
#include "card/rescue_records.h"

#include <algorithm>

#include "card/block_reader.h"
#include "card/catalogue.h"
#include "card/catalogue_rules.h"
#include "card/object_area.h"
#include "card/object_header.h"

namespace {

bool Is_Plausible_Record(const Catalogue_Entry& entry) {
  const uint32_t address = entry.Get_Card_Address();
  return entry.Get_Object_Type() <= kType_File && address % kCard_Sector_Size == 0 &&
         address >= kCatalogue_Address + kObject_Header_Size && Object_End(entry) <= kArea_Span;
}

}  // namespace

uint64_t Object_End(const Catalogue_Entry& entry) {
  // The card address is that of the data, just above the object's header, while the room counts
  // the header too. So 1000 bytes at 0x1fc00 take a room of 0x600 and end at 0x20000. The sum is
  // 64 bits wide so that a garbled address cannot wrap below the area's limit.
  return uint64_t{entry.Get_Card_Address()} + Object_Room(entry.Get_Size()) - kObject_Header_Size;
}

bool Same_Object(const Catalogue_Entry& a, const Catalogue_Entry& b) {
  return Object_Record_Differences(a, b).empty();
}

void Surviving_Records::Add(Catalogue_Entry record, uint32_t position) {
  // The size before the push is the new record's index; entries_ and positions_ must grow
  // together.
  by_address_[record.Get_Card_Address()].push_back(entries_.size());
  entries_.push_back(std::move(record));
  positions_.push_back(position);
}

void Surviving_Records::Add_Sector(const uint8_t* sector, uint32_t address, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* bytes = sector + i * kEntry_Record_Size;
    // Free space is zero: most sectors a scan meets need no record made.
    if (std::all_of(bytes, bytes + kEntry_Record_Size, [](uint8_t byte) { return byte == 0; })) {
      continue;
    }
    Catalogue_Entry record = Decode_Entry(bytes);
    if (!Is_Plausible_Record(record)) continue;
    // Skipped slots still count: the first record of the sector at 0x400 has position (0x400 -
    // 0x200) / 64 = 8.
    Add(std::move(record), (address - kCatalogue_Address) / kEntry_Record_Size + i);
  }
}

uint64_t Surviving_Records::Record_Address(size_t index) const {
  return kCatalogue_Address + uint64_t{positions_[index]} * kEntry_Record_Size;
}

uint64_t Surviving_Records::End() const {
  // The last record is the highest only because records are added in ascending position.
  return entries_.empty() ? kCatalogue_Address
                          : Record_Address(entries_.size() - 1) + kEntry_Record_Size;
}

std::vector<size_t> Surviving_Records::Of(const Catalogue_Entry& object) const {
  std::vector<size_t> found;
  const auto it = by_address_.find(object.Get_Card_Address());
  if (it == by_address_.end()) return found;
  for (size_t index : it->second) {
    if (Same_Object(entries_[index], object)) found.push_back(index);
  }
  return found;
}

Surviving_Records Read_Surviving_Records(Flash_Card& card, uint64_t limit, Record_Run run) {
  Surviving_Records records;
  if (run == Record_Run::kSkip_Implausible) {
    Card_Block_Reader reader(card, kCatalogue_Address, Round_Up_To_Card_Sector(limit));
    Card_Block block;
    while (reader.Next(&block)) {
      for (uint32_t offset = 0; offset < block.length; offset += kCard_Sector_Size) {
        const uint64_t address = uint64_t{block.address} + offset;
        // The last sector may reach past the limit: with a limit of 0x2c0, the sector at 0x200
        // gives 0xc0 / 64 = 3 records. A sector at or above the limit gives none, where the
        // subtraction would wrap.
        const uint64_t fit = limit > address ? (limit - address) / kEntry_Record_Size : 0;
        records.Add_Sector(block.data + offset, uint32_t(address),
                           uint32_t(std::min<uint64_t>(fit, kRecords_Per_Sector)));
      }
    }
    return records;
  }
  uint32_t position = 0;
  Read_Records(card, kCatalogue_Address, Records_Below(limit), [&](Catalogue_Entry record) {
    const uint32_t at = position++;
    if (!Is_Plausible_Record(record)) return false;
    records.Add(std::move(record), at);
    return true;
  });
  return records;
}

Rescue_Entries Confirmed_Objects(Flash_Card& card, const Surviving_Records& records) {
  Rescue_Entries confirmed;
  for (const Catalogue_Entry& record : records.Get_Entries()) {
    if (std::optional<Catalogue_Entry> object = Confirming_Object_Header(card, record)) {
      // The header's version is kept, not the record's, so name and flags are those the object was
      // added with.
      confirmed.push_back(std::move(*object));
    }
  }
  return confirmed;
}
