/*
 * Plans from a header that is accepted even when lost, then rewrites lost headers before the
 * catalogue, and returns the findings that planning filled in.
 */
#include "tests/helpers/rescued_card.h"

#include "card/card_header.h"
#include "card/rescue.h"
#include "card/rescue_apply.h"

Rescue_Findings Rescue_Test_Card(Flash_Card& card) {
  Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size,
                           Lost_Header::kAccepted);
  Rescue_Findings findings;
  Rescue_Plan plan = Plan_Rescue(card, header, findings);
  Rewrite_Lost_Headers(card, plan);
  Write_Rescued_Catalogue(card, header, plan, Show_Stage);
  return findings;
}
