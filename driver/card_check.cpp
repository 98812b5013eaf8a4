/*
 * Walks a flash card from its global header down to the contents of its objects and turns each
 * mismatch into a finding on a shared Check_Report. Check_Card drives the run: Check_Catalogue
 * judges the header, catalogue and object headers and hands back the entries it could read, and
 * the FS and disc checks then look inside those. The order matters, because the header's values
 * bound how much of the catalogue is read, and a bad signature or an unfinished write-back stops
 * the walk with no entries. The report keeps catalogue faults apart from other faults, and that
 * split decides whether the closing error names the rescue.
 */
#include "driver/card_check.h"

#include <algorithm>
#include <iostream>

#include "base/messages.h"
#include "base/progress.h"
#include "base/stage.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_rules.h"
#include "card/describe.h"
#include "card/hints.h"
#include "card/object_area.h"
#include "card/write_back.h"
#include "commands/disc_contents.h"
#include "commands/fs_rom.h"
#include "support/hex_text.h"

namespace {

using Entries = std::vector<std::unique_ptr<Catalogue_Entry>>;

using quelbrin::Hex8;

// An unknown length prints as 0 bytes, so this text only makes sense for problems found against a
// known card length.
std::string Card_End_Text(std::optional<uint64_t> length) {
  return "the end of the card (" + std::to_string(length.value_or(0)) + " bytes)";
}

// "entry 3 (a DFS disc named 'GAMES' at 000fe000)": how findings name an entry.
std::string Entry_Text(uint32_t position, const Catalogue_Entry& entry) {
  // The text must begin with "entry ", since the overlap finding cuts off exactly those six
  // characters.
  return "entry " + std::to_string(position) + " (" + Describe_Kind(entry, true) +
         (entry.Is_Deleted() ? ", deleted," : "") + " at " + Hex8(entry.Get_Card_Address()) + ")";
}

// Works in two steps: problems of the header as a whole are reported and returned from first, and
// only the kinds left over look up an entry. `lowest` is used for the free pointer mismatch alone.
void Report_Problem(const Catalogue_Problem& problem, const Entries& entries,
                    const Header_Values& header, uint64_t lowest, Check_Report& report) {
  using Kind = Catalogue_Problem_Kind;
  const std::string count = std::to_string(header.entry_count);
  const std::string free_pointer = Hex8(header.free_pointer);
  switch (problem.kind) {
    case Kind::kPast_Free_Pointer:
      // The product is taken in 64 bits because a damaged count can pass 4 GiB: 0x01000000 entries
      // of 64 bytes end at 0x40000200, and 0x04000000 entries would wrap to a small address in 32
      // bits.
      return report.Catalogue_Fault(
          "the catalogue of " + count + " entries ends at " +
          Hex8(kCatalogue_Address + uint64_t{header.entry_count} * kEntry_Record_Size) +
          ", beyond the free pointer " + free_pointer);
    case Kind::kNo_Room_For_Headers:
      return report.Catalogue_Fault("the object headers of " + count +
                                    " entries cannot all lie above the free pointer " +
                                    free_pointer);
    case Kind::kFree_Pointer_Off_Card:
      return report.Catalogue_Fault("the free pointer " + free_pointer + " lies beyond " +
                                    Card_End_Text(header.card_length));
    case Kind::kNot_At_Free_Pointer:
      return report.Catalogue_Fault("the lowest object header lies at " + Hex8(lowest) +
                                    ", not at the free pointer " + free_pointer);
    default:
      break;
  }
  // Must stay below the first switch: a card of no entries is reported with an empty list, where
  // this index would be out of range.
  const std::string entry = Entry_Text(problem.entry, *entries[problem.entry]);
  switch (problem.kind) {
    case Kind::kBelow_Catalogue:
      return report.Catalogue_Fault(entry + " lies below the end of the catalogue");
    case Kind::kBeyond_Area:
      return report.Catalogue_Fault(entry + " reaches beyond the end of the 4 GiB area");
    case Kind::kOff_Card:
      return report.Catalogue_Fault(entry + " lies beyond " + Card_End_Text(header.card_length));
    case Kind::kCut_Off:
      // A plain fault, unlike its neighbours: it does not count towards the rescue hint.
      return report.Fault(entry + " is cut off by " + Card_End_Text(header.card_length));
    case Kind::kOverlap:
      // Dropping "entry " from both texts lets one plural serve them, as in "entries 1 (...) and 2
      // (...) overlap".
      return report.Catalogue_Fault("entries " + entry.substr(6) + " and " +
                                    Entry_Text(problem.other, *entries[problem.other]).substr(6) +
                                    " overlap");
    default:
      return;
  }
}

// A header of no entries on a card whose catalogue's place still holds
// records of objects at or above its free pointer: the count was lost, not
// discarded (-f leaves its free pointer above the old objects).
void Check_Empty_Header(Flash_Card& card, const Header_Values& header, Check_Report& report) {
  // One sector's worth of records is enough here, as a single surviving object proves the point.
  constexpr uint32_t kRecords_Per_Sector = kCard_Sector_Size / kEntry_Record_Size;
  uint32_t position = 0;
  Read_Records(
      card, kCatalogue_Address, kRecords_Per_Sector, [&](std::unique_ptr<Catalogue_Entry> record) {
        // Counted before the tests below, so that records passed over still keep the later
        // positions right.
        const uint32_t at = position++;
        const uint32_t address = record->Get_Card_Address();
        // The first test keeps the subtraction from wrapping below zero. An object at 0xFE00 has
        // its header at 0xFC00: a free pointer of 0 lets it through, while one of 0x10000 marks it
        // as discarded and it is passed over.
        if (address < kObject_Header_Size || address - kObject_Header_Size < header.free_pointer) {
          return true;
        }
        const std::unique_ptr<Catalogue_Entry> object =
            Read_Object_Header(card, address - kObject_Header_Size);
        // Leftover bytes may look like a record, so it counts only when an object header lies
        // where it points and agrees with it.
        if (object == nullptr || !Object_Record_Differences(*object, *record).empty()) {
          return true;
        }
        report.Catalogue_Fault("the header lists no entries, but " + Entry_Text(at, *record) +
                               " and its object header are on the card");
        // Ends the scan at the first match, so the lost count gives one finding and not one for
        // each record.
        return false;
      });
}

void Check_Object_Header(Flash_Card& card, uint32_t position, const Catalogue_Entry& record,
                         Check_Report& report) {
  const std::string entry = Entry_Text(position, record);
  const uint32_t address = record.Get_Card_Address();
  if (address % kCard_Sector_Size != 0) {
    return report.Catalogue_Fault(entry + " does not begin at a sector boundary");
  }
  uint8_t block[kObject_Header_Size];
  // The object header lies directly before the object's data. Failing to read it is kept apart
  // from reading a block that is no header, which is a catalogue fault.
  if (!card.Read_If_Present(address - kObject_Header_Size, block, kObject_Header_Size)) {
    return report.Fault(entry + ": its object header cannot be read");
  }
  const std::unique_ptr<Catalogue_Entry> header = Object_Header_Record(block);
  // The rescue writes a lost object header again from its record.
  if (header == nullptr) return report.Catalogue_Fault(entry + " has no object header");
  for (const std::string& difference : Object_Record_Differences(*header, record)) {
    report.Catalogue_Fault(entry + ": its object header records " + difference);
  }
  if (header->Get_Name() != record.Get_Name()) {
    report.Note(entry + " was added as '" + header->Get_Name() + "'");
  }
  // The flags can differ either way: deleted in the record only, or in the object header only, and
  // the note says which.
  if (header->Is_Deleted() != record.Is_Deleted()) {
    report.Note(entry + (record.Is_Deleted() ? " was deleted after it was added"
                                             : ": its object header marks it deleted"));
  }
}

void Check_FS(Flash_Card& card, const std::string& entry, const Catalogue_Entry& fs,
              Check_Report& report) {
  const uint32_t number = fs.Get_Subtype();
  if (fs.Get_Size() != kFS_Rom_Size) {
    // Passing 0 as the detected ROM asks whether this number accepts an unrecognised one. If it
    // does, an odd size is no fault; either way the ROM is not read, since recognition works on a
    // full kFS_Rom_Size block.
    if (!FS_Number_Fits(number, 0)) {
      report.Fault(entry + " is " + std::to_string(fs.Get_Size()) + " bytes long, not a ROM of " +
                   FS_Name(number));
    }
    return;
  }
  std::vector<uint8_t> rom(kFS_Rom_Size);
  if (!card.Read_If_Present(fs.Get_Card_Address(), rom.data(), uint32_t(rom.size()))) {
    return report.Fault(entry + ": its ROM cannot be read");
  }
  const uint32_t detected = Recognise_FS(rom);
  // A number may accept an unknown ROM: FS 50 passes with one, while FS 5 is at fault. An FS 3
  // that holds the ROM of FS 2 is reported with both names.
  if (FS_Number_Fits(number, detected)) return;
  report.Fault(entry + " holds " +
               (detected == 0 ? "no known ROM"
                              : "the ROM of FS #" + std::to_string(detected) + " (" +
                                    FS_Name(detected) + ")") +
               ", not " + FS_Name(number));
}

// A disc whose drives do not open sound is a note, not a fault: ADD stores
// such an image as it is (and warned then), the card interface reads it as
// given, and nothing of the card's own structures is wrong.
void Check_Disc(Flash_Card& card, const std::string& entry, const Catalogue_Entry& disc,
                Check_Report& report) {
  // Called for live entries of every type; one that yields no contents adds no finding.
  const std::optional<Disc_Contents> contents = Read_Disc_Contents(card, disc);
  if (contents && !contents->error.empty()) {
    report.Note(entry + " does not open sound: " + contents->error);
  }
}

}  // namespace

