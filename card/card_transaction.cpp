/*
 * Collects extents with their bytes and writes them to the card under a journal or marker. Stage
 * or Stage_Replay fills extents_ and payload_, which run in the same order; Commit then has
 * Protect choose and write the protection, Write_In_Place copy the payload out, and the header
 * flush end the change. The header object must hold its new entry count and free pointer before
 * Commit, because Facts encodes both into the journal. Find_Transaction_Marker serves a later run,
 * telling from the header and what its free pointer points at whether a change was left
 * unfinished.
 */
#include "card/card_transaction.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "card/object_area.h"
#include "support/hex_text.h"

namespace {

constexpr uint32_t kSector = kCard_Sector_Size;

// Widened to 64 bits before adding, so an extent near the top of the 32-bit range gets its true
// end instead of wrapping to a low address.
uint64_t End_Of(const Card_Extent& extent) {
  return uint64_t{extent.address} + extent.length;
}

// Where no transaction writes: outside the area, over the header sector
// (the commit record), or off a sector boundary (the journal copies whole
// sectors).
Replay_Refusal Placement_Refusal(const Card_Extent& extent, uint64_t area_end) {
  // The end is exclusive: with an area end of 0x10000, 512 bytes at 0xFE00 fit and 513 do not. An
  // address inside the header sector counts as outside even when it is misaligned too.
  if (extent.address < kSector || End_Of(extent) > area_end) return Replay_Refusal::kOutside_Area;
  if (extent.address % kSector != 0) return Replay_Refusal::kMisaligned;
  return Replay_Refusal::kNone;
}

}  // namespace

Replay_Refusal Check_Replay(const Journal& journal, std::optional<uint64_t> area_length) {
  const uint64_t area_end = std::min(area_length.value_or(kArea_Span), kArea_Span);
  const uint64_t journal_end = journal.address + Journal_Bytes(journal);
  for (const Card_Extent& extent : journal.extents) {
    const Replay_Refusal refusal = Placement_Refusal(extent, area_end);
    if (refusal != Replay_Refusal::kNone) return refusal;
    // Both ranges are half-open, so an extent that ends exactly at the journal's address or starts
    // exactly at its end passes.
    if (extent.address < journal_end && End_Of(extent) > journal.address) {
      return Replay_Refusal::kOverlaps_Journal;
    }
  }
  return Replay_Refusal::kNone;
}

// Card and header are kept by reference, so both must outlive the transaction.
Card_Transaction::Card_Transaction(Flash_Card& card, Flash_Card_Header& header, Stage_Frame frame)
    : card_(card), header_(header), frame_(std::move(frame)) {}

void Card_Transaction::Stage(uint32_t address, std::vector<uint8_t> bytes) {
  if (bytes.empty()) return;
  const Card_Extent extent{address, uint32_t(bytes.size())};
  // A caller's mistake, not the card's.
  if (Placement_Refusal(extent, kArea_Span) != Replay_Refusal::kNone) {
    Fatal_Error("a card transaction cannot write " + quelbrin::Hex8(address) + " + " +
                std::to_string(bytes.size()));
  }
  // Extent and bytes are appended together: Write_In_Place finds each extent's bytes only by
  // adding up the lengths before it.
  extents_.push_back(extent);
  payload_.insert(payload_.end(), bytes.begin(), bytes.end());
}

Replay_Refusal Card_Transaction::Stage_Replay(const Journal& journal,
                                              const std::vector<uint8_t>& payload) {
  // Checked before anything is assigned, so a refusal leaves the header and the staged extents as
  // they were.
  const Replay_Refusal refusal = Check_Replay(journal, card_.Get_Area_Length());
  if (refusal != Replay_Refusal::kNone) return refusal;
  // Replaces whatever was staged. The payload must hold the extents' bytes in journal order, as
  // many as their lengths add up to.
  extents_ = journal.extents;
  payload_ = payload;
  header_.Set_Entry_Count(journal.entry_count);
  header_.Set_Free_Pointer(journal.free_pointer);
  card_marked_ = true;
  return Replay_Refusal::kNone;
}

// Leaves state_ alone: Get_State still reports kStaging until Commit reaches Protect.
void Card_Transaction::Mark_For_User(uint32_t free_pointer, const std::vector<uint8_t>& note) {
  header_.Write_Noted(free_pointer, note);
  card_marked_ = true;
}

