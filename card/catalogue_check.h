// The card-level half of --check: everything loading checks, and more, read
// without writing a byte and reported problem by problem instead of stopping
// at the first.
//
// In order: the global header (its signature; a card without one is not
// looked at further), the marker of an unfinished write-back
// (card/write_back.h), the entry count against the free pointer and the
// device's end, the catalogue records, every object's place
// (card/object_extents.h), and every object header against its record. An
// object header must record the same type, subtype, card address and size,
// and for a file the same load and exec addresses and length; its name and
// deleted flag may differ, since RENAME and DELETE change only the catalogue,
// and are reported as notes. What the objects hold (FS ROMs, discs) is for
// the commands' half (commands/card_check.h), which gets the entries.
//
// Each finding is one line on standard output, "fault: ..." or "note: ...",
// printed as it is found.
#ifndef CARD_CATALOGUE_CHECK_H_
#define CARD_CATALOGUE_CHECK_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/flash_card.h"

class Check_Report {
 public:
  void Fault(const std::string& text);
  // A fault of the catalogue or the header, which --rescue can mend.
  void Catalogue_Fault(const std::string& text);
  void Note(const std::string& text);

  uint32_t Get_Faults() const { return faults_; }
  uint32_t Get_Catalogue_Faults() const { return catalogue_faults_; }
  uint32_t Get_Notes() const { return notes_; }

 private:
  uint32_t faults_ = 0;
  uint32_t catalogue_faults_ = 0;
  uint32_t notes_ = 0;
};

// "entry 3 (a DFS disc named 'GAMES' at 000fe000)": how findings name an entry.
std::string Entry_Text(uint32_t position, const Catalogue_Entry& entry);

// Checks the header, the catalogue and the object headers; returns the
// entries that could be read, in catalogue order, for the checks of the
// objects' contents.
std::vector<std::unique_ptr<Catalogue_Entry>> Check_Catalogue(Flash_Card& card,
                                                              Check_Report& report);

#endif  // CARD_CATALOGUE_CHECK_H_
