#include "card/rescue.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "base/messages.h"
#include "base/stage.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_report.h"
#include "card/describe.h"
#include "card/object_area.h"
#include "card/write_back.h"
#include "support/hex_text.h"

namespace {

constexpr uint32_t kSector = kCard_Sector_Size;
// The card is scanned this much at a time.
constexpr uint32_t kScan_Chunk = 0x100000;

using Entries = std::vector<std::unique_ptr<Catalogue_Entry>>;

std::string Hex8(uint64_t value) {
  return quelbrin::Hex_Text(value, 8);
}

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
  void Add(std::unique_ptr<Catalogue_Entry> record) {
    by_address_[record->Get_Card_Address()].push_back(entries_.size());
    entries_.push_back(std::move(record));
  }
  const Entries& Get_Entries() const { return entries_; }
  const Catalogue_Entry& operator[](size_t position) const { return *entries_[position]; }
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
  std::unordered_map<uint32_t, std::vector<size_t>> by_address_;
};

// Objects one behind the other, each found by its header.
struct Chain {
  uint32_t start = 0;
  uint64_t end = 0;
  Entries objects;  // as their headers record them, upward
};

// The catalogue a rescue writes, and whether the card's marker already
// protects it (completing from the journal).
struct Rescue_Plan {
  std::unique_ptr<Flash_Card_Catalogue> catalogue;
  bool under_marker = false;
};

class Rescuer {
 public:
  Rescuer(Flash_Card& card, Flash_Card_Header& header)
      : card_(card), header_(header), length_(card.Get_Area_Length().value_or(kArea_Span)) {}

  // What to write; no catalogue when the card needs no rescue.
  Rescue_Plan Plan();
  void Write(Rescue_Plan plan, bool dry_run);

 private:
  std::unique_ptr<Flash_Card_Catalogue> Complete_From_Journal(const Journal& journal);
  std::unique_ptr<Flash_Card_Catalogue> Rebuild(std::optional<uint32_t> anchor,
                                                std::optional<uint64_t> top);
  Chain Walk_Chain(uint32_t start);
  // The plausible records from the catalogue's address up, below `limit`.
  Surviving_Records Read_Surviving_Records(uint64_t limit);
  std::optional<Chain> Find_Chain(std::optional<uint32_t> anchor, std::optional<uint64_t> top,
                                  const Surviving_Records& records);
  // The first chain of objects above `from`.
  std::optional<Chain> Scan_For_Chain(uint64_t from, uint64_t to);
  Entries Name_Objects(Chain& chain, const Surviving_Records& records);

  Flash_Card& card_;
  Flash_Card_Header& header_;
  uint64_t length_;
  // Object headers already walked, so that no chain is walked twice.
  std::unordered_set<uint32_t> walked_;
};

Rescue_Plan Rescuer::Plan() {
  const std::optional<Write_Back_Marker> marker = Find_Write_Back_Marker(card_, header_);
  if (marker && marker->journal) {
    const Journal& journal = *marker->journal;
    std::cout << "A write-back did not finish: its journal lies at " << Hex8(journal.address)
              << "\n";
    if (journal.has_records) {
      if (auto catalogue = Complete_From_Journal(journal)) return {std::move(catalogue), true};
    }
    return {Rebuild(journal.free_pointer, std::nullopt)};
  }
  if (marker) {
    std::cout << "A write-back did not finish: the header marks the object header at "
              << Hex8(header_.Get_Free_Pointer()) << "\n";
    return {Rebuild(header_.Get_Free_Pointer(), std::nullopt)};
  }
  if (header_.Get_Entry_Count() == 0) {
    // A fresh card, or one emptied by -f: its objects, if any, end at the
    // free pointer.
    std::cout << "The card lists no objects: looking for objects below "
              << Hex8(header_.Get_Free_Pointer()) << "\n";
    return {Rebuild(std::nullopt, header_.Get_Free_Pointer())};
  }
  try {
    Flash_Card_Catalogue catalogue(card_, header_, kCatalogue_Address, header_.Get_Entry_Count());
  } catch (const Failure& failure) {
    std::cout << "The catalogue does not load: " << failure.Get_Message() << "\n";
    const uint32_t free_pointer = header_.Get_Free_Pointer();
    std::optional<uint32_t> anchor;
    if (Read_Object_Header(card_, free_pointer) != nullptr) anchor = free_pointer;
    return {Rebuild(anchor, std::nullopt)};
  }
  std::cout << "The catalogue loads soundly: nothing to rescue\n";
  return {};
}

