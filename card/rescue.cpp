#include "card/rescue.h"

#include <algorithm>

#include "base/messages.h"
#include "card/catalogue_rules.h"
#include "card/object_area.h"
#include "card/object_header.h"
#include "card/rescue_chain.h"
#include "card/rescue_discard.h"
#include "card/rescue_gather.h"
#include "card/rescue_journal.h"
#include "card/rescue_naming.h"
#include "card/rescue_whole_card.h"
#include "card/write_back.h"

namespace {

[[noreturn]] void No_Object_Headers() {
  Fatal_Error("no object headers found on the flash card: its catalogue cannot be rebuilt");
}

// Picks the rescue for the card's state and carries it out.
class Rescue_Planner {
 public:
  Rescue_Planner(Flash_Card& card, const Flash_Card_Header& header, Rescue_Findings& findings)
      : card_(card),
        header_(header),
        findings_(findings),
        walker_(card, card.Get_Area_Length().value_or(kArea_Span), findings) {}

  Rescue_Plan Plan();

 private:
  // One chain of objects (card/rescue_chain.h) from `anchor`, named from
  // `records`, the surviving records below it.
  std::unique_ptr<Flash_Card_Catalogue> Rebuild(uint32_t anchor, const Surviving_Records& records);
  // A card of no entries: the chain that the old records name, ending at
  // `top`; where their objects end elsewhere, the whole card.
  Rescue_Plan Rebuild_Empty(uint32_t top);
  // Every object at once (card/rescue_gather.h); `record_count` is how many
  // records to consider, from the catalogue's address up, and the records
  // up to the anchor beside them: a count smaller than the catalogue's
  // must not lose the names of the rest.
  Rescue_Plan Rebuild_Damaged(std::optional<uint32_t> anchor, uint64_t record_count);
  // Every object on the card, whatever the header says
  // (card/rescue_whole_card.h).
  Rescue_Plan Rebuild_Whole_Card(std::optional<uint64_t> formatted_top);
  // Whether `records` name an object whose header, below `address`,
  // confirms it.
  bool Names_Objects_Below(const Surviving_Records& records, uint32_t address);
  // The records of the catalogue that `values` describe, when it loads
  // (card/catalogue_rules.h); when it does not, why not is found.
  std::optional<Rescue_Entries> Loaded_Records(const Header_Values& values);
  // The objects whose headers are missing, among the records of a catalogue
  // that loads.
  Rescue_Plan Missing_Headers(Rescue_Entries records);

