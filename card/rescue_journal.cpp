/*
 * Turns the journal's saved records into a catalogue in memory through two gates, reading and then
 * validating; a failure at either returns null, and each outcome adds exactly one finding.
 */
#include "card/rescue_journal.h"

#include "card/catalogue_rules.h"
#include "card/rescue_records.h"
#include "card/write_back.h"

std::unique_ptr<Flash_Card_Catalogue> Complete_From_Journal(Flash_Card& card,
                                                            const Journal& journal,
                                                            Rescue_Findings& findings) {
  const std::optional<std::vector<uint8_t>> records = Read_Journal_Catalogue(card, journal);
  if (!records) {
    findings.Add(Rescue_Finding_Kind::kJournal_Unwhole);
    return nullptr;
  }
  Rescue_Entries entries;
  for (uint32_t i = 0; i < journal.entry_count; ++i) {
    // The index is widened before the multiplication, so that a large entry count cannot wrap the
    // offset in 32 bits.
    entries.push_back(Decode_Entry(records->data() + uint64_t{i} * kEntry_Record_Size));
  }
  // The entries are checked against the journal's own free pointer, the same one the new catalogue
  // is given below.
  const Catalogue_Validation validation = Validate_Catalogue(
      {journal.entry_count, journal.free_pointer, card.Get_Area_Length()}, entries);
  if (const Catalogue_Problem* problem = First_Refused(validation.problems)) {
    Rescue_Finding unsound;
    unsound.kind = Rescue_Finding_Kind::kJournal_Unsound;
    unsound.problem = *problem;
    findings.Add(std::move(unsound));
    return nullptr;
  }
  findings.Add(Rescue_Finding_Kind::kJournal_Completes);
  return std::make_unique<Flash_Card_Catalogue>(card, kCatalogue_Address, std::move(entries),
                                                journal.free_pointer);
}
