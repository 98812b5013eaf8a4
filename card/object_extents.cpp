#include "card/object_extents.h"

#include <algorithm>

#include "card/catalogue.h"
#include "card/object_area.h"

Object_Survey Survey_Objects(const std::vector<std::unique_ptr<Catalogue_Entry>>& entries,
                             uint64_t catalogue_end, uint32_t free_pointer,
                             std::optional<uint64_t> card_length) {
  struct Extent {
    uint64_t start;  // the object header
    uint64_t end;    // behind the room
    uint32_t position;
  };
  Object_Survey survey;
  if (entries.empty()) return survey;
  std::vector<Extent> extents;
  extents.reserve(entries.size());
  const auto problem = [&](Extent_Problem_Kind kind, uint32_t entry, uint32_t other = 0) {
    survey.problems.push_back({kind, entry, other});
  };
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const uint64_t address = entries[i]->Get_Card_Address();
    const uint64_t end = address + Object_Room(entries[i]->Get_Size()) - kObject_Header_Size;
    // An object below the catalogue: only the free pointer can say where the
    // objects should start.
    if (address < uint64_t{kObject_Header_Size} + catalogue_end) {
      problem(Extent_Problem_Kind::kBelow_Catalogue, i);
    }
    if (end > kArea_Span) problem(Extent_Problem_Kind::kBeyond_Area, i);
    if (card_length && address > *card_length) {
      problem(Extent_Problem_Kind::kOff_Card, i);
    } else if (card_length && end > *card_length) {
      problem(Extent_Problem_Kind::kCut_Off, i);
    }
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
    if (extents[reaching].end > extents[i].start) {
      const uint32_t a = extents[reaching].position;
      const uint32_t b = extents[i].position;
      problem(Extent_Problem_Kind::kOverlap, std::min(a, b), std::max(a, b));
    }
    if (extents[i].end > extents[reaching].end) reaching = i;
  }
  survey.start = extents.front().start;
  survey.size = extents[reaching].end - survey.start;
  if (survey.start != free_pointer) problem(Extent_Problem_Kind::kNot_At_Free_Pointer, 0);
  return survey;
}
