/*
 * Prints findings about a flash card's global header, catalogue records and object headers, and
 * hands back the entries it could read. Check_Catalogue drives the work: the header must be
 * readable and signed before its count and free pointer are used, those numbers and the card's
 * length then limit how many records are read, and the records read feed the survey of places.
 * Report_Problem words what the survey finds, and Check_Object_Header compares a record with the
 * header in front of its object. The Check_Report passed through these calls does the printing and
 * keeps the counts.
 */
#include "card/catalogue_check.h"

#include <iostream>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/describe.h"
#include "card/object_area.h"
#include "card/object_extents.h"
#include "card/write_back.h"
#include "support/hex_text.h"

namespace {

using Entries = std::vector<std::unique_ptr<Catalogue_Entry>>;

using quelbrin::Hex8;

std::string Card_End_Text(std::optional<uint64_t> length) {
  return "the end of the card (" + std::to_string(length.value_or(0)) + " bytes)";
}

void Report_Problem(const Extent_Problem& problem, const Entries& entries,
                    std::optional<uint64_t> length, uint64_t free_pointer, uint64_t lowest,
                    Check_Report& report) {
  // Built before the switch, so problem.entry must be a valid index for every kind, even
  // kNot_At_Free_Pointer, whose message does not use it.
  const std::string entry = Entry_Text(problem.entry, *entries[problem.entry]);
  switch (problem.kind) {
    case Extent_Problem_Kind::kBelow_Catalogue:
      return report.Catalogue_Fault(entry + " lies below the end of the catalogue");
    case Extent_Problem_Kind::kBeyond_Area:
      return report.Catalogue_Fault(entry + " reaches beyond the end of the 4 GiB area");
    case Extent_Problem_Kind::kOff_Card:
      return report.Catalogue_Fault(entry + " lies beyond " + Card_End_Text(length));
    // The one kind here that counts as a plain fault and leaves the catalogue fault count alone.
    case Extent_Problem_Kind::kCut_Off:
      return report.Fault(entry + " is cut off by " + Card_End_Text(length));
    case Extent_Problem_Kind::kOverlap:
      // Cutting the six characters of "entry " off both texts lets them share the one word
      // "entries".
      return report.Catalogue_Fault("entries " + entry.substr(6) + " and " +
                                    Entry_Text(problem.other, *entries[problem.other]).substr(6) +
                                    " overlap");
    case Extent_Problem_Kind::kNot_At_Free_Pointer:
      return report.Catalogue_Fault("the lowest object header lies at " + Hex8(lowest) +
                                    ", not at the free pointer " + Hex8(free_pointer));
  }
}

void Check_Object_Header(Flash_Card& card, uint32_t position, const Catalogue_Entry& record,
                         Check_Report& report) {
  const std::string entry = Entry_Text(position, record);
  const uint32_t address = record.Get_Card_Address();
  if (address % kCard_Sector_Size != 0) {
    return report.Catalogue_Fault(entry + " does not begin at a sector boundary");
  }
  uint8_t block[kObject_Header_Size];
  // The header fills the bytes just below the data: with 512-byte headers, an object at 0xF600 has
  // its header at 0xF400. The subtraction is unsigned and would wrap for an address below the
  // header size; Check_Catalogue does not call this for entries reported as below the catalogue.
  if (!card.Read_If_Present(address - kObject_Header_Size, block, kObject_Header_Size)) {
    return report.Fault(entry + ": its object header cannot be read");
  }
  const std::unique_ptr<Catalogue_Entry> header = Object_Header_Record(block);
  if (header == nullptr) return report.Fault(entry + " has no object header");
  for (const std::string& difference : Object_Record_Differences(*header, record)) {
    report.Catalogue_Fault(entry + ": its object header records " + difference);
  }
  if (header->Get_Name() != record.Get_Name()) {
    report.Note(entry + " was added as '" + header->Get_Name() + "'");
  }
  if (header->Is_Deleted() != record.Is_Deleted()) {
    report.Note(entry + (record.Is_Deleted() ? " was deleted after it was added"
                                             : ": its object header marks it deleted"));
  }
}

}  // namespace

void Check_Report::Fault(const std::string& text) {
  std::cout << "fault: " << text << '\n';
  ++faults_;
}

void Check_Report::Catalogue_Fault(const std::string& text) {
  // Goes through Fault, so a catalogue fault raises both counts and Get_Faults() includes
  // Get_Catalogue_Faults().
  Fault(text);
  ++catalogue_faults_;
}

void Check_Report::Note(const std::string& text) {
  std::cout << "note: " << text << '\n';
  ++notes_;
}

std::string Entry_Text(uint32_t position, const Catalogue_Entry& entry) {
  return "entry " + std::to_string(position) + " (" + Describe_Kind(entry, true) +
         (entry.Is_Deleted() ? ", deleted," : "") + " at " + Hex8(entry.Get_Card_Address()) + ")";
}

