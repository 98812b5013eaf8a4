// The rescue of a run with -f cut short, by the stage its discard note
// records (card/write_back.h): at stage 3 every new object is on the card,
// and the chain from the new objects' start to the header's free pointer is
// the new catalogue. Before, the old records still lie behind the discarded
// header, and the old catalogue is listed again without the objects the run
// may have changed: at stage 1 where one of its tagged headers landed (or a
// sector that cannot be read lies), at stage 2 anywhere the new objects go.
// The new objects are not trusted: they were never synced.
#ifndef CARD_RESCUE_DISCARD_H_
#define CARD_RESCUE_DISCARD_H_

#include <memory>

#include "card/catalogue.h"
#include "card/discard_note.h"
#include "card/rescue_chain.h"

// `end`: the header's free pointer, the end of the new objects.
std::unique_ptr<Flash_Card_Catalogue> Rescue_Discard(Object_Walker& walker, Flash_Card& card,
                                                     const Discard_Note& note, uint32_t end,
                                                     Rescue_Findings& findings);

#endif  // CARD_RESCUE_DISCARD_H_
