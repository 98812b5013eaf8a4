#include "card/rescue.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "base/messages.h"
#include "base/progress.h"
#include "base/stage.h"
#include "card/block_reader.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_report.h"
#include "card/catalogue_rules.h"
#include "card/describe.h"
#include "card/object_area.h"
#include "card/write_back.h"
#include "support/hex_text.h"

namespace {

constexpr uint32_t kSector = kCard_Sector_Size;

using Entries = std::vector<std::unique_ptr<Catalogue_Entry>>;

using quelbrin::Hex8;

uint64_t Object_End(const Catalogue_Entry& entry) {
  return uint64_t{entry.Get_Card_Address()} + Object_Room(entry.Get_Size()) - kObject_Header_Size;
}

// The same object: only the name and the flags may differ.
bool Same_Object(const Catalogue_Entry& a, const Catalogue_Entry& b) {
  return Object_Record_Differences(a, b).empty();
}

bool Same_Record(const Catalogue_Entry& a, const Catalogue_Entry& b) {
  uint8_t record_a[kEntry_Record_Size];
  uint8_t record_b[kEntry_Record_Size];
  a.Encode(record_a);
  b.Encode(record_b);
  return std::memcmp(record_a, record_b, kEntry_Record_Size) == 0;
}

// What a record of a catalogue can be: a known object type (or a vacant
// record that still owns an object), an object above the header sectors.
// Zero bytes of free space, a journal sector or data end a run of records.
bool Is_Plausible_Record(const Catalogue_Entry& entry) {
  const uint32_t address = entry.Get_Card_Address();
  return entry.Get_Object_Type() <= kType_File && address % kSector == 0 &&
         address >= kCatalogue_Address + kObject_Header_Size && Object_End(entry) <= kArea_Span;
}

// The records that survive in the catalogue's place, in their order, and
// where to find those of a card address: a rescue of many thousands of
// objects must not compare each object with every record.
class Surviving_Records {
 public:
  void Add(std::unique_ptr<Catalogue_Entry> record, uint32_t position) {
    by_address_[record->Get_Card_Address()].push_back(entries_.size());
    entries_.push_back(std::move(record));
    positions_.push_back(position);
  }
  const Entries& Get_Entries() const { return entries_; }
  const Catalogue_Entry& operator[](size_t position) const { return *entries_[position]; }
  // Where the record stands in the catalogue's place.
  uint32_t Position(size_t position) const { return positions_[position]; }
  // The positions of the records of the same object, in catalogue order.
  std::vector<size_t> Of(const Catalogue_Entry& object) const {
    std::vector<size_t> found;
    const auto it = by_address_.find(object.Get_Card_Address());
    if (it == by_address_.end()) return found;
    for (size_t position : it->second) {
      if (Same_Object(*entries_[position], object)) found.push_back(position);
    }
    return found;
  }

 private:
  Entries entries_;
  std::vector<uint32_t> positions_;
  std::unordered_map<uint32_t, std::vector<size_t>> by_address_;
};

void Note_Missing_Header(const Catalogue_Entry& record) {
  std::cout << "note: " << Describe_Kind(record, true) << " at " << Hex8(record.Get_Card_Address())
            << " has no object header: it is rewritten from its catalogue record\n";
}

// Where the surviving record lies on the card.
uint64_t Record_Address(const Surviving_Records& records, size_t position) {
  return kCatalogue_Address + uint64_t{records.Position(position)} * kEntry_Record_Size;
}

// Objects one behind the other, each found by its header.
struct Chain {
  uint32_t start = 0;
  uint64_t end = 0;
  Entries objects;  // as their headers record them, upward
};

// The catalogue a rescue writes, and the journal that the card's marker
// points at when the write replays it.
struct Rescue_Plan {
  std::unique_ptr<Flash_Card_Catalogue> catalogue;
  std::optional<Journal> replay;
  // Objects whose header is missing, rewritten from their records before
  // the catalogue is written.
  Entries header_rewrites;
};

class Rescuer {
 public:
  Rescuer(Flash_Card& card, Flash_Card_Header& header)
      : card_(card), header_(header), length_(card.Get_Area_Length().value_or(kArea_Span)) {}

