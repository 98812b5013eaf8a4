/*
 * Carries out a rescue plan: lost object headers are written in place, then the catalogue goes
 * through the write-back, from the card's journal or from memory.
 */
#include "card/rescue_apply.h"

#include "card/catalogue_rules.h"
#include "card/object_area.h"
#include "card/object_header.h"
#include "card/write_back.h"

void Rewrite_Lost_Headers(Flash_Card& card, const Rescue_Plan& plan) {
  if (plan.header_rewrites.empty()) return;
  uint8_t block[kObject_Header_Size];
  for (const Catalogue_Entry& object : plan.header_rewrites) {
    Encode_Object_Header(object, block);
    // The card address is where the object's data begins; its header lies directly below.
    card.Write(object.Get_Card_Address() - kObject_Header_Size, block, kObject_Header_Size);
  }
  card.Sync();
}

void Write_Rescued_Catalogue(Flash_Card& card, Flash_Card_Header& header, Rescue_Plan& plan,
                             const Stage_Frame& frame) {
  // A plan without a catalogue may still have had headers to rewrite.
  if (!plan.catalogue) return;
  Write_Back write_back(card, header, Old_Catalogue::kKept, frame);
  if (plan.replay) return write_back.Complete(*plan.replay);
  Object_Area objects(card, *plan.catalogue, 0);
  write_back.Commit(*plan.catalogue, objects);
}
