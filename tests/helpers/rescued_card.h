// The rescue (card/rescue.h) of a card as --rescue writes it, for tests below
// the driver and the whole-run tests: planned and applied (a lost header
// too, as --rescue takes it), with nothing shown
// of its findings, which are handed back instead.
#ifndef TESTS_HELPERS_RESCUED_CARD_H_
#define TESTS_HELPERS_RESCUED_CARD_H_

#include "card/flash_card.h"
#include "card/rescue_findings.h"

Rescue_Findings Rescue_Test_Card(Flash_Card& card);

#endif  // TESTS_HELPERS_RESCUED_CARD_H_