  // What to write; no catalogue when the card needs no rescue.
  Rescue_Plan Plan();
  void Write(Rescue_Plan plan, bool dry_run);

 private:
  // A -f run cut short, by the stage its note records (card/discard_note.h).
  Rescue_Plan Rescue_Discard(const Discard_Note& note);
  // Where a -f run at stage 1 has put its tagged headers in [from, to).
  std::vector<std::pair<uint64_t, uint64_t>> Tagged_Headers(uint32_t tag, uint64_t from,
                                                            uint64_t to);
  void Rewrite_Headers(const Entries& objects);
  std::unique_ptr<Flash_Card_Catalogue> Complete_From_Journal(const Journal& journal);
  // Why the card's catalogue does not load (card/catalogue_rules.h), if it
  // does not.
  std::optional<std::string> Load_Refusal();
  std::unique_ptr<Flash_Card_Catalogue> Rebuild(std::optional<uint32_t> anchor,
                                                std::optional<uint64_t> top);
  // For damage the tool did not cause; see Gather. `records` is how many
  // records to consider, from the catalogue's address up.
  Rescue_Plan Rebuild_Damaged(std::optional<uint32_t> anchor, uint64_t records);
  std::unique_ptr<Flash_Card_Catalogue> Catalogue_Of(Chain& chain,
                                                     const Surviving_Records& records);
  // The objects whose headers are missing, for a catalogue that loads.
  Rescue_Plan Missing_Headers();
  Chain Walk_Chain(uint32_t start);
  // The plausible records from the catalogue's address up, below `limit`:
  // up to the first record that is not plausible, or with `skip` all.
  Surviving_Records Read_Surviving_Records(uint64_t limit, bool skip = false);
  // Every object a record names that its own header confirms, the chains
  // above them and above `anchor`, the object headers in the gaps between
  // them, and then the objects whose header is missing where a surviving
  // record names them and nothing else lies: those are marked to have their
  // header rewritten. Objects never share a byte; the first found wins.
  std::optional<Chain> Gather(std::optional<uint32_t> anchor, const Surviving_Records& records,
                              std::vector<bool>& rewrite);
  // Whether the object fits among those gathered; if so it is added.
  bool Place(std::unique_ptr<Catalogue_Entry> object, bool rewrite);
  void Walk_And_Place(uint64_t at);
  // The first object header in [from, to) not walked yet, read in chunks.
  std::optional<uint32_t> Scan_For_Header(uint64_t from, uint64_t to);
  // The same from behind the surviving records to the end of the area,
  // saying so: it may take time.
  std::optional<uint32_t> Scan_Above(const Surviving_Records& records);
  std::optional<Chain> Find_Chain(std::optional<uint32_t> anchor, std::optional<uint64_t> top,
                                  const Surviving_Records& records);
  Entries Name_Objects(Chain& chain, const Surviving_Records& records);