  Flash_Card& card_;
  const Flash_Card_Header& header_;
  Rescue_Findings& findings_;
  Object_Walker walker_;
  // The marker's changes note: with it, the object headers name the objects.
  std::optional<Change_Note> changes_;
};

Rescue_Plan Rescue_Planner::Plan() {
  if (header_.Is_Lost()) {
    findings_.Add(header_.Is_Unreadable() ? Rescue_Finding_Kind::kHeader_Unreadable
                                          : Rescue_Finding_Kind::kHeader_Unsigned);
    return Rebuild_Whole_Card(std::nullopt);
  }
  const std::optional<Write_Back_Marker> marker = Find_Write_Back_Marker(card_, header_);
  Rescue_Plan plan;
  if (marker && marker->discard) {
    plan.catalogue =
        Rescue_Discard(walker_, card_, *marker->discard, header_.Get_Free_Pointer(), findings_);
    return plan;
  }
  if (marker) changes_ = marker->changes;
  if (marker && marker->journal) {
    const Journal& journal = *marker->journal;
    findings_.Add(Rescue_Finding_Kind::kJournal_Marked, journal.address);
    if (!journal.extents.empty()) {
      plan.catalogue = Complete_From_Journal(card_, journal, findings_);
      if (plan.catalogue) {
        plan.replay = journal;
        return plan;
      }
    }
    plan.catalogue = Rebuild(
        journal.free_pointer,
        Read_Surviving_Records(card_, journal.free_pointer, Record_Run::kUp_To_Implausible));
    return plan;
  }
  if (marker) {
    const uint32_t marked = header_.Get_Free_Pointer();
    const Surviving_Records records =
        Read_Surviving_Records(card_, marked, Record_Run::kUp_To_Implausible);
    if (Names_Objects_Below(records, marked)) {
      // A write-back's marker points at the lowest object header: a header
      // of no entries with objects below it is a format over the card whose
      // top fell on an object header.
      findings_.Add(Rescue_Finding_Kind::kObjects_Below_Marker, marked);
      return Rebuild_Whole_Card(marked);
    }
    findings_.Add(Rescue_Finding_Kind::kObject_Header_Marked, marked);
    plan.catalogue = Rebuild(marked, records);
    return plan;
  }
  const Header_Values values{header_.Get_Entry_Count(), header_.Get_Free_Pointer(),
                             card_.Get_Area_Length()};
  const bool plausible = Header_Value_Problems(values).empty();
  if (values.entry_count == 0 && plausible) {
    // A fresh card, or one emptied by -f: its objects, if any, end at the
    // free pointer.
    findings_.Add(Rescue_Finding_Kind::kNo_Entries, values.free_pointer);
    return Rebuild_Empty(values.free_pointer);
  }
  if (values.entry_count == 0) {
    // A header of no entries whose free pointer lies where no card's can: a
    // damaged header, not a -f.
    findings_.Add(Rescue_Finding_Kind::kImplausible_Empty_Header, values.free_pointer);
    return Rebuild_Whole_Card(std::nullopt);
  }
  std::optional<Rescue_Entries> records = Loaded_Records(values);
  if (!records) {
    // Values that no card has say nothing of where to look.
    if (!plausible) return Rebuild_Whole_Card(std::nullopt);
    std::optional<uint32_t> anchor;
    if (Read_Object_Header(card_, values.free_pointer)) anchor = values.free_pointer;
    return Rebuild_Damaged(anchor, values.entry_count);
  }
  plan = Missing_Headers(std::move(*records));
  if (plan.header_rewrites.empty()) findings_.Add(Rescue_Finding_Kind::kLoads_Soundly);
  return plan;
}

std::unique_ptr<Flash_Card_Catalogue> Rescue_Planner::Rebuild(uint32_t anchor,
                                                              const Surviving_Records& records) {
  std::optional<Chain> chain = Find_Chain(walker_, card_, anchor, std::nullopt, records);
  if (!chain) No_Object_Headers();
  return Name_Catalogue(card_, *chain, records, changes_, findings_);
}

Rescue_Plan Rescue_Planner::Rebuild_Empty(uint32_t top) {
  Rescue_Plan plan;
  const Surviving_Records records =
      Read_Surviving_Records(card_, top, Record_Run::kUp_To_Implausible);
  if (std::optional<Chain> chain = Find_Chain(walker_, card_, std::nullopt, top, records)) {
    plan.catalogue = Name_Catalogue(card_, *chain, records, changes_, findings_);
    return plan;
  }
  // Objects that the old records name but that do not end at the free
  // pointer: not a card emptied by -f, whose objects end there, but a
  // header written over the card's (a format, perhaps of a wrong size), it
  // may be after the catalogue's first sectors were lost too.
  const Surviving_Records all = Read_Surviving_Records(card_, top, Record_Run::kSkip_Implausible);
  if (Confirmed_Objects(card_, all).empty()) {
    findings_.Add(Rescue_Finding_Kind::kNothing_Whole);
    return plan;
  }
  findings_.Add(Rescue_Finding_Kind::kNot_Whole_At_Top, top);
  return Rebuild_Whole_Card(top);
}

Rescue_Plan Rescue_Planner::Rebuild_Whole_Card(std::optional<uint64_t> formatted_top) {
  Whole_Card_Rescue rescue =
      Rescue_Whole_Card(card_, walker_.Get_Length(), formatted_top, findings_);
  if (!rescue.catalogue) No_Object_Headers();
  Rescue_Plan plan;
  plan.catalogue = std::move(rescue.catalogue);
  plan.header_rewrites = std::move(rescue.header_rewrites);
  return plan;
}

Rescue_Plan Rescue_Planner::Rebuild_Damaged(std::optional<uint32_t> anchor, uint64_t record_count) {
  const uint64_t limit = std::max(kCatalogue_Address + record_count * kEntry_Record_Size,
                                  uint64_t{anchor.value_or(0)});
  const Surviving_Records records = Read_Surviving_Records(
      card_, std::min<uint64_t>(limit, walker_.Get_Length()), Record_Run::kSkip_Implausible);
  std::optional<Gathered> gathered = Gather_Objects(walker_, card_, anchor, records, findings_);
  if (!gathered) No_Object_Headers();
  Rescue_Plan plan;
  plan.header_rewrites = std::move(gathered->header_rewrites);
  plan.catalogue = Name_Catalogue(card_, gathered->chain, records, changes_, findings_);
  return plan;
}

bool Rescue_Planner::Names_Objects_Below(const Surviving_Records& records, uint32_t address) {
  const Rescue_Entries confirmed = Confirmed_Objects(card_, records);
  return std::any_of(confirmed.begin(), confirmed.end(), [&](const Catalogue_Entry& object) {
    return object.Get_Card_Address() - kObject_Header_Size < address;
  });
}

std::optional<Rescue_Entries> Rescue_Planner::Loaded_Records(const Header_Values& values) {
  Rescue_Finding refused;
  refused.kind = Rescue_Finding_Kind::kCatalogue_Refused;
  const std::vector<Catalogue_Problem> header_problems = Header_Value_Problems(values);
  if (const Catalogue_Problem* problem = First_Refused(header_problems)) {
    refused.problem = *problem;
    findings_.Add(std::move(refused));
    return std::nullopt;
  }
  Rescue_Entries entries;
  const uint32_t read =
      Read_Records(card_, kCatalogue_Address, values.entry_count, [&](Catalogue_Entry record) {
        entries.push_back(std::move(record));
        return true;
      });
  if (read < values.entry_count) {
    findings_.Add(Rescue_Finding_Kind::kRecords_Unreadable, 0, 0, read);
    return std::nullopt;
  }
  const Catalogue_Validation validation = Validate_Catalogue(values, entries);
  if (const Catalogue_Problem* problem = First_Refused(validation.problems)) {
    refused.problem = *problem;
    findings_.Add(std::move(refused));
    return std::nullopt;
  }
  return entries;
}

Rescue_Plan Rescue_Planner::Missing_Headers(Rescue_Entries records) {
  Rescue_Plan plan;
  for (Catalogue_Entry& record : records) {
    const uint32_t address = record.Get_Card_Address() - kObject_Header_Size;
    uint8_t block[kObject_Header_Size];
    // A header that is there but records another object is the
    // check's to report: which of the two is right is not known.
    if (card_.Read_If_Present(address, block, kObject_Header_Size) &&
        !Object_Header_Record(block)) {
      findings_.Add_About(Rescue_Finding_Kind::kHeader_Missing, record);
      plan.header_rewrites.push_back(std::move(record));
    }
  }
  return plan;
}

}  // namespace

bool Plan_Writes(const Rescue_Plan& plan) {
  return plan.catalogue != nullptr || !plan.header_rewrites.empty();
}

Rescue_Plan Plan_Rescue(Flash_Card& card, const Flash_Card_Header& header,
                        Rescue_Findings& findings) {
  Rescue_Plan plan = Rescue_Planner(card, header, findings).Plan();
  // In catalogue order, as it will be written.
  if (plan.catalogue) plan.catalogue->Sort();
  return plan;
}
