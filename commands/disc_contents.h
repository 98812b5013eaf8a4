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
//
// The same reading tells whether two disc images are one disc for its user
// (Same_Disc): every drive sound, the same title and files -- names,
// addresses, lengths, in catalogue order -- and each file with the same
// bytes, in the order they lie. DO's processing moves files and rewrites
// catalogues, maps and directories but keeps all of that, so a disc stored
// compacted, shrunk or blown up is the same disc as the image it came from;
// ADD FOLDER and ADD MMB skip an image the card holds so. The files are read
// whole: a disc's bytes are held in memory while it is identified.
#ifndef COMMANDS_DISC_CONTENTS_H_
#define COMMANDS_DISC_CONTENTS_H_

#include <optional>

#include "base/file_system.h"
#include "card/catalogue_entry.h"
#include "card/catalogue_report.h"
#include "card/flash_card.h"
#include "discs/disc_format.h"

// Whether the contents carry where each file lies (--layout): its start
// sector and access letters, and each side's boot option and free space.
enum class Disc_Layout { kLeft_Out, kShown };

// The contents of a DFS or ADFS disc entry; nothing for any other entry.
std::optional<Disc_Contents> Read_Disc_Contents(const Flash_Card& card,
                                                const Catalogue_Entry& entry,
                                                Disc_Layout layout = Disc_Layout::kLeft_Out);

struct Disc_Identity {
  bool sound = false;
  Disc_Contents contents;
  // The CRC-32 of every file's bytes, drive by drive, in the order they lie.
  std::vector<uint32_t> file_checksums;
};

// The disc whose drives lie one behind the other in `length` bytes of
// `source`, read as ADFS or DFS.
Disc_Identity Identify_Disc(File& source, uint64_t length, quelbrin::Disc_Kind kind);
// The same of a DFS or ADFS disc entry on the card (any other entry is read
// as DFS).
Disc_Identity Identify_Disc_Entry(const Flash_Card& card, const Catalogue_Entry& entry);
// Only sound discs are ever the same.
bool Same_Disc(const Disc_Identity& a, const Disc_Identity& b);

#endif  // COMMANDS_DISC_CONTENTS_H_
