// The discard note: the header note (card/header_note.h) of a -f run that
// writes its new objects over the old ones (card/write_back.h). Its header
// has no entries and the free pointer at the end of the old objects, so the
// old catalogue's records stay on the card behind the count of 0 until the
// new catalogue replaces them.
//
//   Offset  Width   Discard note payload
//   0       u32     stage, below
//   4       u32     tag: in the spare bytes of each new object header
//                   (card/object_area.h), which tells this run's headers
//                   from any an earlier run left where they go
//   8       u32     the new objects' start: the lowest new object header
//                   (they end at the header's free pointer)
//   12      u32     the old entry count
//   16      u32     the old free pointer
//
// The stages:
//   1  the new objects' headers are being written, each with the tag: the
//      old objects are whole but where such a header landed;
//   2  every new header is on the card, their data is being written: the old
//      objects among the new ones may be overwritten anywhere;
//   3  every new object is on the card: their headers name the new catalogue.
#ifndef CARD_DISCARD_NOTE_H_
#define CARD_DISCARD_NOTE_H_

#include <cstdint>
#include <optional>
#include <vector>

enum class Discard_Stage : uint32_t { kHeaders = 1, kData = 2, kDurable = 3 };

struct Discard_Note {
  Discard_Stage stage = Discard_Stage::kHeaders;
  uint32_t tag = 0;
  uint32_t new_start = 0;
  uint32_t old_entry_count = 0;
  uint32_t old_free_pointer = 0;
};

// The note's bytes, from kHeader_Note_Offset.
std::vector<uint8_t> Encode_Discard_Note(const Discard_Note& note);
// The note of a header sector, when it carries a sound discard note.
std::optional<Discard_Note> Read_Discard_Note(const std::vector<uint8_t>& sector);

#endif  // CARD_DISCARD_NOTE_H_