Entries Check_Catalogue(Flash_Card& card, Check_Report& report) {
  Entries entries;
  const std::optional<uint64_t> length = card.Get_Area_Length();
  uint8_t sector[kGlobal_Header_Size];
  if (!card.Read_If_Present(kGlobal_Header_Address, sector, kGlobal_Header_Size)) {
    report.Fault("the global header cannot be read");
    return entries;
  }
  // Tested on the raw sector before any header value is used, since the count and free pointer
  // mean nothing without the signature.
  if (!Has_Global_Header_Signature(sector)) {
    report.Fault("the global header has a wrong signature: the area is not formatted");
    return entries;
  }
  const Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size);
  const Header_Values values{header.Get_Entry_Count(), header.Get_Free_Pointer(), length};
  std::cout << "Global header     : " << values.entry_count << " entries, free pointer "
            << Hex8(values.free_pointer) << '\n';
  // After an interrupted write-back the header and catalogue may not belong together, so comparing
  // them further would only add misleading findings.
  if (const std::optional<Write_Back_Marker> marker = Find_Write_Back_Marker(card, header)) {
    report.Catalogue_Fault(
        "a write-back did not finish: " +
        (marker->discard ? std::string("a run with -f was placing new objects over the old ones")
         : marker->journal
             ? "its journal at " + Hex8(values.free_pointer) + " holds a catalogue of " +
                   std::to_string(marker->journal->entry_count) + " entries"
             : "the header marks the object header at " + Hex8(values.free_pointer)));
    return entries;
  }
  if (values.entry_count == 0) {
    for (const Catalogue_Problem& problem : Header_Value_Problems(values)) {
      Report_Problem(problem, entries, values, 0, report);
    }
    Check_Empty_Header(card, values, report);
    return entries;
  }

  // Only the records that can lie on the card below the free pointer are
  // read; a count that claims more is a fault of its own.
  uint64_t readable = values.entry_count;
  // With a count of 0x01000000 and a free pointer of 0x00800000, this cuts the count to 131064
  // records; a card of 65536 bytes then cuts it to 1016. Both limits test against the catalogue's
  // start before subtracting, as the unsigned difference would otherwise wrap to a huge count.
  if (kCatalogue_Address + readable * kEntry_Record_Size > values.free_pointer) {
    readable = values.free_pointer > kCatalogue_Address
                   ? (values.free_pointer - kCatalogue_Address) / kEntry_Record_Size
                   : 0;
  }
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

  using Kind = Catalogue_Problem_Kind;
  const Catalogue_Validation validation = Validate_Catalogue(values, entries);
  // Marks entries whose address itself is wrong, so that no object header is looked for there.
  // Overlapping and cut-off objects stay unmarked, because their headers can still be compared.
  std::vector<bool> off_card(entries.size(), false);
  for (const Catalogue_Problem& problem : validation.problems) {
    Report_Problem(problem, entries, values, validation.objects_start, report);
    if (problem.kind == Kind::kOff_Card || problem.kind == Kind::kBelow_Catalogue ||
        problem.kind == Kind::kBeyond_Area) {
      off_card[problem.entry] = true;
    }
  }
  // `readable` is already bounded by the header and the card's length, so a shortfall here means
  // that reading failed.
  if (read < readable) {
    report.Fault("the catalogue records from entry " + std::to_string(read) + " on cannot be read");
  }
  for (uint32_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->Get_Object_Type() > kType_File) {
      report.Note(Entry_Text(i, *entries[i]) + " is of a type Varnok does not know");
    }
    if (!off_card[i]) Check_Object_Header(card, i, *entries[i], report);
  }
  return entries;
}

