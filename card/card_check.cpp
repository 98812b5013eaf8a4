/*
 * Collects what is wrong with a card's header, catalogue and object headers into one Card_Check,
 * then rates and words each finding on request. Check_Card_Structures stores the header's values
 * first, then takes one of three paths: report an unfinished write-back, look for a lost count
 * under an empty header, or check the listed entries. The helpers append to the shared Card_Check,
 * and a finding refers to an entry by its position rather than by a copy. Finding_Text therefore
 * needs the same Card_Check that produced the finding, with its record lists unchanged.
 */
#include "card/card_check.h"

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/object_area.h"
#include "card/object_header.h"
#include "card/write_back.h"
#include "support/hex_text.h"

namespace {

using Kind = Card_Finding_Kind;

// Step 2: the marker, if the card carries one.
std::optional<Card_Finding> Unfinished_Write_Back(Flash_Card& card,
                                                  const Flash_Card_Header& header) {
  const std::optional<Write_Back_Marker> marker = Find_Write_Back_Marker(card, header);
  if (!marker) return std::nullopt;
  // A discard is reported before the journal is looked at, so a marker with both counts as a
  // discard. What remains without a journal is the plain marker.
  if (marker->discard) return Card_Finding{Kind::kUnfinished_Discard};
  if (!marker->journal) return Card_Finding{Kind::kUnfinished_Marker};
  Card_Finding finding{Kind::kUnfinished_Journal};
  finding.journal_entries = marker->journal->entry_count;
  return finding;
}

// Step 3 for a header of no entries.
void Check_Empty_Header(Flash_Card& card, Card_Check& check) {
  const Header_Values& header = *check.header;
  for (const Catalogue_Problem& problem : Header_Value_Problems(header)) {
    check.findings.push_back({Kind::kCatalogue_Problem, problem.entry, problem});
  }
  // The number of records read is not compared with the number asked for: a short read adds no
  // finding here and only leaves fewer records to search for a lost count.
  Read_Records(card, kCatalogue_Address, kRecords_Per_Sector, [&](Catalogue_Entry record) {
    check.unlisted.push_back(std::move(record));
    return true;
  });
  // Leftover records alone are no fault. With a count of 0 and the free pointer at the card's end,
  // as -f leaves it, old records may remain and nothing is reported.
  const std::optional<Catalogue_Problem> lost =
      Lost_Count_Problem(header, check.unlisted, [&](const Catalogue_Entry& record) {
        return Confirming_Object_Header(card, record).has_value();
      });
  if (lost) check.findings.push_back({Kind::kCatalogue_Problem, lost->entry, *lost});
}

// Step 4 for one entry.
void Check_Object_Header(Flash_Card& card, uint32_t position, const Catalogue_Entry& record,
                         std::vector<Card_Finding>& findings) {
  // Returns nothing, so "return found(...)" both reports and ends the check of this entry, while a
  // plain call lets further findings follow.
  const auto found = [&](Kind kind, std::string detail = "") {
    Card_Finding finding{kind, position};
    finding.detail = std::move(detail);
    findings.push_back(std::move(finding));
  };
  const uint32_t address = record.Get_Card_Address();
  if (address % kCard_Sector_Size != 0) return found(Kind::kNot_Sector_Aligned);
  uint8_t block[kObject_Header_Size];
  // The object header lies directly before the object: for an object at 0xFE00 it is read from
  // 0xFC00. Address 0 would pass the alignment test and wrap around in this subtraction, so the
  // caller must first pass over entries reported below the catalogue.
  if (!card.Read_If_Present(address - kObject_Header_Size, block, kObject_Header_Size)) {
    return found(Kind::kObject_Header_Unreadable);
  }
  const std::optional<Catalogue_Entry> header = Object_Header_Record(block);
  // The rescue writes a lost object header again from its record.
  if (!header) return found(Kind::kNo_Object_Header);
  for (std::string& difference : Object_Record_Differences(*header, record)) {
    found(Kind::kObject_Header_Differs, std::move(difference));
  }
  // Name and deleted flag are compared independently, so an entry both renamed and deleted since
  // it was added gets two notes.
  if (header->Get_Name() != record.Get_Name()) found(Kind::kAdded_As, header->Get_Name());
  if (header->Is_Deleted() != record.Is_Deleted()) {
    found(record.Is_Deleted() ? Kind::kDeleted_After_Adding : Kind::kHeader_Marks_Deleted);
  }
}

// Step 3 and 4 for a header of entries.
void Check_Entries(Flash_Card& card, Card_Check& check) {
  const Header_Values& header = *check.header;
  // Bounds the read by the card and not by the count alone: a header claiming 16777216 entries on
  // a 65536-byte card gets (65536 - 512) / 64 = 1016 records read.
  const uint64_t readable = Readable_Records(header);
  const uint32_t read =
      Read_Records(card, kCatalogue_Address, readable, [&](Catalogue_Entry record) {
        check.entries.push_back(std::move(record));
        return true;
      });
  const Catalogue_Validation validation = Validate_Catalogue(header, check.entries);
  std::vector<bool> off_card(check.entries.size(), false);
  for (const Catalogue_Problem& problem : validation.problems) {
    check.findings.push_back({Kind::kCatalogue_Problem, problem.entry, problem});
    using Problem = Catalogue_Problem_Kind;
    // The kind is tested before the index is used, since a problem of the header itself also
    // carries entry 0. A cut-off object is not passed over: one of 4096 bytes at 0xFE00 runs past
    // 0x10000, yet its object header at 0xFC00 is still on the card.
    if (problem.kind == Problem::kOff_Card || problem.kind == Problem::kBelow_Catalogue ||
        problem.kind == Problem::kBeyond_Area) {
      off_card[problem.entry] = true;
    }
  }
  // The count of records read is also the position of the first one missing: after 5 good records,
  // entries 0 to 4 are held and the finding names entry 5.
  if (read < readable) check.findings.push_back({Kind::kRecords_Unreadable, read});
  for (uint32_t i = 0; i < check.entries.size(); ++i) {
    const Catalogue_Entry& entry = check.entries[i];
    // An unknown type does not spare the entry the comparison with its object header.
    if (entry.Get_Object_Type() > kType_File) check.findings.push_back({Kind::kUnknown_Type, i});
    if (!off_card[i]) Check_Object_Header(card, i, entry, check.findings);
  }
}

}  // namespace

