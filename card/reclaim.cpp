#include "card/reclaim.h"

#include <algorithm>

#include "base/progress.h"
#include "card/card_transaction.h"
#include "card/catalogue_rules.h"
#include "card/journal.h"
#include "card/object_header.h"

namespace {

// The live entries as they stand after the first `done` moves of the plan.
// The moves follow the kept entries they belong to, in the same order (the
// highest first, each at a distinct address), so one walk pairs them.
std::vector<Catalogue_Entry> Entries_After(const Reclaim_Plan& plan, size_t done) {
  std::vector<Catalogue_Entry> entries;
  entries.reserve(plan.kept.size());
  size_t move = 0;
  for (const Catalogue_Entry& kept : plan.kept) {
    Catalogue_Entry entry = kept;
    if (move < plan.moves.size() && plan.moves[move].to == kept.Get_Card_Address()) {
      // The moves not made yet leave their objects where they were.
      if (move >= done) entry.Set_Card_Address(plan.moves[move].entry.Get_Card_Address());
      ++move;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The lowest object header of the entries; `top` when there are none.
uint32_t Lowest_Header(const std::vector<Catalogue_Entry>& entries, uint32_t top) {
  uint32_t lowest = top;
  for (const Catalogue_Entry& entry : entries) {
    lowest = std::min(lowest, entry.Get_Card_Address() - kObject_Header_Size);
  }
  return lowest;
}

// The journal lies behind the catalogue as the card held it before the
// run, which the first step shortens: until that step commits, the old
// header lists every old record.
uint32_t Journal_Address(const Flash_Card_Catalogue& catalogue) {
  return uint32_t(Round_Up_To_Card_Sector(catalogue.Get_Catalogue_End()));
}

// Whether the move's new place lies wholly above its old one: then no
// live object holds a byte of it until the move's commit lists it there.
bool Lands_Clear(const Reclaim_Move& move) {
  return uint64_t{move.to} - kObject_Header_Size >=
         uint64_t{move.entry.Get_Card_Address()} + move.entry.Get_Allocated_Size();
}

// The steps: one per move, or a single one that only drops deleted entries.
size_t Step_Count(const Reclaim_Plan& plan) {
  return std::max<size_t>(plan.moves.size(), 1);
}

}  // namespace

Reclaim_Plan Plan_Reclaim(const Flash_Card_Catalogue& catalogue) {
  std::vector<const Catalogue_Entry*> entries;
  catalogue.For_Each([&](const Catalogue_Entry& entry) { entries.push_back(&entry); });
  std::sort(entries.begin(), entries.end(), [](const Catalogue_Entry* a, const Catalogue_Entry* b) {
    return a->Get_Card_Address() > b->Get_Card_Address();
  });
  Reclaim_Plan plan;
  // Where the next live object's room ends: the top of the objects.
  uint32_t top = catalogue.Get_Objects_End();
  for (const Catalogue_Entry* entry : entries) {
    if (entry->Is_Deleted() || entry->Is_Vacant()) {
      plan.dropped.push_back(*entry);
      continue;
    }
    const uint32_t to = top - entry->Get_Allocated_Size();
    Catalogue_Entry kept = *entry;
    kept.Set_Card_Address(to);
    plan.kept.push_back(kept);
    if (to != entry->Get_Card_Address()) {
      const uint32_t bytes = kObject_Header_Size + entry->Get_Allocated_Size();
      plan.moves.push_back({*entry, to, bytes});
      plan.bytes_moved += bytes;
    }
    top = to - kObject_Header_Size;
  }
  plan.free_pointer = top;
  plan.gained = uint64_t{top} - catalogue.Get_Free_Pointer() +
                uint64_t{catalogue.Get_Entry_Count() - plan.kept.size()} * kEntry_Record_Size;
  return plan;
}

std::optional<uint64_t> Journal_Shortfall(const Flash_Card_Catalogue& catalogue,
                                          const Reclaim_Plan& plan) {
  const uint32_t records = uint32_t(plan.kept.size() * kEntry_Record_Size);
  const uint32_t journal_address = Journal_Address(catalogue);
  uint64_t shortfall = 0;
  uint32_t free_pointer = catalogue.Get_Free_Pointer();
  for (size_t step = 0; step < Step_Count(plan); ++step) {
    Journal journal;
    journal.address = journal_address;
    if (step < plan.moves.size() && !Lands_Clear(plan.moves[step])) {
      journal.extents.push_back(
          {plan.moves[step].to - kObject_Header_Size, plan.moves[step].bytes});
    }
    journal.extents.push_back({kCatalogue_Address, records});
    const uint64_t needed = uint64_t{journal_address} + Journal_Bytes(journal);
    if (needed > free_pointer) shortfall = std::max(shortfall, needed - free_pointer);
    free_pointer = Lowest_Header(Entries_After(plan, step + 1), catalogue.Get_Objects_End());
  }
  if (shortfall == 0) return std::nullopt;
  return shortfall;
}

void Reclaim(Flash_Card& card, Flash_Card_Header& header, const Flash_Card_Catalogue& catalogue,
             const Reclaim_Plan& plan) {
  if (plan.Is_Empty()) return;
  for (size_t step = 0; step < Step_Count(plan); ++step) {
    std::vector<Catalogue_Entry> entries = Entries_After(plan, step + 1);
    const uint32_t free_pointer = Lowest_Header(entries, catalogue.Get_Objects_End());
    const uint32_t count = uint32_t(entries.size());
    Flash_Card_Catalogue after(card, kCatalogue_Address, std::move(entries), free_pointer);
    // Each move is a step of the driver's one stage of the reclaim.
    Card_Transaction transaction(card, header, No_Stage);
    uint64_t moved = 0;
    if (step < plan.moves.size()) {
      const Reclaim_Move& move = plan.moves[step];
      // The header sector and room as they lie, the header's record
      // pointing at the new place; the rest of the header sector (a -f
      // run's tag included) moves as it is.
      std::vector<uint8_t> bytes(move.bytes);
      const uint32_t from = move.entry.Get_Card_Address() - kObject_Header_Size;
      card.Read(from, bytes.data(), move.bytes);
      const std::optional<Catalogue_Entry> record = Object_Header_Record(bytes.data());
      Catalogue_Entry moved_record = record.value_or(move.entry);
      moved_record.Set_Card_Address(move.to);
      if (record) {
        // Keep whatever else the old header sector held.
        Set_Object_Header_Record(bytes.data(), moved_record);
      } else {
        Encode_Object_Header(moved_record, bytes.data());
      }
      const uint32_t to = move.to - kObject_Header_Size;
      if (Lands_Clear(move)) {
        // Over room that no live object holds: written and synced ahead of
        // the transaction, which then journals only the catalogue.
        card.Write(to, bytes.data(), move.bytes);
        card.Sync();
      } else {
        transaction.Stage(to, std::move(bytes));
      }
      moved = move.bytes;
    }
    transaction.Stage(kCatalogue_Address, after.Sorted_Records());
    header.Set_Entry_Count(count);
    header.Set_Free_Pointer(free_pointer);
    Commit_Request request;
    request.journal_start = Journal_Address(catalogue);
    transaction.Commit(request);
    Progress_Advance(moved);
  }
}