Entries Check_Catalogue(Flash_Card& card, Check_Report& report) {
  Entries entries;
  const std::optional<uint64_t> length = card.Get_Area_Length();
  uint8_t sector[kGlobal_Header_Size];
  if (!card.Read_If_Present(kGlobal_Header_Address, sector, kGlobal_Header_Size)) {
    report.Fault("the global header cannot be read");
    return entries;
  }
  if (!Has_Global_Header_Signature(sector)) {
    report.Fault("the global header has a wrong signature: the area is not formatted");
    return entries;
  }
  const Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size);
  const uint32_t count = header.Get_Entry_Count();
  const uint32_t free_pointer = header.Get_Free_Pointer();
  std::cout << "Global header     : " << count << " entries, free pointer " << Hex8(free_pointer)
            << '\n';
  // An unfinished write-back ends the check with no entries, before any catalogue record is read.
  if (const std::optional<Write_Back_Marker> marker = Find_Write_Back_Marker(card, header)) {
    report.Catalogue_Fault(
        "a write-back did not finish: " +
        (marker->journal ? "its journal at " + Hex8(free_pointer) + " holds a catalogue of " +
                               std::to_string(marker->journal->entry_count) + " entries"
                         : "the header marks the object header at " + Hex8(free_pointer)));
    return entries;
  }
  if (count == 0) return entries;

  // The records that can lie on the card below the free pointer are read;
  // a count that claims more is a fault of its own.
  uint64_t readable = count;
  // The 64-bit product matters: a count of 0x04000000 times 64 bytes is 2^32, which would wrap to
  // 0 in 32 bits and pass the test below.
  const uint64_t catalogue_end = kCatalogue_Address + uint64_t{count} * kEntry_Record_Size;
  if (catalogue_end > free_pointer) {
    report.Catalogue_Fault("the catalogue of " + std::to_string(count) + " entries ends at " +
                           Hex8(catalogue_end) + ", beyond the free pointer " + Hex8(free_pointer));
    // The comparison guards the unsigned subtraction, which would wrap for a free pointer below
    // the catalogue.
    readable = free_pointer > kCatalogue_Address
                   ? (free_pointer - kCatalogue_Address) / kEntry_Record_Size
                   : 0;
  }
  // Counts the headers alone, without the objects' data, so it is the least room the entries could
  // need.
  if (uint64_t{count} * kObject_Header_Size > kArea_Span - free_pointer) {
    report.Catalogue_Fault("the object headers of " + std::to_string(count) +
                           " entries cannot all lie above the free pointer " + Hex8(free_pointer));
  }
  // A whole object header must fit at the free pointer: on a card of 65536 bytes, with 512-byte
  // headers, 0xFE00 is the highest that passes.
  if (length && uint64_t{free_pointer} + kObject_Header_Size > *length) {
    report.Catalogue_Fault("the free pointer " + Hex8(free_pointer) + " lies beyond " +
                           Card_End_Text(length));
  }
  // The tighter limit wins. With the catalogue at 512, a free pointer of 0x00800000 allows 131064
  // records, but a card of 65536 bytes only 1016. When the length is unknown, the limit from the
  // header stands.
  if (length) {
    readable = std::min<uint64_t>(
        readable,
        *length > kCatalogue_Address ? (*length - kCatalogue_Address) / kEntry_Record_Size : 0);
  }
  const uint32_t read =
      Read_Records(card, kCatalogue_Address, readable, [&](std::unique_ptr<Catalogue_Entry> e) {
        entries.push_back(std::move(e));
        return true;
      });
  // Positions start at 0, so the number of records read is also the position of the first one
  // missing.
  if (read < readable) {
    report.Fault("the catalogue records from entry " + std::to_string(read) + " on cannot be read");
  }

  // Based on the records actually read, not on the header's count, so an inflated count does not
  // make sound objects appear to lie inside the catalogue.
  const uint64_t read_end = kCatalogue_Address + uint64_t{read} * kEntry_Record_Size;
  const Object_Survey survey = Survey_Objects(entries, read_end, free_pointer, length);
  std::vector<bool> off_card(entries.size(), false);
  for (const Extent_Problem& problem : survey.problems) {
    Report_Problem(problem, entries, length, free_pointer, survey.start, report);
    // For these kinds the header is not looked for. An object that is cut off or overlaps another
    // is still compared, since its header lies in front of its data.
    if (problem.kind == Extent_Problem_Kind::kOff_Card ||
        problem.kind == Extent_Problem_Kind::kBelow_Catalogue ||
        problem.kind == Extent_Problem_Kind::kBeyond_Area) {
      off_card[problem.entry] = true;
    }
  }
  for (uint32_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->Get_Object_Type() > kType_File) {
      report.Note(Entry_Text(i, *entries[i]) + " is of a type Varnok does not know");
    }
    if (!off_card[i]) Check_Object_Header(card, i, *entries[i], report);
  }
  return entries;
}
