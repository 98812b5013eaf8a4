#include "card/rescue_chain.h"

#include <algorithm>

#include "base/progress.h"
#include "card/block_reader.h"
#include "card/catalogue_rules.h"
#include "card/object_area.h"
#include "card/object_header.h"

uint64_t Object_Walker::Walk(uint64_t at,
                             const std::function<std::optional<uint64_t>(Catalogue_Entry)>& take) {
  while (at + kObject_Header_Size <= length_) {
    std::optional<Catalogue_Entry> object = Read_Object_Header(card_, uint32_t(at));
    if (!object) break;
    walked_.insert(uint32_t(at));
    const std::optional<uint64_t> next = take(std::move(*object));
    if (!next) break;
    at = *next;
  }
  return at;
}

Chain Object_Walker::Walk_Chain(uint32_t start) {
  Chain chain;
  chain.start = start;
  chain.end = Walk(start, [&](Catalogue_Entry object) {
    const uint64_t end = Object_End(object);
    chain.objects.push_back(std::move(object));
    return std::optional<uint64_t>(end);
  });
  return chain;
}

std::optional<uint32_t> Object_Walker::Scan_Above(const Surviving_Records& records) {
  const uint64_t from = Round_Up_To_Card_Sector(records.End());
  findings_.Add(Rescue_Finding_Kind::kScanning, from, length_);
  return Scan_For_Header(from, length_);
}

void Object_Walker::Scan(uint64_t from, uint64_t to, Unreadable_Sector unreadable,
                         const std::function<bool(uint32_t)>& take, const Sector_Visitor& other) {
  const Progress_Scope progress("Scanning", to > from ? to - from : 0);
  Card_Block_Reader reader(card_, from, to);
  Card_Block block;
  while (reader.Next(&block)) {
    if (block.unreadable) {
      if (unreadable == Unreadable_Sector::kEnds_Scan) return;
      continue;
    }
    for (uint32_t offset = 0; offset < block.length; offset += kCard_Sector_Size) {
      // The signature is looked at first: most sectors are data.
      const uint32_t header = block.address + offset;
      if (!Decode_Object_Header(block.data + offset, header)) {
        if (other) other(header, block.data + offset);
      } else if (!Walked(header) && !take(header)) {
        return;
      }
    }
  }
}

std::optional<uint32_t> Object_Walker::Scan_For_Header(uint64_t from, uint64_t to) {
  std::optional<uint32_t> found;
  Scan(from, to, Unreadable_Sector::kEnds_Scan, [&](uint32_t header) {
    found = header;
    return false;
  });
  return found;
}

std::vector<uint32_t> Object_Walker::Scan_All(uint64_t from, uint64_t to,
                                              const Sector_Visitor& below) {
  std::vector<uint32_t> found;
  Sector_Visitor other;
  if (below) {
    other = [&](uint32_t address, const uint8_t* sector) {
      if (found.empty()) below(address, sector);
    };
  }
  Scan(
      from, to, Unreadable_Sector::kPassed,
      [&](uint32_t header) {
        found.push_back(header);
        return true;
      },
      other);
  return found;
}

std::optional<Chain> Find_Chain(Object_Walker& walker, Flash_Card& card,
                                std::optional<uint32_t> anchor, std::optional<uint64_t> top,
                                const Surviving_Records& records) {
  if (anchor) {
    Chain chain = walker.Walk_Chain(*anchor);
    if (!chain.objects.empty()) return chain;
  }
  const auto recorded = [&](const Catalogue_Entry& object) { return !records.Of(object).empty(); };
  // The surviving records say where their objects' headers are.
  std::vector<uint32_t> named;
  for (const Catalogue_Entry& object : Confirmed_Objects(card, records)) {
    named.push_back(object.Get_Card_Address() - kObject_Header_Size);
  }
  std::sort(named.begin(), named.end());
  std::optional<Chain> best;
  for (uint32_t header : named) {
    if (walker.Walked(header)) continue;
    Chain chain = walker.Walk_Chain(header);
    if (top) {
      // A card with no entries gets back only the objects its old records
      // name, whole up to the old end: objects that a run cut short was
      // writing over them were never synced, and their data may be missing
      // behind a sound header.
      const bool whole =
          chain.end == *top && std::all_of(chain.objects.begin(), chain.objects.end(), recorded);
      if (whole) return chain;
      continue;
    }
    // With no top to reach, the chain reaching highest wins: chains of stale
    // objects below the current ones break where the current ones begin.
    if (!best || chain.end > best->end) best = std::move(chain);
  }
  if (best || top) return best;
  const std::optional<uint32_t> header = walker.Scan_Above(records);
  if (!header) return std::nullopt;
  return walker.Walk_Chain(*header);
}
