#include "driver/card_check.h"

#include <iostream>

#include "base/messages.h"
#include "base/progress.h"
#include "base/stage.h"
#include "card/card_check.h"
#include "card/hints.h"
#include "commands/disc_contents.h"
#include "commands/fs_rom.h"
#include "driver/check_report.h"
#include "support/hex_text.h"

namespace {

constexpr Finding_Severity kFault = Finding_Severity::kFault;
constexpr Finding_Severity kNote = Finding_Severity::kNote;

// What a note of a disc that does not open sound cannot tell.
constexpr char kAside_Unsound_Disc[] =
    "the card cannot tell an image that was odd when added from one damaged since:\n"
    "EXTRACT the disc and look closer with a disc tool";

void Check_FS(Flash_Card& card, const std::string& entry, const Catalogue_Entry& fs,
              Check_Report& report) {
  const uint32_t number = fs.Get_Subtype();
  if (fs.Get_Size() != kFS_Rom_Size) {
    if (!FS_Number_Fits(number, 0)) {
      report.Add(kFault, entry + " is " + std::to_string(fs.Get_Size()) +
                             " bytes long, not a ROM of " + FS_Name(number));
    }
    return;
  }
  std::vector<uint8_t> rom(kFS_Rom_Size);
  if (!card.Read_If_Present(fs.Get_Card_Address(), rom.data(), uint32_t(rom.size()))) {
    return report.Add(kFault, entry + ": its ROM cannot be read");
  }
  const uint32_t detected = Recognise_FS(rom);
  if (FS_Number_Fits(number, detected)) return;
  report.Add(kFault, entry + " holds " +
                         (detected == 0 ? "no known ROM"
                                        : "the ROM of FS #" + std::to_string(detected) + " (" +
                                              FS_Name(detected) + ")") +
                         ", not " + FS_Name(number));
}

// A disc whose drives do not open sound is a note, not a fault: ADD stores
// such an image as it is (and warned then), the card interface reads it as
// given, and nothing of the card's own structures is wrong. Nor can the card
// tell such an image from one damaged on the card since: it holds no
// checksum of an object's data. The first such note says so, once.
void Check_Disc(Flash_Card& card, const std::string& entry, const Catalogue_Entry& disc,
                Check_Report& report, bool* told) {
  const std::optional<Disc_Contents> contents = Read_Disc_Contents(card, disc);
  if (contents && !contents->error.empty()) {
    report.Add(kNote, entry + " does not open sound: " + contents->error,
               *told ? "" : kAside_Unsound_Disc);
    *told = true;
  }
}

// Whether what the object holds is looked at: a live one, at a sector
// boundary. An object elsewhere has its fault reported with the card's
// structures, and the card reads whole sectors only.
bool Has_Readable_Contents(const Catalogue_Entry& entry) {
  return !entry.Is_Vacant() && entry.Get_Card_Address() % kCard_Sector_Size == 0;
}

// What the live objects hold, with the progress of the bytes read.
void Check_Contents(Flash_Card& card, const Card_Check& check, Check_Report& report) {
  uint64_t bytes = 0;
  for (const Catalogue_Entry& entry : check.entries) {
    if (Has_Readable_Contents(entry)) bytes += entry.Get_Data_Length();
  }
  const Progress_Scope progress("Checking", bytes);
  bool told = false;
  for (uint32_t i = 0; i < check.entries.size(); ++i) {
    const Catalogue_Entry& entry = check.entries[i];
    if (!Has_Readable_Contents(entry)) continue;
    const std::string name = Finding_Entry_Name(i, entry);
    if (entry.Get_Object_Type() == kType_FS) Check_FS(card, name, entry, report);
    Check_Disc(card, name, entry, report, &told);
    Progress_Advance(entry.Get_Data_Length());
  }
}

}  // namespace

void Check_Card(Flash_Card& card) {
  Check_Report report;
  uint32_t entries = 0;
  // A header that is gone: the rescue rebuilds it, where the card is not new.
  bool header_lost = false;
  Show_Stage("Checking flash card", "Checking done", [&] {
    const Card_Check check = Check_Card_Structures(card);
    if (check.header) {
      std::cout << "Global header     : " << check.header->entry_count << " entries, free pointer "
                << quelbrin::Hex8(check.header->free_pointer) << '\n';
    }
    for (const Card_Finding& finding : check.findings) {
      report.Add(Severity_Of(finding), Finding_Text(check, finding));
    }
    entries = uint32_t(check.entries.size());
    header_lost = !check.header.has_value();
    Check_Contents(card, check, report);
  });
  report.Finish();
  const auto count = [](uint32_t number, const char* one, const char* more) {
    return std::to_string(number) + " " + (number == 1 ? one : more);
  };
  const std::string faults = count(report.Get_Faults(), "fault", "faults");
  std::cout << "\nCheck             : " << count(entries, "entry", "entries") << ", " << faults
            << ", " << count(report.Get_Notes(), "note", "notes") << '\n';
  std::cout.flush();
  if (report.Get_Faults() == 0) return;
  Fatal_Error("the flash card at " + Quoted_Name(card.Get_Device()) + " has " + faults,
              header_lost                         ? kHint_Unformatted
              : report.Get_Catalogue_Faults() > 0 ? kHint_Rescue
                                                  : "");
}