std::unique_ptr<Flash_Card_Catalogue> Rescuer::Complete_From_Journal(const Journal& journal) {
  const std::optional<std::vector<uint8_t>> records = Read_Journal_Records(card_, journal);
  if (!records) {
    std::cout << "Its records are not whole: the catalogue is rebuilt from the object headers\n";
    return nullptr;
  }
  Entries entries;
  for (uint32_t i = 0; i < journal.entry_count; ++i) {
    entries.push_back(Make_Entry(records->data() + uint64_t{i} * kEntry_Record_Size));
  }
  try {
    auto catalogue = std::make_unique<Flash_Card_Catalogue>(
        card_, kCatalogue_Address, std::move(entries), journal.free_pointer);
    std::cout << "Its catalogue completes the write-back\n";
    return catalogue;
  } catch (const Failure& failure) {
    std::cout << "Its catalogue is not sound (" << failure.Get_Message()
              << "): the catalogue is rebuilt from the object headers\n";
    return nullptr;
  }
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
  std::cout << "Object headers found: " << chain->objects.size() << " objects from "
            << Hex8(chain->start) << " to " << Hex8(chain->end) << "\n";
  Entries entries = Name_Objects(*chain, records);
  const uint64_t catalogue_end = kCatalogue_Address + uint64_t{entries.size()} * kEntry_Record_Size;
  if (catalogue_end > chain->start) {
    Fatal_Error("the rebuilt catalogue of " + std::to_string(entries.size()) +
                " entries would reach the objects at " + Hex8(chain->start));
  }
  return std::make_unique<Flash_Card_Catalogue>(card_, kCatalogue_Address, std::move(entries),
                                                chain->start);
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

Surviving_Records Rescuer::Read_Surviving_Records(uint64_t limit) {
  Surviving_Records records;
  const uint64_t count =
      limit > kCatalogue_Address ? (limit - kCatalogue_Address) / kEntry_Record_Size : 0;
  Read_Records(card_, kCatalogue_Address, count, [&](std::unique_ptr<Catalogue_Entry> record) {
    if (!Is_Plausible_Record(*record)) return false;
    records.Add(std::move(record));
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
  const uint64_t from =
      (kCatalogue_Address + uint64_t{records.Get_Entries().size()} * kEntry_Record_Size + kSector -
       1) /
      kSector * kSector;
  return Scan_For_Chain(from, length_);
}

std::optional<Chain> Rescuer::Scan_For_Chain(uint64_t from, uint64_t to) {
  std::cout << "Scanning the card from " << Hex8(from) << " to " << Hex8(to)
            << " for object headers\n";
  std::cout.flush();
  std::vector<uint8_t> chunk(kScan_Chunk);
  for (uint64_t at = from; at + kSector <= to;) {
    uint32_t bytes = uint32_t(std::min<uint64_t>(kScan_Chunk, (to - at) / kSector * kSector));
    if (!card_.Read_If_Present(uint32_t(at), chunk.data(), bytes)) {
      // Near the end of the device: sector by sector, as far as they go.
      bytes = kSector;
      if (!card_.Read_If_Present(uint32_t(at), chunk.data(), bytes)) break;
    }
    for (uint32_t offset = 0; offset < bytes; offset += kSector) {
      const uint32_t header = uint32_t(at + offset);
      if (walked_.contains(header) ||
          Decode_Object_Header(chunk.data() + offset, header) == nullptr) {
        continue;
      }
      return Walk_Chain(header);
    }
    at += bytes;
  }
  return std::nullopt;
}

Entries Rescuer::Name_Objects(Chain& chain, const Surviving_Records& records) {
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
  if (!plan.catalogue) return;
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
  Write_Back write_back(card_, header_, false);
  if (plan.under_marker) write_back.Use_Marker_On_Card();
  Object_Area objects(card_, catalogue, 0);
  write_back.Commit(catalogue, objects);
}

}  // namespace

void Rescue_Card(Flash_Card& card, bool dry_run) {
  Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size);
  Rescuer rescuer(card, header);
  Rescue_Plan plan;
  Show_Stage("Rescuing flash card catalogue", "Rescuing done", [&] { plan = rescuer.Plan(); });
  rescuer.Write(std::move(plan), dry_run);
}
