// The changes note: the header note (card/header_note.h) that goes with the
// marker of a write-back whose journal cannot hold the new catalogue (a full
// card, card/write_back.h). The objects' headers then name the new
// catalogue, but for what the note records.
//
//   Offset  Width   Changes note payload
//   0       u32     count of changes
//   4       u32     complete: 1 or 0
//   8       ...     per change: u32 card address, u8 flags, u8 name length,
//                   the name
//
// A complete note holds every record of the new catalogue that differs from
// its object header's (a rename, a deletion, of this run or an earlier one):
// with it the object headers name the new catalogue exactly. Where those do
// not fit, the note holds the records this run changed, and the other
// objects are named from their records that survive in the catalogue's place
// (old or new, they are the same); an object of which none survives is named
// from its header, and the rescue says so. A run whose own changes do not
// fit gets no note.
#ifndef CARD_CHANGE_NOTE_H_
#define CARD_CHANGE_NOTE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card/catalogue_entry.h"

struct Name_Change {
  uint32_t card_address = 0;
  uint8_t flags = 0;
  std::string name;
};
struct Change_Note {
  bool complete = true;
  std::vector<Name_Change> changes;
};

// The note's bytes, from kHeader_Note_Offset; none when the changes do not fit.
std::optional<std::vector<uint8_t>> Encode_Change_Note(const Change_Note& note);
// The note of a header sector, when it carries a sound changes note.
std::optional<Change_Note> Read_Change_Note(const std::vector<uint8_t>& sector);

// The note for a write-back of `records` (the new catalogue, in catalogue
// order) that the card's object headers must name. `headers` holds, for each
// record in the same order, the record its object header holds where that
// header confirms the object (Confirming_Object_Header), and `before` the
// records on the card before the run. The note is complete where it fits,
// else it holds this run's changes; there is none when an object has no
// header of its own, or when even this run's changes do not fit.
std::optional<std::vector<uint8_t>> Change_Note_For(
    const std::vector<Catalogue_Entry>& records,
    const std::vector<std::optional<Catalogue_Entry>>& headers,
    const std::vector<Catalogue_Entry>& before);

// The record an object header holds, named as the note says, where the note
// names the object; none where it does not.
std::optional<Catalogue_Entry> Apply_Change_Note(const Change_Note& note,
                                                 const Catalogue_Entry& header_record);
#endif  // CARD_CHANGE_NOTE_H_
