// The card's half of --check: reads the header, the catalogue and the object
// headers, writes nothing, prints nothing, and returns what it finds. The
// driver (driver/card_check.h) adds what the objects hold and prints it all.
//
// In order, each step only when the one before let it go on:
//
//   1. The global header: a sector that cannot be read, or one without the
//      signature (an area not formatted), ends the check.
//   2. The marker of an unfinished write-back (card/write_back.h) ends it
//      too: the catalogue in place may be half written.
//   3. The header's values and the catalogue's objects, by the rules of
//      card/catalogue_rules.h, every problem, not only the first loading
//      refuses; under a header of no entries, the rule of a lost count.
//      Only the records that can lie on the card below the free pointer are
//      read; a count that claims more is a problem of its own.
//   4. Every entry's object header against its record: it must record the
//      same type, subtype, card address and size, and for a file the same
//      load and exec addresses and length; its name and deleted flag may
//      differ, since RENAME and DELETE change only the catalogue, and are
//      notes. Entries whose object lies off the card are passed over.
//
// A finding is a fault of the catalogue or the header (which --rescue
// mends), another fault, or a note; Finding_Text words it in one line.
#ifndef CARD_CARD_CHECK_H_
#define CARD_CARD_CHECK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/catalogue_rules.h"
#include "card/flash_card.h"

enum class Finding_Severity {
  kCatalogue_Fault,  // of the catalogue or the header: --rescue mends it
  kFault,
  kNote,
};

enum class Card_Finding_Kind {
  // The global header:
  kHeader_Unreadable,
  kNot_Formatted,
  // An unfinished write-back:
  kUnfinished_Discard,  // a run with -f was placing new objects over the old ones
  kUnfinished_Journal,  // the journal at the free pointer holds `journal_entries`
  kUnfinished_Marker,   // the header marks the object header at the free pointer
  // The header's values and the catalogue's objects:
  kCatalogue_Problem,   // `problem`
  kRecords_Unreadable,  // the records from `entry` on
  // An entry and its object header:
  kUnknown_Type,              // a note
  kNot_Sector_Aligned,        // its card address
  kObject_Header_Unreadable,  // a fault
  kNo_Object_Header,          // the sector holds no object header
  kObject_Header_Differs,     // `detail`: a field, as Object_Record_Differences words it
  kAdded_As,                  // a note; `detail`: the name in the object header
  kDeleted_After_Adding,      // a note: the catalogue marks it deleted, the header not
  kHeader_Marks_Deleted,      // a note: the other way round
};

struct Card_Finding {
  Card_Finding_Kind kind;
  uint32_t entry = 0;  // the entry's position in the catalogue
  Catalogue_Problem problem{};
  uint32_t journal_entries = 0;
  std::string detail{};
};

struct Card_Check {
  // What the header says; none when step 1 found it unreadable or unsigned.
  std::optional<Header_Values> header;
  std::vector<Card_Finding> findings;
  // The records the header lists that could be read, in catalogue order:
  // the entries whose objects the driver looks into.
  std::vector<Catalogue_Entry> entries;
  // Under a header of no entries: the records left in the catalogue's first
  // sector, which a lost count's finding names.
  std::vector<Catalogue_Entry> unlisted;
};

Card_Check Check_Card_Structures(Flash_Card& card);

Finding_Severity Severity_Of(const Card_Finding& finding);
// The finding in one line, as "entry 1 (a tool named 'MON' at 000f9e00) was
// added as 'MONITOR'"; `check` is the one that found it.
std::string Finding_Text(const Card_Check& check, const Card_Finding& finding);

#endif  // CARD_CARD_CHECK_H_
