// The header note: a record a write-back in progress keeps in the spare
// bytes of the global header sector (card/card_header.h), so that it is
// written whole with the header that carries it. The sector is one card
// sector; the note starts behind the header's fields:
//
//   Offset  Width   Header note (offsets in the header sector)
//   24      8       "VarnokWN", no terminator
//   32      u32     kind: 1 discard (card/discard_note.h), 2 changes
//                   (card/change_note.h)
//   36      u32     payload bytes, at most kHeader_Note_Capacity
//   40      u32     CRC-32 of bytes 24 to 39 and of the payload
//   44      468     payload, then zero
//
// A finished run leaves no note: the header's next flush writes the sector
// without it.
#ifndef CARD_HEADER_NOTE_H_
#define CARD_HEADER_NOTE_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "card/flash_card.h"

constexpr uint32_t kHeader_Note_Offset = 24;
constexpr uint32_t kHeader_Note_Frame = 20;
constexpr uint32_t kHeader_Note_Capacity =
    kCard_Sector_Size - kHeader_Note_Offset - kHeader_Note_Frame;

enum class Note_Kind : uint32_t { kDiscard = 1, kChanges = 2 };

// The note's bytes, from kHeader_Note_Offset on; the payload must fit.
std::vector<uint8_t> Frame_Header_Note(Note_Kind kind, const std::vector<uint8_t>& payload);
// The payload of the note of that kind in a header sector, when it carries a
// sound one.
std::optional<std::vector<uint8_t>> Header_Note_Payload(const std::vector<uint8_t>& sector,
                                                        Note_Kind kind);
// Whether the header sector starts a note at all, sound or not.
bool Has_Header_Note(const uint8_t* sector);

#endif  // CARD_HEADER_NOTE_H_
