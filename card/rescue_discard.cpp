/*
 * Chooses between two catalogues by the note's stage. At the durable stage New_Objects walks the
 * chain from new_start and the old records are not read. Otherwise the stretches the run may have
 * changed are worked out first, and each old record is then tested against them twice, for its own
 * bytes and for its object's, and kept only if both miss. Either way findings are added before the
 * catalogue is built.
 */
#include "card/rescue_discard.h"

#include <algorithm>
#include <utility>

#include "card/block_reader.h"
#include "card/catalogue_rules.h"
#include "card/object_header.h"

namespace {

using Stretches = std::vector<std::pair<uint64_t, uint64_t>>;

// Where a -f run at stage 1 has put its tagged headers in [from, to).
Stretches Tagged_Headers(Flash_Card& card, uint32_t tag, uint64_t from, uint64_t to) {
  Stretches found;
  Card_Block_Reader reader(card, from, to);
  Card_Block block;
  while (reader.Next(&block)) {
    // A sector that cannot be read may hold anything.
    if (block.unreadable) {
      // Widened before adding: the end of a sector just below 4 GiB would wrap to 0 in 32 bits,
      // and the overlap test would then never match it.
      found.emplace_back(block.address, uint64_t{block.address} + kCard_Sector_Size);
      continue;
    }
    for (uint32_t offset = 0; offset < block.length; offset += kCard_Sector_Size) {
      const uint8_t* sector = block.data + offset;
      const uint64_t address = uint64_t{block.address} + offset;
      if (Object_Header_Tag(sector) == tag && Object_Header_Record(sector)) {
        found.emplace_back(address, address + kCard_Sector_Size);
      }
    }
  }
  return found;
}

std::unique_ptr<Flash_Card_Catalogue> New_Objects(Object_Walker& walker, Flash_Card& card,
                                                  const Discard_Note& note, uint32_t end,
                                                  Rescue_Findings& findings) {
  Chain chain = walker.Walk_Chain(note.new_start);
  Rescue_Entries entries;
  for (Catalogue_Entry& object : chain.objects) {
    // An object ending exactly at `end` is kept; the first to pass it ends the list.
    if (Object_End(object) > end) break;
    entries.push_back(std::move(object));
  }
  // The count is taken here because the next statement moves `entries` away.
  findings.Add(Rescue_Finding_Kind::kObjects_Found, note.new_start, end, entries.size());
  return std::make_unique<Flash_Card_Catalogue>(card, kCatalogue_Address, std::move(entries),
                                                note.new_start);
}

}  // namespace

std::unique_ptr<Flash_Card_Catalogue> Rescue_Discard(Object_Walker& walker, Flash_Card& card,
                                                     const Discard_Note& note, uint32_t end,
                                                     Rescue_Findings& findings) {
  if (note.stage == Discard_Stage::kDurable) {
    findings.Add(Rescue_Finding_Kind::kDiscard_Durable);
    return New_Objects(walker, card, note, end, findings);
  }
  // Where the old card's bytes may have changed: where a tagged header
  // landed, or, once the data is on its way, wherever the new objects go.
  Stretches changed;
  if (note.stage == Discard_Stage::kData) {
    findings.Add(Rescue_Finding_Kind::kDiscard_Writing_Data, note.new_start, end);
    changed.emplace_back(note.new_start, end);
  } else {
    findings.Add(Rescue_Finding_Kind::kDiscard_Writing_Headers);
    changed = Tagged_Headers(card, note.tag, note.new_start, end);
  }
  // Ranges are half-open, so touching is no hit: with [1000, 1200) changed, an object from 1200 to
  // 1400 is kept.
  const auto hit = [&](uint64_t from, uint64_t to) {
    return std::any_of(changed.begin(), changed.end(),
                       [&](const auto& range) { return range.first < to && from < range.second; });
  };
  Rescue_Entries entries;
  uint64_t lowest = end;
  uint32_t position = 0;
  Read_Records(card, kCatalogue_Address, note.old_entry_count, [&](Catalogue_Entry record) {
    const uint64_t at = kCatalogue_Address + uint64_t{position} * kEntry_Record_Size;
    const uint64_t header = record.Get_Card_Address() - uint64_t{kObject_Header_Size};
    // The record's own bytes come first: if they were overwritten, the address and end read from
    // it mean nothing.
    if (hit(at, at + kEntry_Record_Size)) {
      findings.Add(Rescue_Finding_Kind::kRecord_Overwritten, 0, 0, position);
    } else if (hit(header, Object_End(record))) {
      findings.Add_About(Rescue_Finding_Kind::kObject_Overwritten, record);
    } else {
      lowest = std::min(lowest, header);
      entries.push_back(std::move(record));
    }
    // Counts left-out records too, since `position` gives both the record's address and the number
    // reported.
    ++position;
    return true;
  });
  if (changed.empty()) findings.Add(Rescue_Finding_Kind::kNo_New_Object_Landed);
  // `lowest` starts at `end` and only falls, so it fits 32 bits; with no entry kept it is `end`.
  return std::make_unique<Flash_Card_Catalogue>(card, kCatalogue_Address, std::move(entries),
                                                uint32_t(lowest));
}
