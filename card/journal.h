// The redo journal of a card transaction (card/card_transaction.h): the
// bytes a transaction will write in place, each with its card address,
// written into free space before any of them is, so that a transaction cut
// short can be completed. It names the global header it commits with, and a
// marker header (card/card_transaction.h) points at it while it is needed.
//
// A journal sector comes first; the version 2 record, which Varnok writes:
//
//   Offset  Width   Journal sector, version 2 (512 bytes)
//   0       8       "VarnokWB", no terminator
//   8       u32     version: 2
//   12      u32     entry count of the global header it commits
//   16      u32     free pointer of that header
//   20      u32     card address of this sector
//   24      u32     extents n, at most kJournal_Extent_Capacity; 0 when the
//                   journal sector alone marks the transaction
//   28      u32     CRC-32 of the table and the payload
//   32      u32     CRC-32 of bytes 0 to 31
//   36      8 n     table: per extent u32 card address, u32 length in bytes
//   36+8n   ...     zero
//
// The payload follows from the next sector on: each extent's bytes in table
// order, each padded with zero to a whole number of sectors. The checksum at
// 28 is over the table's 8 n bytes, then the extents' bytes (without the
// padding).
//
// Version 1, which earlier builds wrote and a card cut short by one may
// still hold, is read too. It journals the catalogue alone:
//
//   Offset  Width   Journal sector, version 1 (512 bytes)
//   0..23           as version 2, with version 1
//   24      u32     record bytes behind this sector: entry count * 64, or 0
//                   when the free space could not hold them
//   28      u32     CRC-32 of the record bytes
//   32      u32     CRC-32 of bytes 0 to 31
//   36      476     zero
//
// Its records follow from the next sector on, padded with zero: read, they
// are one extent at the catalogue's card address. The sector's own address
// and checksum keep a stale journal, or one torn by an interrupted write,
// from being taken for the journal a header points to; a journal always lies
// below the free pointer it commits, in space the card does not use.
#ifndef CARD_JOURNAL_H_
#define CARD_JOURNAL_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "card/flash_card.h"

constexpr uint32_t kJournal_Extent_Capacity = (kCard_Sector_Size - 36) / 8;

// Bytes of the card a transaction writes: from a sector boundary, any length.
struct Card_Extent {
  uint32_t address = 0;
  uint32_t length = 0;
  bool operator==(const Card_Extent& other) const {
    return address == other.address && length == other.length;
  }
};

struct Journal {
  uint32_t address = 0;  // of the journal sector
  // The global header the journal commits with.
  uint32_t entry_count = 0;
  uint32_t free_pointer = 0;
  std::vector<Card_Extent> extents;  // none: the journal sector alone
  // As read: the record's version and the checksum its payload must have.
  uint32_t version = 2;
  uint32_t payload_crc = 0;
};

// The bytes the journal covers on the card: its sector and the payload.
uint64_t Journal_Bytes(const Journal& journal);

// The bytes of a version 2 journal of at most kJournal_Extent_Capacity
// extents, Journal_Bytes of them: its sector, then `payload` (the extents'
// bytes one after the other) padded as the table says.
std::vector<uint8_t> Encode_Journal(const Journal& journal, const std::vector<uint8_t>& payload);

// The journal whose sector lies at `address`, if a sound one of either
// version does; a sector that is not there at all counts as no journal.
std::optional<Journal> Read_Journal(Flash_Card& card, uint32_t address);
// The journal's payload (the extents' bytes one after the other), when it is
// all there and matches its checksum.
std::optional<std::vector<uint8_t>> Read_Journal_Payload(Flash_Card& card, const Journal& journal);

#endif  // CARD_JOURNAL_H_
