/*
 * Checks a card's catalogue using plain 64-bit arithmetic on values already read, without touching
 * the card itself. Validate_Catalogue starts with the header's problems, adds those of each entry,
 * then sorts the objects' extents to find overlaps and the lowest header. Problems are collected
 * rather than thrown, and their order matters: First_Refused picks the earliest one that
 * Refuses_Loading accepts as fatal, and the message and hint are then chosen from its kind.
 */
#include "card/catalogue_rules.h"

#include <algorithm>

#include "card/hints.h"

using Kind = Catalogue_Problem_Kind;

// Size 1000 with 512-byte sectors rounds up to 1024 and gives 1536; size 0 still needs 512 for the
// header.
uint64_t Object_Room(uint32_t size) {
  return (uint64_t{size} + kCard_Sector_Size - 1) / kCard_Sector_Size * kCard_Sector_Size +
         kObject_Header_Size;
}

std::vector<Catalogue_Problem> Header_Value_Problems(const Header_Values& header) {
  std::vector<Catalogue_Problem> problems;
  const uint64_t catalogue_end =
      kCatalogue_Address + uint64_t{header.entry_count} * kEntry_Record_Size;
  if (catalogue_end > header.free_pointer) problems.push_back({Kind::kPast_Free_Pointer});
  // Without this return, an empty card whose free pointer is the top of the card would fail the
  // last check, which wants 512 bytes above it.
  if (header.entry_count == 0) return problems;
  // Eight entries at 0xFFFFFC00 need 4096 bytes of headers, but only 1024 remain below 4 GiB.
  if (uint64_t{header.entry_count} * kObject_Header_Size > kArea_Span - header.free_pointer) {
    problems.push_back({Kind::kNo_Room_For_Headers});
  }
  if (header.card_length &&
      uint64_t{header.free_pointer} + kObject_Header_Size > *header.card_length) {
    problems.push_back({Kind::kFree_Pointer_Off_Card});
  }
  return problems;
}

Catalogue_Validation Validate_Catalogue(
    const Header_Values& header, const std::vector<std::unique_ptr<Catalogue_Entry>>& entries) {
  struct Extent {
    uint64_t start;  // the object header
    uint64_t end;    // behind the room
    uint32_t position;
  };
  Catalogue_Validation validation;
  validation.problems = Header_Value_Problems(header);
  // The front and reaching extents used below exist only if there is at least one entry.
  if (entries.empty()) return validation;
  const std::optional<uint64_t> card_length = header.card_length;
  // Counts the records actually passed in, which may be fewer than header.entry_count.
  const uint64_t catalogue_end = kCatalogue_Address + uint64_t{entries.size()} * kEntry_Record_Size;
  std::vector<Extent> extents;
  extents.reserve(entries.size());
  const auto problem = [&](Kind kind, uint32_t entry, uint32_t other = 0) {
    validation.problems.push_back({kind, entry, other});
  };
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const uint64_t address = entries[i]->Get_Card_Address();
    const uint64_t end = address + Object_Room(entries[i]->Get_Size()) - kObject_Header_Size;
    // An object below the catalogue: only the free pointer can say where the
    // objects should start.
    if (address < uint64_t{kObject_Header_Size} + catalogue_end) problem(Kind::kBelow_Catalogue, i);
    if (end > kArea_Span) problem(Kind::kBeyond_Area, i);
    // The address is also the header's end, so an address equal to the card length leaves the
    // header whole and only the room cut off.
    if (card_length && address > *card_length) {
      problem(Kind::kOff_Card, i);
    } else if (card_length && end > *card_length) {
      problem(Kind::kCut_Off, i);
    }
    // An address below 512 would wrap the unsigned subtraction, so its start is held at 0.
    const uint64_t start = address >= kObject_Header_Size ? address - kObject_Header_Size : 0;
    extents.push_back({start, end, i});
  }
  std::sort(extents.begin(), extents.end(),
            [](const Extent& a, const Extent& b) { return a.start < b.start; });
  // Each object is compared with the one that reaches highest below it, so
  // that an object lying inside a large one is found too, not only its
  // neighbour in address order.
  size_t reaching = 0;
  for (size_t i = 1; i < extents.size(); ++i) {
    // Touching is allowed: an end of 0x1400 meets a start of 0x1400. An object is reported against
    // one other at most, not against every object it meets.
    if (extents[reaching].end > extents[i].start) {
      const uint32_t a = extents[reaching].position;
      const uint32_t b = extents[i].position;
      // Address order says nothing about catalogue order, so the lower position is put first.
      problem(Kind::kOverlap, std::min(a, b), std::max(a, b));
    }
    if (extents[i].end > extents[reaching].end) reaching = i;
  }
  validation.objects_start = extents.front().start;
  validation.objects_size = extents[reaching].end - validation.objects_start;
  if (validation.objects_start != header.free_pointer) problem(Kind::kNot_At_Free_Pointer, 0);
  return validation;
}

bool Refuses_Loading(const Catalogue_Problem& problem) {
  return problem.kind != Kind::kCut_Off;
}

std::string Refusal_Message(const Catalogue_Problem& problem) {
  switch (problem.kind) {
    case Kind::kBeyond_Area:
    case Kind::kOff_Card:
      return "Flash card catalogue entry " + std::to_string(problem.entry) +
             " lies beyond the end of the card area";
    case Kind::kOverlap:
      return "Flash card catalogue entries " + std::to_string(problem.entry) + " and " +
             std::to_string(problem.other) + " overlap on the card";
    default:
      return "Flash card catalogue is inconsistent with free pointer";
  }
}

const char* Refusal_Hint(const Catalogue_Problem& problem) {
  switch (problem.kind) {
    case Kind::kBeyond_Area:
    case Kind::kOff_Card:
      return kHint_Beyond_End;
    case Kind::kOverlap:
      return kHint_Overlap;
    default:
      return kHint_Inconsistent;
  }
}

// The result points into the given vector, so it must not outlive it or a change that moves its
// elements.
const Catalogue_Problem* First_Refused(const std::vector<Catalogue_Problem>& problems) {
  const auto it = std::find_if(problems.begin(), problems.end(), Refuses_Loading);
  return it == problems.end() ? nullptr : &*it;
}
