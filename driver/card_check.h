// --check: reads the whole card and reports what is wrong with it, without
// writing a byte. The run (driver/run.h) makes it its job when asked.
//
// In order: the global header (its signature; a card without one is not
// looked at further), the marker of an unfinished write-back
// (card/write_back.h), every problem of the header's values and the
// catalogue's objects that loading would refuse or pass over
// (card/catalogue_rules.h), every object header against its record, and
// then what the live objects hold. An object header must record the same
// type, subtype, card address and size, and for a file the same load and
// exec addresses and length; its name and deleted flag may differ, since
// RENAME and DELETE change only the catalogue, and are reported as notes. An
// FS entry's ROM must be the one its number names (commands/fs_rom.h, the
// rule ADD FS follows), and every drive of a DFS or ADFS disc object must
// open sound in the disc library, read straight from the card without its
// files' data (commands/disc_contents.h).
//
// Each finding is one line (driver/check_report.h); a summary line closes
// the report:
//
//   Check             : 14 entries, 0 faults, 2 notes
//
// A card with faults ends the run with a fatal error (status 1) whose hint
// names --rescue when the catalogue is at fault; notes alone leave status 0.
#ifndef DRIVER_CARD_CHECK_H_
#define DRIVER_CARD_CHECK_H_

#include <memory>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/flash_card.h"
#include "driver/check_report.h"

void Check_Card(Flash_Card& card);

// The card-level part alone: header, catalogue and object headers. Returns
// the entries that could be read, in catalogue order, for the checks of the
// objects' contents.
std::vector<std::unique_ptr<Catalogue_Entry>> Check_Catalogue(Flash_Card& card,
                                                              Check_Report& report);

#endif  // DRIVER_CARD_CHECK_H_
