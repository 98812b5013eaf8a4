#include "card/rescue_naming.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "card/catalogue_rules.h"
#include "support/hex_text.h"

namespace {

// A complete note holds every record that differs from its object's header:
// the records on the card, half rewritten, are not needed. A note of the
// run's own changes leaves the others to the records that survive, which are
// the same before and after the run.
Rescue_Entries Name_By_Change_Note(Chain& chain, const Surviving_Records& records,
                                   const Change_Note& changes, Rescue_Findings& findings) {
  findings.Add(Rescue_Finding_Kind::kNamed_By_Change_Note);
  Rescue_Entries entries;
  for (const Catalogue_Entry& object : chain.objects) {
    std::optional<Catalogue_Entry> entry = Apply_Change_Note(changes, object);
    if (!entry && !changes.complete) {
      const std::vector<size_t> surviving = records.Of(object);
      if (!surviving.empty()) {
        entry = records[surviving.front()];
      } else {
        findings.Add_About(Rescue_Finding_Kind::kName_Not_Restored, object);
      }
    }
    entries.push_back(entry.value_or(object));
  }
  return entries;
}

Rescue_Entries Name_By_Records(Chain& chain, const Surviving_Records& records,
                               Rescue_Findings& findings) {
  struct Named {
    Catalogue_Entry entry;
    size_t order;
  };
  std::vector<Named> named;
  const size_t unrecorded = records.Get_Entries().size();
  for (Catalogue_Entry& object : chain.objects) {
    // The distinct records of the object.
    std::vector<size_t> matches;
    for (size_t index : records.Of(object)) {
      const bool again = std::any_of(matches.begin(), matches.end(),
                                     [&](size_t m) { return records[m] == records[index]; });
      if (!again) matches.push_back(index);
    }
    if (matches.empty()) {
      findings.Add_About(Rescue_Finding_Kind::kNamed_From_Header, object);
      named.push_back({std::move(object), unrecorded + named.size()});
      continue;
    }
    size_t chosen = matches.front();
    if (matches.size() > 1) {
      // Records that differ come from a catalogue half rewritten: the one that
      // is not as the object was added is the newer change.
      for (size_t m : matches) {
        if (records[m] != object) chosen = m;
      }
      Rescue_Finding differ;
      differ.kind = Rescue_Finding_Kind::kRecords_Differ;
      differ.number = matches.size();
      differ.object = object;
      differ.kept = records[chosen];
      findings.Add(std::move(differ));
    }
    named.push_back({records[chosen], chosen});
  }
  std::stable_sort(named.begin(), named.end(),
                   [](const Named& a, const Named& b) { return a.order < b.order; });
  Rescue_Entries entries;
  for (Named& one : named) entries.push_back(std::move(one.entry));
  return entries;
}

}  // namespace

std::unique_ptr<Flash_Card_Catalogue> Name_Catalogue(Flash_Card& card, Chain& chain,
                                                     const Surviving_Records& records,
                                                     const std::optional<Change_Note>& changes,
                                                     Rescue_Findings& findings) {
  findings.Add(Rescue_Finding_Kind::kObjects_Found, chain.start, chain.end, chain.objects.size());
  Rescue_Entries entries = changes ? Name_By_Change_Note(chain, records, *changes, findings)
                                   : Name_By_Records(chain, records, findings);
  const uint64_t catalogue_end = kCatalogue_Address + uint64_t{entries.size()} * kEntry_Record_Size;
  if (catalogue_end > chain.start) {
    Fatal_Error("the rebuilt catalogue of " + std::to_string(entries.size()) +
                " entries would reach the objects at " + quelbrin::Hex8(chain.start));
  }
  return std::make_unique<Flash_Card_Catalogue>(card, kCatalogue_Address, std::move(entries),
                                                chain.start);
}
