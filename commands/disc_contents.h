// What --contents shows of a disc object on the card: its title and its
// files, read through the disc library without changing the card.
//
// A DFS or ADFS disc object may hold several drives one behind the other (the
// sides of a double-sided disc, as stored side after side); each is opened in
// turn from the object's stretch of the card, structures only, as ADD opens
// an image. DFS files are named "<directory>.<name>"; the files of a second
// side get a drive prefix, ":2.$.NAME". ADFS files and directories are named
// by their path from the root, "$.GAMES.ELITE". A drive that does not open
// sound ends the listing of that disc with the drive error in `error`.
#ifndef COMMANDS_DISC_CONTENTS_H_
#define COMMANDS_DISC_CONTENTS_H_

#include <optional>

#include "card/catalogue_entry.h"
#include "card/catalogue_report.h"
#include "card/flash_card.h"

// The contents of a DFS or ADFS disc entry; nothing for any other entry.
std::optional<Disc_Contents> Read_Disc_Contents(const Flash_Card& card,
                                                const Catalogue_Entry& entry);

#endif  // COMMANDS_DISC_CONTENTS_H_
