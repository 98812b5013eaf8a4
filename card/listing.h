// The catalogue listing printed at the end of a run with -l: a title, then one
// line per entry in vector order, or "<no entries>":
//
//   03 01 00 001ffa00 + 00032000 (00032000 used + 00000000 idle) GAMES
//
// type, subtype, flags, card address, allocated size, data length, idle
// bytes and name.
#ifndef CARD_LISTING_H_
#define CARD_LISTING_H_

#include "card/catalogue.h"

// The template of one listing line.
extern const char kListing_Template[];

void List_Catalogue(const Flash_Card_Catalogue& catalogue);

#endif  // CARD_LISTING_H_
