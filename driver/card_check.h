// --check: reads the whole card and reports what is wrong with it, without
// writing a byte. The run (driver/run.h) makes it its job when asked.
//
// First the card's own structures (card/card_check.h): the global header,
// the marker of an unfinished write-back, the header's values and the
// catalogue's objects, every object header against its record. Then what
// the live objects hold: an FS entry's ROM must be the one its number names
// (commands/fs_rom.h, the rule ADD FS follows), and every drive of a DFS or
// ADFS disc object must open sound in the disc library, read straight from
// the card without its files' data (commands/disc_contents.h).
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

#include "card/flash_card.h"

void Check_Card(Flash_Card& card);

#endif  // DRIVER_CARD_CHECK_H_
