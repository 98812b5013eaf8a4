#include "card/rescue_gather.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "card/catalogue_rules.h"
#include "card/object_area.h"

namespace {

class Gathering {
 public:
  Gathering(Object_Walker& walker, Flash_Card& card) : walker_(walker), card_(card) {}

  std::optional<Gathered> Gather(std::optional<uint32_t> anchor, const Surviving_Records& records,
                                 const std::vector<uint32_t>* whole_scan);

 private:
  // Whether the object fits among those gathered; if so it is added.
  bool Place(Catalogue_Entry object, bool rewrite);
  // Past the objects gathered that start at `at`, one behind the other.
  uint64_t Past_Placed(uint64_t at) const;
  // Walks the chain from `at`, placing its objects until one does not fit.
  void Walk_And_Place(uint64_t at);
  void Scan_Gaps();
  // Walks every header in [from, to) not walked yet.
  void Scan_And_Place(uint64_t from, uint64_t to);
  // Which stretches beyond the objects gathered are still to be scanned.
  enum class Beyond {
    kBelow_And_Above,
    kAbove,  // a scan from behind the records found the lowest header
  };
  void Scan_Beyond(const Surviving_Records& records, Beyond beyond);
  void Place_Headerless(const Surviving_Records& records);

  Object_Walker& walker_;
  Flash_Card& card_;
  // Gathered objects by the card address of their object header; whether
  // the header is to be rewritten from a record.
  struct Placed {
    Catalogue_Entry object;
    bool rewrite = false;
  };
  std::map<uint64_t, Placed> placed_;
};

bool Gathering::Place(Catalogue_Entry object, bool rewrite) {
  const uint64_t start = object.Get_Card_Address() - uint64_t{kObject_Header_Size};
  const uint64_t end = Object_End(object);
  if (start < kCatalogue_Address + kObject_Header_Size || end > walker_.Get_Length()) return false;
  // Gathered objects never overlap, so only the last one starting below
  // `end` can reach into this one.
  auto it = placed_.lower_bound(end);
  if (it != placed_.begin()) {
    --it;
    if (Object_End(it->second.object) > start) return false;
  }
  placed_.insert_or_assign(start, Placed{std::move(object), rewrite});
  return true;
}

uint64_t Gathering::Past_Placed(uint64_t at) const {
  for (auto it = placed_.find(at); it != placed_.end(); it = placed_.find(at)) {
    at = Object_End(it->second.object);
  }
  return at;
}

void Gathering::Walk_And_Place(uint64_t at) {
  walker_.Walk(Past_Placed(at), [&](Catalogue_Entry object) {
    const uint64_t end = Object_End(object);
    if (!Place(std::move(object), false)) return std::optional<uint64_t>();
    return std::optional<uint64_t>(Past_Placed(end));
  });
}

// The gaps between the objects gathered: an object whose header is damaged
// breaks its chain, and those above it are found here.
void Gathering::Scan_Gaps() {
  for (auto it = placed_.begin(); it != placed_.end(); ++it) {
    const uint64_t end = Object_End(it->second.object);
    const auto next = std::next(it);
    if (next == placed_.end() || next->first <= end) continue;
    for (uint64_t from = end; from < next->first;) {
      const std::optional<uint32_t> header = walker_.Scan_For_Header(from, next->first);
      if (!header) break;
      Walk_And_Place(*header);
      // The objects placed from it fill the gap up to where their walk
      // stopped, and the gap behind them is scanned when the loop comes to
      // them: neither their data nor that gap is read twice.
      if (placed_.contains(*header)) break;
      from = uint64_t{*header} + kCard_Sector_Size;
    }
  }
}

void Gathering::Scan_And_Place(uint64_t from, uint64_t to) {
  if (from >= to) return;
  for (uint32_t header : walker_.Scan_All(from, to)) {
    if (!placed_.contains(header)) Walk_And_Place(header);
  }
}

// Below the lowest object gathered and above the highest, where objects lie
// whose records are lost and whose chain a damaged header broke.
void Gathering::Scan_Beyond(const Surviving_Records& records, Beyond beyond) {
  if (placed_.empty()) return;
  const uint64_t lowest = placed_.begin()->first;
  uint64_t highest_end = 0;
  for (const auto& [start, placed] : placed_) {
    highest_end = std::max(highest_end, Object_End(placed.object));
  }
  if (beyond == Beyond::kBelow_And_Above) {
    Scan_And_Place(Round_Up_To_Card_Sector(records.End()), lowest);
  }
  Scan_And_Place(highest_end, walker_.Get_Length());
}

// A record whose object has no header of its own takes the room it names
// where nothing else lies, within the objects gathered or right beside them:
// it cannot stand apart, where free space or an old card's bytes lie.
void Gathering::Place_Headerless(const Surviving_Records& records) {
  // Whether a header lies where each record puts its object's: read once, as
  // a record first needs it, since the passes below change only what is
  // gathered, not the card.
  std::vector<std::optional<bool>> has_header(records.Get_Entries().size());
  for (bool added = true; added;) {
    added = false;
    for (size_t i = 0; i < records.Get_Entries().size(); ++i) {
      const Catalogue_Entry& record = records[i];
      const uint64_t header = record.Get_Card_Address() - uint64_t{kObject_Header_Size};
      if (!placed_.empty() && records.Record_Address(i) >= placed_.begin()->first) break;
      if (placed_.contains(header)) continue;
      if (!has_header[i]) has_header[i] = Read_Object_Header(card_, uint32_t(header)).has_value();
      if (*has_header[i]) continue;
      const bool beside = placed_.empty() ||
                          (header >= placed_.begin()->first &&
                           header <= Object_End(placed_.rbegin()->second.object)) ||
                          Object_End(record) == placed_.begin()->first;
      if (beside && Place(record, true)) added = true;
    }
  }
}

std::optional<Gathered> Gathering::Gather(std::optional<uint32_t> anchor,
                                          const Surviving_Records& records,
                                          const std::vector<uint32_t>* whole_scan) {
  for (Catalogue_Entry& object : Confirmed_Objects(card_, records)) {
    Place(std::move(object), false);
  }
  if (anchor) Walk_And_Place(*anchor);
  std::vector<uint64_t> ends;
  for (const auto& [start, placed] : placed_) ends.push_back(Object_End(placed.object));
  for (uint64_t end : ends) Walk_And_Place(end);
  if (whole_scan) {
    for (uint32_t header : *whole_scan) {
      if (!placed_.contains(header)) Walk_And_Place(header);
    }
  } else {
    Beyond beyond = Beyond::kBelow_And_Above;
    if (placed_.empty()) {
      if (std::optional<uint32_t> header = walker_.Scan_Above(records)) Walk_And_Place(*header);
      beyond = Beyond::kAbove;
    }
    Scan_Gaps();
    Scan_Beyond(records, beyond);
  }
  Place_Headerless(records);
  if (placed_.empty()) return std::nullopt;
  Gathered gathered;
  Chain& chain = gathered.chain;
  chain.start = uint32_t(placed_.begin()->first);
  for (auto& [start, placed] : placed_) {
    chain.end = std::max(chain.end, Object_End(placed.object));
    if (placed.rewrite) gathered.header_rewrites.push_back(placed.object);
    chain.objects.push_back(std::move(placed.object));
  }
  return gathered;
}

// The records whose objects are not on the card as they say, each card
// address once.
void Find_Unfound_Records(const Chain& chain, const Surviving_Records& records,
                          Rescue_Findings& findings) {
  std::unordered_map<uint64_t, const Catalogue_Entry*> found;
  for (const Catalogue_Entry& object : chain.objects) found[object.Get_Card_Address()] = &object;
  std::unordered_set<uint64_t> reported;
  for (size_t i = 0; i < records.Get_Entries().size(); ++i) {
    // Bytes among the objects that read as records are no catalogue's.
    if (records.Record_Address(i) >= chain.start) break;
    const Catalogue_Entry& record = records[i];
    const auto it = found.find(record.Get_Card_Address());
    if (it != found.end() && Same_Object(*it->second, record)) continue;
    if (!reported.insert(record.Get_Card_Address()).second) continue;
    findings.Add_About(Rescue_Finding_Kind::kRecord_Not_Found, record, records.Position(i));
  }
}

// The stretches between the objects gathered (upward) and above them, up to
// `length`, that no object header or record describes.
void Find_Unaccounted(const Chain& chain, uint64_t length, Rescue_Findings& findings) {
  uint64_t end = chain.start;
  for (const Catalogue_Entry& object : chain.objects) {
    const uint64_t start = object.Get_Card_Address() - uint64_t{kObject_Header_Size};
    if (start > end) findings.Add(Rescue_Finding_Kind::kUnaccounted, end, start);
    end = std::max(end, Object_End(object));
  }
  if (end < length) findings.Add(Rescue_Finding_Kind::kUnaccounted, end, length);
}

}  // namespace

std::optional<Gathered> Gather_Objects(Object_Walker& walker, Flash_Card& card,
                                       std::optional<uint32_t> anchor,
                                       const Surviving_Records& records, Rescue_Findings& findings,
                                       const std::vector<uint32_t>* whole_scan) {
  std::optional<Gathered> gathered = Gathering(walker, card).Gather(anchor, records, whole_scan);
  if (!gathered) return std::nullopt;
  for (const Catalogue_Entry& object : gathered->header_rewrites) {
    findings.Add_About(Rescue_Finding_Kind::kHeader_Missing, object);
  }
  Find_Unfound_Records(gathered->chain, records, findings);
  Find_Unaccounted(gathered->chain, walker.Get_Length(), findings);
  return gathered;
}
