/*
 * Judges whether a card's header values and catalogue records fit together, and words what does
 * not. Validate_Catalogue collects the header's problems, checks each record's object, sorts the
 * objects by address to find overlaps, and ends with the free pointer. That order matters, because
 * First_Refused takes the first problem in the list that Refuses_Loading names, for
 * Refusal_Message and Refusal_Hint to word. Problem_Finding words a problem in detail and needs
 * the same records its positions were counted in. No state is kept between calls.
 */
#include "card/catalogue_rules.h"

#include <algorithm>

#include "card/describe.h"
#include "card/hints.h"
#include "support/hex_text.h"

using Kind = Catalogue_Problem_Kind;

namespace {

// The problems worded with this text are raised when the length is known; value_or keeps an empty
// length from being dereferenced.
std::string Card_End_Text(std::optional<uint64_t> length) {
  return "the end of the card (" + std::to_string(length.value_or(0)) + " bytes)";
}

// "(a DFS disc named 'GAMES' at 000fe000)": what follows an entry's position.
std::string Entry_Details(const Catalogue_Entry& entry) {
  return "(" + Describe_Kind(entry, Kind_Text::kPhrase) + (entry.Is_Deleted() ? ", deleted," : "") +
         " at " + quelbrin::Hex8(entry.Get_Card_Address()) + ")";
}

}  // namespace

// A size of 1000 gives 1024 + 512 = 1536, and a size of 0 still needs the 512 bytes of its header.
uint64_t Object_Room(uint32_t size) {
  return Round_Up_To_Card_Sector(size) + kObject_Header_Size;
}

std::vector<Catalogue_Problem> Header_Value_Problems(const Header_Values& header) {
  std::vector<Catalogue_Problem> problems;
  // Widened before multiplying, so a damaged count cannot wrap. 100 entries end at 512 + 6400 =
  // 0x1b00, past a free pointer of 0x1000; ending exactly at the pointer is allowed.
  const uint64_t catalogue_end =
      kCatalogue_Address + uint64_t{header.entry_count} * kEntry_Record_Size;
  if (catalogue_end > header.free_pointer) problems.push_back({Kind::kPast_Free_Pointer});
  // With no objects there is no header at the free pointer, so it may equal the device's length.
  if (header.entry_count == 0) return problems;
  // Eight headers need 4096 bytes, but a free pointer of 0xfffffc00 leaves 1024 below 4 GiB.
  if (uint64_t{header.entry_count} * kObject_Header_Size > kArea_Span - header.free_pointer) {
    problems.push_back({Kind::kNo_Room_For_Headers});
  }
  // The header at the free pointer must fit whole: 0x1000 + 0x200 exceeds a device of 0x1100
  // bytes. An unknown length skips the test.
  if (header.card_length &&
      uint64_t{header.free_pointer} + kObject_Header_Size > *header.card_length) {
    problems.push_back({Kind::kFree_Pointer_Off_Card});
  }
  return problems;
}

uint64_t Records_Below(uint64_t limit) {
  // The comparison keeps the unsigned subtraction from wrapping, and the division drops a partial
  // record: 512 + 64 * 3 + 63 gives 3.
  return limit > kCatalogue_Address ? (limit - kCatalogue_Address) / kEntry_Record_Size : 0;
}

uint64_t Readable_Records(const Header_Values& header) {
  // A count of 100 with the free pointer at 0x1000 is cut to (4096 - 512) / 64 = 56.
  uint64_t readable = std::min<uint64_t>(header.entry_count, Records_Below(header.free_pointer));
  if (header.card_length) readable = std::min(readable, Records_Below(*header.card_length));
  return readable;
}

std::optional<Catalogue_Problem> Lost_Count_Problem(
    const Header_Values& header, const std::vector<Catalogue_Entry>& first_sector,
    const std::function<bool(const Catalogue_Entry&)>& has_object_header) {
  for (uint32_t i = 0; i < first_sector.size(); ++i) {
    const uint64_t address = first_sector[i].Get_Card_Address();
    // The header size is added to the pointer rather than taken from the address, which would wrap
    // for an address below 512. With the pointer at 0x10000, address 0x10200 is the lowest that
    // goes on to the callback.
    if (address < uint64_t{kObject_Header_Size} + header.free_pointer) continue;
    if (has_object_header(first_sector[i])) return Catalogue_Problem{Kind::kCount_Lost, i};
  }
  return std::nullopt;
}