Card_Check Check_Card_Structures(Flash_Card& card) {
  Card_Check check;
  uint8_t sector[kGlobal_Header_Size];
  if (!card.Read_If_Present(kGlobal_Header_Address, sector, kGlobal_Header_Size)) {
    check.findings.push_back({Kind::kHeader_Unreadable});
    return check;
  }
  if (!Has_Global_Header_Signature(sector)) {
    check.findings.push_back({Kind::kNot_Formatted});
    return check;
  }
  const Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size);
  // Set before the later steps because they read it, and because the wording of journal and marker
  // findings takes the free pointer from it.
  check.header =
      Header_Values{header.Get_Entry_Count(), header.Get_Free_Pointer(), card.Get_Area_Length()};
  // Must come before the test for no entries: an unfinished write-back can also show a count of 0,
  // and would otherwise be examined as an empty card.
  if (std::optional<Card_Finding> marker = Unfinished_Write_Back(card, header)) {
    check.findings.push_back(std::move(*marker));
  } else if (check.header->entry_count == 0) {
    Check_Empty_Header(card, check);
  } else {
    Check_Entries(card, check);
  }
  return check;
}

Finding_Severity Severity_Of(const Card_Finding& finding) {
  switch (finding.kind) {
    case Kind::kHeader_Unreadable:
    case Kind::kNot_Formatted:
    case Kind::kRecords_Unreadable:
    case Kind::kObject_Header_Unreadable:
      return Finding_Severity::kFault;
    // The only kind whose severity depends on more than itself.
    case Kind::kCatalogue_Problem:
      // The rescue rebuilds a catalogue, not the device's missing end.
      return finding.problem.kind == Catalogue_Problem_Kind::kCut_Off
                 ? Finding_Severity::kFault
                 : Finding_Severity::kCatalogue_Fault;
    case Kind::kUnknown_Type:
    case Kind::kAdded_As:
    case Kind::kDeleted_After_Adding:
    case Kind::kHeader_Marks_Deleted:
      return Finding_Severity::kNote;
    case Kind::kUnfinished_Discard:
    case Kind::kUnfinished_Journal:
    case Kind::kUnfinished_Marker:
    case Kind::kNot_Sector_Aligned:
    case Kind::kNo_Object_Header:
    case Kind::kObject_Header_Differs:
      break;
  }
  return Finding_Severity::kCatalogue_Fault;
}

std::string Finding_Text(const Card_Check& check, const Card_Finding& finding) {
  using quelbrin::Hex8;
  // Called only in the cases that need it, as the position must lie within check.entries. Working
  // it out up front would index past the end for unreadable records, or into an empty list for a
  // header finding.
  const auto entry = [&] {
    return Finding_Entry_Name(finding.entry, check.entries[finding.entry]);
  };
  const auto free_pointer = [&] { return Hex8(check.header->free_pointer); };
  switch (finding.kind) {
    case Kind::kHeader_Unreadable:
      return "the global header cannot be read";
    case Kind::kNot_Formatted:
      return "the global header has a wrong signature: the area is not formatted";
    case Kind::kUnfinished_Discard:
      return "a write-back did not finish: a run with -f was placing new objects over the old ones";
    case Kind::kUnfinished_Journal:
      return "a write-back did not finish: its journal at " + free_pointer() +
             " holds a catalogue of " + std::to_string(finding.journal_entries) + " entries";
    case Kind::kUnfinished_Marker:
      return "a write-back did not finish: the header marks the object header at " + free_pointer();
    case Kind::kCatalogue_Problem:
      // Under a header of no entries the problem's position counts in the unlisted records, since
      // check.entries is empty there.
      return Problem_Finding(finding.problem, *check.header,
                             check.header->entry_count == 0 ? check.unlisted : check.entries);
    case Kind::kRecords_Unreadable:
      // Gives the bare number, because the record at this position was never read and has no name
      // to show.
      return "the catalogue records from entry " + std::to_string(finding.entry) +
             " on cannot be read";
    case Kind::kUnknown_Type:
      return entry() + " is of a type Varnok does not know";
    case Kind::kNot_Sector_Aligned:
      return entry() + " does not begin at a sector boundary";
    case Kind::kObject_Header_Unreadable:
      return entry() + ": its object header cannot be read";
    case Kind::kNo_Object_Header:
      return entry() + " has no object header";
    case Kind::kObject_Header_Differs:
      return entry() + ": its object header records " + finding.detail;
    case Kind::kAdded_As:
      return entry() + " was added as '" + finding.detail + "'";
    case Kind::kDeleted_After_Adding:
      return entry() + " was deleted after it was added";
    case Kind::kHeader_Marks_Deleted:
      return entry() + ": its object header marks it deleted";
  }
  return "";
}
