// The rescue's one write step: a plan (card/rescue.h) made durable. The
// objects come first, as in every run: lost object headers are written again
// from their records and synced, so that a rescue cut short after them still
// finds the catalogue to rebuild, and now the headers too. Then the catalogue
// and the header go through the write-back (card/write_back.h), under the
// card's own marker where the plan completes the journal it points at, so
// that a rescue cut short can be rescued again.
//
// The step is two calls, in this order, so that the caller frames the first
// as it shows the run (the driver: as a stage of its own); nothing here
// prints but the write-back's own stage.
#ifndef CARD_RESCUE_APPLY_H_
#define CARD_RESCUE_APPLY_H_

#include "card/card_header.h"
#include "card/flash_card.h"
#include "card/rescue.h"

// Writes the plan's lost object headers again, then syncs; nothing when it
// has none.
void Rewrite_Lost_Headers(Flash_Card& card, const Rescue_Plan& plan);
// Then the plan's catalogue and header, when it has a catalogue, their
// flushes framed by `frame` as stages of the run.
void Write_Rescued_Catalogue(Flash_Card& card, Flash_Card_Header& header, Rescue_Plan& plan,
                             const Stage_Frame& frame);

#endif  // CARD_RESCUE_APPLY_H_
