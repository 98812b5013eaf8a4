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
#ifndef CARD_JOURNAL_H_
#define CARD_JOURNAL_H_

#include <cstdint>
#include <optional>
#include <vector>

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

#endif  // CARD_JOURNAL_H_
