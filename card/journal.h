// The write-back journal: a copy of a run's new catalogue, written into the
// card's free space before the catalogue is rewritten in place, so that a
// write-back cut short can be completed (card/write_back.h, card/rescue.h).
//
// It lies at a sector boundary at or above the end of the new catalogue and
// ends at or below the new free pointer: in bytes that neither the card
// before the run nor the card after it uses, so writing it destroys nothing.
// A journal sector comes first:
//
//   Offset  Width   Journal sector (512 bytes)
//   0       8       "VarnokWB", no terminator
//   8       u32     version: 1
//   12      u32     entry count of the new catalogue
//   16      u32     free pointer of the new global header
//   20      u32     card address of this sector
//   24      u32     record bytes behind this sector: entry count * 64, or 0
//                   when the free space could not hold them
//   28      u32     CRC-32 of the record bytes (zlib's crc32)
//   32      u32     CRC-32 of bytes 0 to 31
//   36      476     zero
//
// The records follow from the next sector on, in catalogue order, exactly as
// they are written to the catalogue. The sector's own address and checksum
// keep a stale journal, or one torn by an interrupted write, from being taken
// for the journal a header points to.
//
// Two write-backs keep their journal in the global header sector instead, as
// a note in its spare bytes (card/card_header.h), written whole with the
// header that carries it:
//
//   Offset  Width   Header note (offsets in the header sector)
//   24      8       "VarnokWN", no terminator
//   32      u32     kind: 1 discard, 2 changes
//   36      u32     payload bytes, at most kNote_Payload_Capacity
//   40      u32     CRC-32 of bytes 24 to 39 and of the payload
//   44      468     payload, then zero
//
// A discard note is the header of a -f run that writes over old objects: the
// old catalogue's records stay on the card behind the count of 0 until the
// new catalogue replaces them. Payload (u32 each): stage, tag, the new
// objects' start (the lowest new object header; they end at the header's
// free pointer), the old entry count, the old free pointer. The stages:
//   1  the new objects' headers are being written, each with the tag in its
//      spare bytes (card/object_area.h); the old objects are whole but where
//      such a header landed;
//   2  every new header is on the card, their data is being written: the old
//      objects among the new ones may be overwritten anywhere;
//   3  every new object is on the card: their headers name the new catalogue.
//
// A changes note goes with the marker of a write-back whose journal cannot
// hold the records (a full card): u32 count, u32 complete (1 or 0), then per
// record u32 card address, u8 flags, u8 name length, the name. A complete
// note holds every record of the new catalogue that differs from its object
// header's (a rename, a deletion, of this run or an earlier one): with it the
// object headers name the new catalogue exactly. Where those do not fit, the
// note holds the records this run changed, and the other objects are named
// from their records that survive in the catalogue's place (old or new, they
// are the same); an object of which none survives is named from its header,
// and the rescue says so. A run whose own changes do not fit gets no note.
#ifndef CARD_JOURNAL_H_
#define CARD_JOURNAL_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/flash_card.h"

struct Journal {
  uint32_t address = 0;  // of the journal sector
  uint32_t entry_count = 0;
  uint32_t free_pointer = 0;
  bool has_records = false;
};

// Where a journal of a catalogue of `entry_count` entries lies: the first
// sector boundary at or above the catalogue's end.
uint32_t Journal_Address(uint32_t catalogue_address, uint32_t entry_count);
// The bytes the journal covers on the card, sector and records.
uint64_t Journal_Bytes(const Journal& journal);

// Writes the journal sector and, when it has them, the records (entry count *
// 64 bytes) behind it.
void Write_Journal(Flash_Card& card, const Journal& journal, const std::vector<uint8_t>& records);

// The journal whose sector lies at `address`, if a sound one does; a sector
// that is not there at all counts as no journal. `records_crc` receives the
// checksum its records must have.
std::optional<Journal> Read_Journal(Flash_Card& card, uint32_t address,
                                    uint32_t* records_crc = nullptr);
// The journal's records, when they are all there and match their checksum.
std::optional<std::vector<uint8_t>> Read_Journal_Records(Flash_Card& card, const Journal& journal);

enum class Discard_Stage : uint32_t { kHeaders = 1, kData = 2, kDurable = 3 };

struct Discard_Note {
  Discard_Stage stage = Discard_Stage::kHeaders;
  uint32_t tag = 0;
  uint32_t new_start = 0;
  uint32_t old_entry_count = 0;
  uint32_t old_free_pointer = 0;
};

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
std::vector<uint8_t> Encode_Discard_Note(const Discard_Note& note);
std::optional<std::vector<uint8_t>> Encode_Change_Note(const Change_Note& note);
// The note of a header sector, when it carries a sound one of that kind.
std::optional<Discard_Note> Read_Discard_Note(const std::vector<uint8_t>& sector);
std::optional<Change_Note> Read_Change_Note(const std::vector<uint8_t>& sector);

// The record an object header holds, named as the note says where it names
// the object (then `*noted` is set, when given).
std::unique_ptr<Catalogue_Entry> Apply_Change_Note(const Change_Note& note,
                                                   const Catalogue_Entry& header_record,
                                                   bool* noted = nullptr);
// The change of `record` from `before` (its object header's record, or the
// same object's record before the run) for a changes note; none when they
// are the same.
std::optional<Name_Change> Record_Change(const Catalogue_Entry& record,
                                         const Catalogue_Entry& before);

uint32_t Card_Crc32(const uint8_t* bytes, uint64_t length, uint32_t crc = 0);

#endif  // CARD_JOURNAL_H_