// Besides returning the facts, this sets journal_address_, journal_sector_ and journal_, which
// Write_Journal_Under uses later.
Protection_Facts Card_Transaction::Facts(uint64_t journal_start) {
  const uint32_t free_pointer = header_.Get_Free_Pointer();
  // Rounds up to a sector: a start of 0xF9C gives 0x1000, and 0x1000 stays.
  const uint64_t boundary = (journal_start + kSector - 1) / kSector * kSector;
  Journal journal;
  journal.address = journal_address_ = uint32_t(std::min(boundary, kArea_Span - kSector));
  journal.entry_count = header_.Get_Entry_Count();
  journal.free_pointer = free_pointer;
  // Encoded before the extents are assigned, so this form names none of them. With more extents
  // than the capacity, journal_ stays empty, which journal_fits below takes as not fitting.
  journal_sector_ = Encode_Journal(journal, {});
  journal.extents = extents_;
  if (extents_.size() <= kJournal_Extent_Capacity) journal_ = Encode_Journal(journal, payload_);
  // The extents may lie below the journal (the catalogue) or above the free
  // pointer (the objects), never over the journal's own sectors.
  const uint64_t journal_end =
      uint64_t{journal.address} + std::max(journal_.size(), journal_sector_.size());
  const bool clear_of_extents =
      std::none_of(extents_.begin(), extents_.end(), [&](const Card_Extent& extent) {
        return extent.address < journal_end && End_Of(extent) > journal.address;
      });
  Protection_Facts facts;
  facts.journal_fits = !journal_.empty() && clear_of_extents &&
                       uint64_t{journal.address} + journal_.size() <= free_pointer;
  facts.journal_sector_fits = uint64_t{journal.address} + kSector <= free_pointer;
  // These are the values on the card now, unlike the new ones read from header_ above.
  const Header_Fields on_card = header_.Get_On_Card();
  facts.marker_at_journal = on_card.entry_count == 0 && on_card.free_pointer == journal.address;
  // The lowest object header marks the transaction where no journal fits.
  facts.object_header_marks = Read_Object_Header(card_, free_pointer).has_value();
  return facts;
}

void Card_Transaction::Protect(const Commit_Request& request) {
  Protection_Facts facts;
  std::optional<std::vector<uint8_t>> note;
  if (card_marked_) {
    facts.card_marked = true;
  } else {
    facts = Facts(request.journal_start);
    // The callback runs at most once per Commit, and not at all on a card already marked.
    if (Needs_Marker_Note(facts) && request.note) note = request.note();
    facts.note_fits = note.has_value();
  }
  const Protection_Choice choice = Choose_Protection(facts);
  const std::vector<uint8_t>* marker_note = note ? &*note : nullptr;
  switch (choice.protection) {
    case Protection::kMarked:
      state_ = State::kMarked;
      return;
    case Protection::kUnprotected:
      state_ = State::kUnprotected;
      if (!request.unprotected.empty()) Warning(request.unprotected);
      return;
    case Protection::kObject_Header:
      Mark(header_.Get_Free_Pointer(), marker_note);
      return;
    case Protection::kJournal:
    case Protection::kJournal_Sector:
      Write_Journal_Under(choice, marker_note);
      return;
  }
}

void Card_Transaction::Write_Journal_Under(const Protection_Choice& choice,
                                           const std::vector<uint8_t>* note) {
  // From here on the journal is whichever form was chosen, so the length, the saved bytes and the
  // write all follow it.
  if (choice.protection == Protection::kJournal_Sector) journal_ = journal_sector_;
  // The card's own marker may point where the journal goes: that journal
  // is not overwritten while the marker points at it.
  if (choice.mark_object_header_first) {
    Mark(header_.Get_Free_Pointer(), note);
  } else {
    state_ = State::kJournal;
  }
  const uint32_t length = uint32_t(journal_.size());
  // The former bytes must be read before the journal goes over them. The sync precedes Mark so
  // that the marker never points at a journal that has not reached the card.
  journal_cover_.resize(length);
  card_.Read(journal_address_, journal_cover_.data(), length);
  card_.Write(journal_address_, journal_.data(), length);
  card_.Sync();
  Mark(journal_address_, note);
}

void Card_Transaction::Mark(uint32_t free_pointer, const std::vector<uint8_t>* note) {
  state_ = State::kMarked;
  header_.Write_Marker(free_pointer, note);
}

void Card_Transaction::Write_In_Place() {
  uint64_t at = 0;
  for (const Card_Extent& extent : extents_) {
    card_.Write(extent.address, payload_.data() + at, extent.length);
    at += extent.length;
  }
  // The extents must be on the card before Commit flushes the header that declares them complete.
  card_.Sync();
}

void Card_Transaction::Commit(const Commit_Request& request) {
  const auto protect_and_write = [&] {
    Protect(request);
    Write_In_Place();
  };
  if (request.opening.empty()) {
    protect_and_write();
  } else {
    frame_(request.opening, request.closing, protect_and_write);
  }
  // An unprotected commit keeps its state through the header flush, so Get_State goes on telling
  // that no marker covers it.
  if (state_ != State::kUnprotected) state_ = State::kCommitting;
  header_.Flush_If_Changed(frame_);
  // Empty unless Write_Journal_Under ran, so there is nothing to give back. The restore waits for
  // the header flush because until then the marker still needs the journal.
  if (journal_cover_.empty()) return;
  state_ = State::kCleaning;
  card_.Write(journal_address_, journal_cover_.data(), uint32_t(journal_cover_.size()));
  card_.Sync();
}

std::optional<Transaction_Marker> Find_Transaction_Marker(Flash_Card& card,
                                                          const Flash_Card_Header& header) {
  // A header with entries is no marker, so the card is not searched further.
  if (header.Get_Entry_Count() != 0) return std::nullopt;
  const uint32_t free_pointer = header.Get_Free_Pointer();
  Transaction_Marker marker;
  marker.journal = Read_Journal(card, free_pointer);
  if (!marker.journal && !Read_Object_Header(card, free_pointer)) return std::nullopt;
  return marker;
}
