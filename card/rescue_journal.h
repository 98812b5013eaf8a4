// The rescue that trusts most: the journal that the card's marker points at
// (card/journal.h) holds the catalogue that the interrupted write-back was
// writing, or extents elsewhere that leave the card's catalogue as it is (the
// edits of files inside discs), and completing it gives the run's new
// contents exactly. Its
// records must be whole (their checksum) and their catalogue sound, or the
// catalogue is rebuilt from the object headers instead.
#ifndef CARD_RESCUE_JOURNAL_H_
#define CARD_RESCUE_JOURNAL_H_

#include <memory>

#include "card/catalogue.h"
#include "card/flash_card.h"
#include "card/journal.h"
#include "card/rescue_findings.h"

// The journal's catalogue, or none when it cannot be trusted.
std::unique_ptr<Flash_Card_Catalogue> Complete_From_Journal(Flash_Card& card,
                                                            const Journal& journal,
                                                            Rescue_Findings& findings);

#endif  // CARD_RESCUE_JOURNAL_H_