void Check_Card(Flash_Card& card) {
  Check_Report report;
  Entries entries;
  Show_Stage("Checking flash card", "Checking done", [&] {
    entries = Check_Catalogue(card, report);
    uint64_t bytes = 0;
    // Leaves out the same vacant entries as the loop below, so the advances add up to this total.
    for (const auto& entry : entries) bytes += entry->Is_Vacant() ? 0 : entry->Get_Data_Length();
    const Progress_Scope progress("Checking", bytes);
    // Runs by index over vacant entries too, because findings name an entry by its catalogue
    // position.
    for (uint32_t i = 0; i < entries.size(); ++i) {
      const Catalogue_Entry& entry = *entries[i];
      if (entry.Is_Vacant()) continue;
      if (entry.Get_Object_Type() == kType_FS) Check_FS(card, Entry_Text(i, entry), entry, report);
      Check_Disc(card, Entry_Text(i, entry), entry, report);
      Progress_Advance(entry.Get_Data_Length());
    }
  });
  // Comes before the summary, as it prints the line that counts the findings not shown.
  report.Finish();
  const auto count = [](uint32_t number, const char* one, const char* more) {
    return std::to_string(number) + " " + (number == 1 ? one : more);
  };
  const std::string faults = count(report.Get_Faults(), "fault", "faults");
  std::cout << "\nCheck             : " << count(uint32_t(entries.size()), "entry", "entries")
            << ", " << faults << ", " << count(report.Get_Notes(), "note", "notes") << '\n';
  // Puts the summary out before Fatal_Error can end the run.
  std::cout.flush();
  if (report.Get_Faults() == 0) return;
  // One catalogue fault among others is enough for the hint; with none the hint stays empty, as a
  // rebuilt catalogue would not mend what the objects hold.
  Fatal_Error("the flash card at " + Quoted_Name(card.Get_Device()) + " has " + faults,
              report.Get_Catalogue_Faults() > 0 ? kHint_Rescue : "");
}
