/*
 * Runs the catalogue check, which also hands back the entries, then looks into what the live ones
 * hold: an FS entry's ROM and a disc's contents. Findings go into one shared Check_Report instead
 * of stopping the run, so that later entries are still looked at. Only after the stage has ended
 * are the counts printed and, if there are faults, the run ended with a fatal error.
 */
#include "commands/card_check.h"

#include <iostream>

#include "base/messages.h"
#include "base/progress.h"
#include "base/stage.h"
#include "card/catalogue_check.h"
#include "card/hints.h"
#include "commands/disc_contents.h"
#include "commands/fs_rom.h"

namespace {

using Entries = std::vector<std::unique_ptr<Catalogue_Entry>>;

// A second argument of 0 to FS_Number_Fits stands for a ROM that is not recognised. A number that
// accepts such a ROM may have any size; for the others a wrong size is a fault, and the ROM is not
// read.
void Check_FS(Flash_Card& card, const std::string& entry, const Catalogue_Entry& fs,
              Check_Report& report) {
  const uint32_t number = fs.Get_Subtype();
  if (fs.Get_Size() != kFS_Rom_Size) {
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
  if (FS_Number_Fits(number, detected)) return;
  report.Fault(entry + " holds " +
               (detected == 0 ? "no known ROM"
                              : "the ROM of FS #" + std::to_string(detected) + " (" +
                                    FS_Name(detected) + ")") +
               ", not " + FS_Name(number));
}

void Check_Disc(Flash_Card& card, const std::string& entry, const Catalogue_Entry& disc,
                Check_Report& report) {
  const std::optional<Disc_Contents> contents = Read_Disc_Contents(card, disc);
  if (contents && !contents->error.empty()) {
    report.Fault(entry + " does not open sound: " + contents->error);
  }
}

}  // namespace

void Check_Card(Flash_Card& card) {
  Check_Report report;
  Entries entries;
  Show_Stage("Checking flash card", "Checking done", [&] {
    entries = Check_Catalogue(card, report);
    // Vacant entries add nothing, as the loop below skips them, so progress ends exactly at the
    // total; 64 bits keep the sum of many large objects from wrapping.
    uint64_t bytes = 0;
    for (const auto& entry : entries) bytes += entry->Is_Vacant() ? 0 : entry->Get_Data_Length();
    const Progress_Scope progress("Checking", bytes);
    for (uint32_t i = 0; i < entries.size(); ++i) {
      const Catalogue_Entry& entry = *entries[i];
      if (entry.Is_Vacant()) continue;
      if (entry.Get_Object_Type() == kType_FS) Check_FS(card, Entry_Text(i, entry), entry, report);
      Check_Disc(card, Entry_Text(i, entry), entry, report);
      Progress_Advance(entry.Get_Data_Length());
    }
  });
  const auto count = [](uint32_t number, const char* one, const char* more) {
    return std::to_string(number) + " " + (number == 1 ? one : more);
  };
  const std::string faults = count(report.Get_Faults(), "fault", "faults");
  std::cout << "\nCheck             : " << count(uint32_t(entries.size()), "entry", "entries")
            << ", " << faults << ", " << count(report.Get_Notes(), "note", "notes") << '\n';
  // Flushed so that the summary is out before Fatal_Error ends the run.
  std::cout.flush();
  if (report.Get_Faults() == 0) return;
  Fatal_Error("the flash card at '" + card.Get_Device() + "' has " + faults,
              report.Get_Catalogue_Faults() > 0 ? kHint_Rescue : "");
}