  Flash_Card& card_;
  Flash_Card_Header& header_;
  uint64_t length_;
  // The marker's changes note: with it, the object headers name the objects.
  std::optional<Change_Note> changes_;
  // Object headers already walked, so that no chain is walked twice.
  std::unordered_set<uint32_t> walked_;
  // Gathered objects by the card address of their object header; whether
  // the header is to be rewritten from a record.
  struct Placed {
    std::unique_ptr<Catalogue_Entry> object;
    bool rewrite = false;
  };
  std::map<uint64_t, Placed> placed_;
};

Rescue_Plan Rescuer::Plan() {
  const std::optional<Write_Back_Marker> marker = Find_Write_Back_Marker(card_, header_);
  if (marker && marker->discard) return Rescue_Discard(*marker->discard);
  if (marker) changes_ = marker->changes;
  if (marker && marker->journal) {
    const Journal& journal = *marker->journal;
    std::cout << "A write-back did not finish: its journal lies at " << Hex8(journal.address)
              << "\n";
    if (!journal.extents.empty()) {
      if (auto catalogue = Complete_From_Journal(journal)) {
        return {std::move(catalogue), journal, {}};
      }
    }
    return {Rebuild(journal.free_pointer, std::nullopt), std::nullopt, {}};
  }
  if (marker) {
    std::cout << "A write-back did not finish: the header marks the object header at "
              << Hex8(header_.Get_Free_Pointer()) << "\n";
    return {Rebuild(header_.Get_Free_Pointer(), std::nullopt), std::nullopt, {}};
  }
  const Header_Values values{header_.Get_Entry_Count(), header_.Get_Free_Pointer(),
                             card_.Get_Area_Length()};
  const bool plausible = Header_Value_Problems(values).empty();
  // Every record that can lie between the catalogue's address and the end
  // of the area, where the header's count is not to be trusted.
  const uint64_t all_records =
      length_ > kCatalogue_Address ? (length_ - kCatalogue_Address) / kEntry_Record_Size : 0;
  if (values.entry_count == 0 && plausible) {
    // A fresh card, or one emptied by -f: its objects, if any, end at the
    // free pointer.
    std::cout << "The card lists no objects: looking for objects below "
              << Hex8(values.free_pointer) << "\n";
    return {Rebuild(std::nullopt, values.free_pointer), std::nullopt, {}};
  }
  if (values.entry_count == 0) {
    // A header of no entries whose free pointer lies where no card's can: a
    // damaged header, not a -f.
    std::cout << "The header lists no objects, with a free pointer of " << Hex8(values.free_pointer)
              << " that no card has: looking for objects everywhere\n";
    return Rebuild_Damaged(std::nullopt, all_records);
  }
  if (const std::optional<std::string> refusal = Load_Refusal()) {
    std::cout << "The catalogue does not load: " << *refusal << "\n";
    std::optional<uint32_t> anchor;
    if (Read_Object_Header(card_, values.free_pointer) != nullptr) anchor = values.free_pointer;
    return Rebuild_Damaged(anchor, plausible ? values.entry_count : all_records);
  }
  Rescue_Plan plan = Missing_Headers();
  if (plan.header_rewrites.empty()) std::cout << "The catalogue loads soundly: nothing to rescue\n";
  return plan;
}

Rescue_Plan Rescuer::Rescue_Discard(const Discard_Note& note) {
  const uint32_t end = header_.Get_Free_Pointer();
  std::cout << "A run with -f did not finish: ";
  if (note.stage == Discard_Stage::kDurable) {
    std::cout << "its new objects are all on the card\n";
    Chain chain = Walk_Chain(note.new_start);
    Entries entries;
    for (auto& object : chain.objects) {
      if (Object_End(*object) > end) break;
      entries.push_back(std::move(object));
    }
    std::cout << "Object headers found: " << entries.size() << " objects from "
              << Hex8(note.new_start) << " to " << Hex8(end) << "\n";
    return {std::make_unique<Flash_Card_Catalogue>(card_, kCatalogue_Address, std::move(entries),
                                                   note.new_start),
            std::nullopt,
            {}};
  }
  // Where the old card's bytes may have changed: where a tagged header
  // landed, or, once the data is on its way, wherever the new objects go.
  std::vector<std::pair<uint64_t, uint64_t>> changed;
  if (note.stage == Discard_Stage::kData) {
    std::cout << "it was writing its new objects over the old ones from " << Hex8(note.new_start)
              << " to " << Hex8(end) << "\n";
    changed.emplace_back(note.new_start, end);
  } else {
    std::cout << "it was writing its new objects' headers\n";
    changed = Tagged_Headers(note.tag, note.new_start, end);
  }
  const auto hit = [&](uint64_t from, uint64_t to) {
    return std::any_of(changed.begin(), changed.end(),
                       [&](const auto& range) { return range.first < to && from < range.second; });
  };
  Entries entries;
  uint64_t lowest = end;
  uint32_t position = 0;
  Read_Records(card_, kCatalogue_Address, note.old_entry_count,
               [&](std::unique_ptr<Catalogue_Entry> record) {
                 const uint64_t at = kCatalogue_Address + uint64_t{position} * kEntry_Record_Size;
                 const uint64_t header = record->Get_Card_Address() - uint64_t{kObject_Header_Size};
                 if (hit(at, at + kEntry_Record_Size)) {
                   std::cout << "note: catalogue record " << position
                             << " was overwritten by the run: its object is left out\n";
                 } else if (hit(header, Object_End(*record))) {
                   std::cout << "note: " << Describe_Kind(*record, true) << " at "
                             << Hex8(record->Get_Card_Address())
                             << " was overwritten by the run: it is left out\n";
                 } else {
                   lowest = std::min(lowest, header);
                   entries.push_back(std::move(record));
                 }
                 ++position;
                 return true;
               });
  if (changed.empty()) {
    std::cout << "None of its new objects reached the card: the old catalogue is listed again\n";
  }
  return {std::make_unique<Flash_Card_Catalogue>(card_, kCatalogue_Address, std::move(entries),
                                                 uint32_t(lowest)),
          std::nullopt,
          {}};
}

std::vector<std::pair<uint64_t, uint64_t>> Rescuer::Tagged_Headers(uint32_t tag, uint64_t from,
                                                                   uint64_t to) {
  std::vector<std::pair<uint64_t, uint64_t>> found;
  Card_Block_Reader reader(card_, from, to);
  Card_Block block;
  while (reader.Next(&block)) {
    // A sector that cannot be read may hold anything.
    if (block.unreadable) {
      found.emplace_back(block.address, uint64_t{block.address} + kSector);
      continue;
    }
    for (uint32_t offset = 0; offset < block.length; offset += kSector) {
      const uint8_t* sector = block.data + offset;
      const uint64_t address = uint64_t{block.address} + offset;
      if (Object_Header_Tag(sector) == tag && Object_Header_Record(sector) != nullptr) {
        found.emplace_back(address, address + kSector);
      }
    }
  }
  return found;
}

Rescue_Plan Rescuer::Missing_Headers() {
  Rescue_Plan plan;
  Read_Records(card_, kCatalogue_Address, header_.Get_Entry_Count(),
               [&](std::unique_ptr<Catalogue_Entry> record) {
                 const uint32_t address = record->Get_Card_Address() - kObject_Header_Size;
                 uint8_t block[kObject_Header_Size];
                 // A header that is there but records another object is the
                 // check's to report: which of the two is right is not known.
                 if (card_.Read_If_Present(address, block, kObject_Header_Size) &&
                     Object_Header_Record(block) == nullptr) {
                   Note_Missing_Header(*record);
                   plan.header_rewrites.push_back(std::move(record));
                 }
                 return true;
               });
  return plan;
}

std::unique_ptr<Flash_Card_Catalogue> Rescuer::Complete_From_Journal(const Journal& journal) {
  const std::optional<std::vector<uint8_t>> records = Read_Journal_Catalogue(card_, journal);
  if (!records) {
    std::cout << "Its records are not whole: the catalogue is rebuilt from the object headers\n";
    return nullptr;
  }
  Entries entries;
  for (uint32_t i = 0; i < journal.entry_count; ++i) {
    entries.push_back(Make_Entry(records->data() + uint64_t{i} * kEntry_Record_Size));
  }
  const Catalogue_Validation validation = Validate_Catalogue(
      {journal.entry_count, journal.free_pointer, card_.Get_Area_Length()}, entries);
  if (const Catalogue_Problem* problem = First_Refused(validation.problems)) {
    std::cout << "Its catalogue is not sound (" << Refusal_Message(*problem)
              << "): the catalogue is rebuilt from the object headers\n";
    return nullptr;
  }
  std::cout << "Its catalogue completes the write-back\n";
  return std::make_unique<Flash_Card_Catalogue>(card_, kCatalogue_Address, std::move(entries),
                                                journal.free_pointer);
}

std::optional<std::string> Rescuer::Load_Refusal() {
  const Header_Values values{header_.Get_Entry_Count(), header_.Get_Free_Pointer(),
                             card_.Get_Area_Length()};
  const std::vector<Catalogue_Problem> header_problems = Header_Value_Problems(values);
  if (const Catalogue_Problem* problem = First_Refused(header_problems)) {
    return Refusal_Message(*problem);
  }
  Entries entries;
  const uint32_t read = Read_Records(card_, kCatalogue_Address, values.entry_count,
                                     [&](std::unique_ptr<Catalogue_Entry> record) {
                                       entries.push_back(std::move(record));
                                       return true;
                                     });
  if (read < values.entry_count) {
    return "the catalogue records from entry " + std::to_string(read) + " on cannot be read";
  }
  const Catalogue_Validation validation = Validate_Catalogue(values, entries);
  if (const Catalogue_Problem* problem = First_Refused(validation.problems)) {
    return Refusal_Message(*problem);
  }
  return std::nullopt;
}

std::unique_ptr<Flash_Card_Catalogue> Rescuer::Rebuild(std::optional<uint32_t> anchor,
                                                       std::optional<uint64_t> top) {
  const Surviving_Records records = Read_Surviving_Records(anchor.value_or(top.value_or(length_)));
  std::optional<Chain> chain = Find_Chain(anchor, top, records);
  if (!chain) {
    if (top) {
      std::cout << "No objects found that its old records name, whole up to there: nothing to "
                   "rescue\n";
      return nullptr;
    }
    Fatal_Error("no object headers found on the flash card: its catalogue cannot be rebuilt");
  }
  return Catalogue_Of(*chain, records);
}

std::unique_ptr<Flash_Card_Catalogue> Rescuer::Catalogue_Of(Chain& chain,
                                                            const Surviving_Records& records) {
  std::cout << "Object headers found: " << chain.objects.size() << " objects from "
            << Hex8(chain.start) << " to " << Hex8(chain.end) << "\n";
  Entries entries = Name_Objects(chain, records);
  const uint64_t catalogue_end = kCatalogue_Address + uint64_t{entries.size()} * kEntry_Record_Size;
  if (catalogue_end > chain.start) {
    Fatal_Error("the rebuilt catalogue of " + std::to_string(entries.size()) +
                " entries would reach the objects at " + Hex8(chain.start));
  }
  return std::make_unique<Flash_Card_Catalogue>(card_, kCatalogue_Address, std::move(entries),
                                                chain.start);
}

Rescue_Plan Rescuer::Rebuild_Damaged(std::optional<uint32_t> anchor, uint64_t record_count) {
  const uint64_t limit = kCatalogue_Address + record_count * kEntry_Record_Size;
  Surviving_Records records = Read_Surviving_Records(std::min<uint64_t>(limit, length_), true);
  std::vector<bool> rewrite;
  std::optional<Chain> chain = Gather(anchor, records, rewrite);
  if (!chain) {
    Fatal_Error("no object headers found on the flash card: its catalogue cannot be rebuilt");
  }
  Rescue_Plan plan;
  for (size_t i = 0; i < chain->objects.size(); ++i) {
    if (!rewrite[i]) continue;
    const Catalogue_Entry& object = *chain->objects[i];
    Note_Missing_Header(object);
    uint8_t record[kEntry_Record_Size];
    object.Encode(record);
    plan.header_rewrites.push_back(Make_Entry(record));
  }
  // The records whose objects are not on the card as they say.
  std::unordered_map<uint64_t, const Catalogue_Entry*> found;
  for (const auto& object : chain->objects) found[object->Get_Card_Address()] = object.get();
  std::unordered_set<uint64_t> reported;
  for (size_t i = 0; i < records.Get_Entries().size(); ++i) {
    // Bytes among the objects that read as records are no catalogue's.
    if (Record_Address(records, i) >= chain->start) break;
    const Catalogue_Entry& record = records[i];
    const auto it = found.find(record.Get_Card_Address());
    if (it != found.end() && Same_Object(*it->second, record)) continue;
    if (!reported.insert(record.Get_Card_Address()).second) continue;
    std::cout << "note: catalogue record " << records.Position(i) << " names "
              << Describe_Kind(record, true) << " at " << Hex8(record.Get_Card_Address())
              << ", which is not found on the card: it is left out\n";
  }
  plan.catalogue = Catalogue_Of(*chain, records);
  return plan;
}

bool Rescuer::Place(std::unique_ptr<Catalogue_Entry> object, bool rewrite) {
  const uint64_t start = object->Get_Card_Address() - uint64_t{kObject_Header_Size};
  const uint64_t end = Object_End(*object);
  if (start < kCatalogue_Address + kObject_Header_Size || end > length_) return false;
  // Gathered objects never overlap, so only the last one starting below
  // `end` can reach into this one.
  auto it = placed_.lower_bound(end);
  if (it != placed_.begin()) {
    --it;
    if (Object_End(*it->second.object) > start) return false;
  }
  placed_[start] = {std::move(object), rewrite};
  return true;
}

void Rescuer::Walk_And_Place(uint64_t at) {
  while (at + kObject_Header_Size <= length_) {
    const auto it = placed_.find(at);
    if (it != placed_.end()) {
      at = Object_End(*it->second.object);
      continue;
    }
    std::unique_ptr<Catalogue_Entry> object = Read_Object_Header(card_, uint32_t(at));
    if (object == nullptr) return;
    walked_.insert(uint32_t(at));
    const uint64_t end = Object_End(*object);
    if (!Place(std::move(object), false)) return;
    at = end;
  }
}

std::optional<Chain> Rescuer::Gather(std::optional<uint32_t> anchor,
                                     const Surviving_Records& records, std::vector<bool>& rewrite) {
  for (const auto& record : records.Get_Entries()) {
    const uint32_t header = record->Get_Card_Address() - kObject_Header_Size;
    if (placed_.contains(header)) continue;
    std::unique_ptr<Catalogue_Entry> object = Read_Object_Header(card_, header);
    if (object != nullptr && Same_Object(*object, *record)) Place(std::move(object), false);
  }
  if (anchor) Walk_And_Place(*anchor);
  std::vector<uint64_t> ends;
  for (const auto& [start, placed] : placed_) ends.push_back(Object_End(*placed.object));
  for (uint64_t end : ends) Walk_And_Place(end);
  if (placed_.empty()) {
    if (std::optional<uint32_t> header = Scan_Above(records)) Walk_And_Place(*header);
  }
  // The gaps between the objects gathered: an object whose header is
  // damaged breaks its chain, and those above it are found here.
  for (auto it = placed_.begin(); it != placed_.end(); ++it) {
    const uint64_t end = Object_End(*it->second.object);
    const auto next = std::next(it);
    if (next == placed_.end() || next->first <= end) continue;
    for (uint64_t from = end; from < next->first;) {
      const std::optional<uint32_t> header = Scan_For_Header(from, next->first);
      if (!header) break;
      Walk_And_Place(*header);
      from = uint64_t{*header} + kSector;
    }
  }
  // A record whose object has no header of its own takes the room it names
  // where nothing else lies, within the objects gathered or right beside
  // them: it cannot stand apart, where free space or an old card's bytes lie.
  for (bool added = true; added;) {
    added = false;
    for (size_t i = 0; i < records.Get_Entries().size(); ++i) {
      const auto& record = records.Get_Entries()[i];
      const uint64_t header = record->Get_Card_Address() - uint64_t{kObject_Header_Size};
      if (!placed_.empty() && Record_Address(records, i) >= placed_.begin()->first) break;
      if (placed_.contains(header) || Read_Object_Header(card_, uint32_t(header)) != nullptr) {
        continue;
      }
      const bool beside = placed_.empty() ||
                          (header >= placed_.begin()->first &&
                           header <= Object_End(*placed_.rbegin()->second.object)) ||
                          Object_End(*record) == placed_.begin()->first;
      uint8_t bytes[kEntry_Record_Size];
      record->Encode(bytes);
      if (beside && Place(Make_Entry(bytes), true)) added = true;
    }
  }
  if (placed_.empty()) return std::nullopt;
  Chain chain;
  chain.start = uint32_t(placed_.begin()->first);
  for (auto& [start, placed] : placed_) {
    chain.end = std::max(chain.end, Object_End(*placed.object));
    rewrite.push_back(placed.rewrite);
    chain.objects.push_back(std::move(placed.object));
  }
  return chain;
}

Chain Rescuer::Walk_Chain(uint32_t start) {
  Chain chain;
  chain.start = start;
  uint64_t at = start;
  while (at + kObject_Header_Size <= length_) {
    std::unique_ptr<Catalogue_Entry> object = Read_Object_Header(card_, uint32_t(at));
    if (object == nullptr) break;
    walked_.insert(uint32_t(at));
    at = Object_End(*object);
    chain.objects.push_back(std::move(object));
  }
  chain.end = at;
  return chain;
}

Surviving_Records Rescuer::Read_Surviving_Records(uint64_t limit, bool skip) {
  Surviving_Records records;
  const uint64_t count =
      limit > kCatalogue_Address ? (limit - kCatalogue_Address) / kEntry_Record_Size : 0;
  uint32_t position = 0;
  Read_Records(card_, kCatalogue_Address, count, [&](std::unique_ptr<Catalogue_Entry> record) {
    const uint32_t at = position++;
    if (!Is_Plausible_Record(*record)) return skip;
    records.Add(std::move(record), at);
    return true;
  });
  return records;
}

std::optional<Chain> Rescuer::Find_Chain(std::optional<uint32_t> anchor,
                                         std::optional<uint64_t> top,
                                         const Surviving_Records& records) {
  if (anchor) {
    Chain chain = Walk_Chain(*anchor);
    if (!chain.objects.empty()) return chain;
  }
  const auto recorded = [&](const Catalogue_Entry& object) { return !records.Of(object).empty(); };
  // The surviving records say where their objects' headers are.
  std::vector<uint32_t> named;
  for (const auto& record : records.Get_Entries()) {
    const uint32_t header = record->Get_Card_Address() - kObject_Header_Size;
    const std::unique_ptr<Catalogue_Entry> object = Read_Object_Header(card_, header);
    if (object != nullptr && Same_Object(*object, *record)) named.push_back(header);
  }
  std::sort(named.begin(), named.end());
  std::optional<Chain> best;
  for (uint32_t header : named) {
    if (walked_.contains(header)) continue;
    Chain chain = Walk_Chain(header);
    if (top) {
      // A card with no entries gets back only the objects its old records
      // name, whole up to the old end: objects that a run cut short was
      // writing over them were never synced, and their data may be missing
      // behind a sound header.
      const bool whole =
          chain.end == *top && std::all_of(chain.objects.begin(), chain.objects.end(),
                                           [&](const auto& object) { return recorded(*object); });
      if (whole) return chain;
      continue;
    }
    // With no top to reach, the chain reaching highest wins: chains of stale
    // objects below the current ones break where the current ones begin.
    if (!best || chain.end > best->end) best = std::move(chain);
  }
  if (best || top) return best;
  const std::optional<uint32_t> header = Scan_Above(records);
  if (!header) return std::nullopt;
  return Walk_Chain(*header);
}

std::optional<uint32_t> Rescuer::Scan_Above(const Surviving_Records& records) {
  const size_t count = records.Get_Entries().size();
  const uint64_t records_end =
      count == 0 ? kCatalogue_Address : Record_Address(records, count - 1) + kEntry_Record_Size;
  const uint64_t from = (records_end + kSector - 1) / kSector * kSector;
  std::cout << "Scanning the card from " << Hex8(from) << " to " << Hex8(length_)
            << " for object headers\n";
  std::cout.flush();
  return Scan_For_Header(from, length_);
}

std::optional<uint32_t> Rescuer::Scan_For_Header(uint64_t from, uint64_t to) {
  const Progress_Scope progress("Scanning", to - from);
  Card_Block_Reader reader(card_, from, to);
  Card_Block block;
  while (reader.Next(&block) && !block.unreadable) {
    for (uint32_t offset = 0; offset < block.length; offset += kSector) {
      // The signature is looked at first: most sectors are data.
      const uint32_t header = block.address + offset;
      if (Decode_Object_Header(block.data + offset, header) != nullptr &&
          !walked_.contains(header)) {
        return header;
      }
    }
  }
  return std::nullopt;
}

Entries Rescuer::Name_Objects(Chain& chain, const Surviving_Records& records) {
  if (changes_) {
    // A complete note holds every record that differs from its object's
    // header: the records on the card, half rewritten, are not needed. A
    // note of the run's own changes leaves the others to the records that
    // survive, which are the same before and after the run.
    std::cout << "The object headers and the changes noted in the header name the catalogue\n";
    Entries entries;
    for (const auto& object : chain.objects) {
      bool noted = false;
      std::unique_ptr<Catalogue_Entry> entry = Apply_Change_Note(*changes_, *object, &noted);
      const std::vector<size_t> surviving = records.Of(*object);
      if (!noted && !changes_->complete) {
        if (!surviving.empty()) {
          uint8_t record[kEntry_Record_Size];
          records[surviving.front()].Encode(record);
          entry = Make_Entry(record);
        } else {
          std::cout << "note: no catalogue record survives for " << Describe_Kind(*object, true)
                    << " at " << Hex8(object->Get_Card_Address())
                    << ": its name and deleted flag are restored as they were when it was added, "
                       "and may not be the card's\n";
        }
      }
      entries.push_back(std::move(entry));
    }
    return entries;
  }
  struct Named {
    std::unique_ptr<Catalogue_Entry> entry;
    size_t order;
  };
  std::vector<Named> named;
  const size_t unrecorded = records.Get_Entries().size();
  for (std::unique_ptr<Catalogue_Entry>& object : chain.objects) {
    // The distinct records of the object.
    std::vector<size_t> matches;
    for (size_t position : records.Of(*object)) {
      const bool again = std::any_of(matches.begin(), matches.end(), [&](size_t m) {
        return Same_Record(records[m], records[position]);
      });
      if (!again) matches.push_back(position);
    }
    const std::string where =
        Describe_Kind(*object, true) + " at " + Hex8(object->Get_Card_Address());
    if (matches.empty()) {
      std::cout << "note: no catalogue record names " << where
                << ": it is named from its object header\n";
      named.push_back({std::move(object), unrecorded + named.size()});
      continue;
    }
    size_t chosen = matches.front();
    if (matches.size() > 1) {
      // Records that differ come from a catalogue half rewritten: the one that
      // is not as the object was added is the newer change.
      for (size_t m : matches) {
        if (!Same_Record(records[m], *object)) chosen = m;
      }
      std::cout << "note: " << matches.size() << " catalogue records name " << where
                << " differently: kept " << Describe_Kind(records[chosen], true)
                << (records[chosen].Is_Deleted() ? " (deleted)" : "") << "\n";
    }
    uint8_t record[kEntry_Record_Size];
    records[chosen].Encode(record);
    named.push_back({Make_Entry(record), chosen});
  }
  // In the order of the records they come from, so that a catalogue rebuilt
  // whole is written back exactly as it was.
  std::stable_sort(named.begin(), named.end(),
                   [](const Named& a, const Named& b) { return a.order < b.order; });
  Entries entries;
  for (Named& one : named) entries.push_back(std::move(one.entry));
  return entries;
}

void Rescuer::Write(Rescue_Plan plan, bool dry_run) {
  if (!plan.catalogue && plan.header_rewrites.empty()) return;
  if (!plan.catalogue) {
    std::cout << "\nObject headers to rewrite : " << plan.header_rewrites.size() << "\n";
    if (dry_run) {
      std::cout << "Nothing written (dry run)\n";
      return;
    }
    Rewrite_Headers(plan.header_rewrites);
    return;
  }
  Flash_Card_Catalogue& catalogue = *plan.catalogue;
  // In catalogue order, as it will be written.
  catalogue.Sorted_Records();
  List_Catalogue(catalogue);
  std::cout << "\nRescued catalogue : " << catalogue.Get_Entry_Count() << " entries, free pointer "
            << Hex8(catalogue.Get_Objects_Start()) << "\n";
  if (dry_run) {
    std::cout << "Nothing written (dry run)\n";
    return;
  }
  // The objects come first, as in every run: a rescue cut short after them
  // still finds the catalogue to rebuild, and now the headers too.
  Rewrite_Headers(plan.header_rewrites);
  Write_Back write_back(card_, header_, false);
  if (plan.replay) {
    write_back.Complete(*plan.replay);
    return;
  }
  Object_Area objects(card_, catalogue, 0);
  write_back.Commit(catalogue, objects);
}

void Rescuer::Rewrite_Headers(const Entries& objects) {
  if (objects.empty()) return;
  Show_Stage("Rewriting object headers", "Rewriting done", [&] {
    uint8_t block[kObject_Header_Size];
    for (const auto& object : objects) {
      Encode_Object_Header(*object, block);
      card_.Write(object->Get_Card_Address() - kObject_Header_Size, block, kObject_Header_Size);
    }
    card_.Sync();
  });
}

}  // namespace

void Rescue_Card(Flash_Card& card, bool dry_run) {
  Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size);
  Rescuer rescuer(card, header);
  Rescue_Plan plan;
  Show_Stage("Rescuing flash card catalogue", "Rescuing done", [&] { plan = rescuer.Plan(); });
  rescuer.Write(std::move(plan), dry_run);
}