Catalogue_Validation Validate_Catalogue(const Header_Values& header,
                                        const std::vector<Catalogue_Entry>& entries) {
  struct Extent {
    uint64_t start;  // the object header
    uint64_t end;    // behind the room
    uint32_t position;
  };
  Catalogue_Validation validation;
  validation.problems = Header_Value_Problems(header);
  // The code below relies on at least one extent: front() and extents[reaching] need it.
  if (entries.empty()) return validation;
  const std::optional<uint64_t> card_length = header.card_length;
  // Measured by the records passed in, not the header's count, so an inflated count does not put
  // every object below the catalogue.
  const uint64_t catalogue_end = kCatalogue_Address + uint64_t{entries.size()} * kEntry_Record_Size;
  std::vector<Extent> extents;
  extents.reserve(entries.size());
  const auto problem = [&](Kind kind, uint32_t entry, uint32_t other = 0) {
    validation.problems.push_back({kind, entry, other});
  };
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const uint64_t address = entries[i].Get_Card_Address();
    // Object_Room includes the header, which lies below the address, so it is taken off again:
    // 0x10000 with size 0x8000 ends at 0x18000.
    const uint64_t end = address + Object_Room(entries[i].Get_Size()) - kObject_Header_Size;
    // An object below the catalogue: only the free pointer can say where the
    // objects should start.
    if (address < uint64_t{kObject_Header_Size} + catalogue_end) problem(Kind::kBelow_Catalogue, i);
    if (end > kArea_Span) problem(Kind::kBeyond_Area, i);
    // An address equal to the length still has its whole header on the card, so that object is at
    // most cut off. The else keeps one entry from being reported as both.
    if (card_length && address > *card_length) {
      problem(Kind::kOff_Card, i);
    } else if (card_length && end > *card_length) {
      problem(Kind::kCut_Off, i);
    }
    // An address below 512 would wrap to a huge start and sort last; it is held at 0 and has
    // already been reported as below the catalogue.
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
    // Objects that merely touch do not overlap. With entry 0 reaching 0x18000, entry 1 (to
    // 0x11200) and entry 2 (from 0x11e00) are both paired with entry 0, although they do not meet
    // each other.
    if (extents[reaching].end > extents[i].start) {
      const uint32_t a = extents[reaching].position;
      const uint32_t b = extents[i].position;
      problem(Kind::kOverlap, std::min(a, b), std::max(a, b));
    }
    if (extents[i].end > extents[reaching].end) reaching = i;
  }
  validation.objects_start = extents.front().start;
  // After the loop, reaching marks the highest end, which need not belong to the last extent.
  // Extents 0xe00 to 0x1400 and 0x1400 to 0x1600 give 0x800.
  validation.objects_size = extents[reaching].end - validation.objects_start;
  if (validation.objects_start != header.free_pointer) {
    validation.problems.push_back({Kind::kNot_At_Free_Pointer, 0, 0, validation.objects_start});
  }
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

std::string Finding_Entry_Name(uint32_t position, const Catalogue_Entry& entry) {
  return "entry " + std::to_string(position) + " " + Entry_Details(entry);
}

// The check's words name what loading's refusal only counts: the entries'
// kinds and places, the header's numbers and the device's length.
std::string Problem_Finding(const Catalogue_Problem& problem, const Header_Values& header,
                            const std::vector<Catalogue_Entry>& records) {
  using quelbrin::Hex8;
  const std::string count = std::to_string(header.entry_count);
  const std::string free_pointer = Hex8(header.free_pointer);
  // A lambda, so that records is indexed just for the kinds that name an entry; a header problem
  // can come with an empty list.
  const auto entry = [&] { return Finding_Entry_Name(problem.entry, records[problem.entry]); };
  switch (problem.kind) {
    case Kind::kPast_Free_Pointer:
      return "the catalogue of " + count + " entries ends at " +
             Hex8(kCatalogue_Address + uint64_t{header.entry_count} * kEntry_Record_Size) +
             ", beyond the free pointer " + free_pointer;
    case Kind::kNo_Room_For_Headers:
      return "the object headers of " + count + " entries cannot all lie above the free pointer " +
             free_pointer;
    case Kind::kFree_Pointer_Off_Card:
      return "the free pointer " + free_pointer + " lies beyond " +
             Card_End_Text(header.card_length);
    case Kind::kBelow_Catalogue:
      return entry() + " lies below the end of the catalogue";
    case Kind::kBeyond_Area:
      return entry() + " reaches beyond the end of the 4 GiB area";
    case Kind::kOff_Card:
      return entry() + " lies beyond " + Card_End_Text(header.card_length);
    case Kind::kCut_Off:
      return entry() + " is cut off by " + Card_End_Text(header.card_length);
    case Kind::kOverlap:
      return "entries " + std::to_string(problem.entry) + " " +
             Entry_Details(records[problem.entry]) + " and " + std::to_string(problem.other) + " " +
             Entry_Details(records[problem.other]) + " overlap";
    case Kind::kNot_At_Free_Pointer:
      return "the lowest object header lies at " + Hex8(problem.lowest) +
             ", not at the free pointer " + free_pointer;
    case Kind::kCount_Lost:
      return "the header lists no entries, but " + entry() +
             " and its object header are on the card";
  }
  // The switch has no default, which lets compilers warn about a kind without words; this return
  // serves values outside the enum.
  return "";
}

const char* Refusal_Hint(const Catalogue_Problem& problem) {
  // Groups the kinds as Refusal_Message does; a kind moved in one switch must move in the other,
  // or message and hint disagree.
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

// The result points into the caller's vector, so it is valid until that vector changes or goes
// away. For a cut-off followed by an overlap it is the overlap.
const Catalogue_Problem* First_Refused(const std::vector<Catalogue_Problem>& problems) {
  const auto it = std::find_if(problems.begin(), problems.end(), Refuses_Loading);
  return it == problems.end() ? nullptr : &*it;
}
