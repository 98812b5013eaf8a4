#include "card/journal.h"

#include <cstring>
#include <string>

#include "card/card_crc.h"
#include "card/catalogue_entry.h"
#include "card/catalogue_rules.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr char kJournal_Signature[] = "VarnokWB";  // 8 bytes on the card
constexpr uint32_t kJournal_Signature_Length = 8;
constexpr uint32_t kVersion_Catalogue = 1;
constexpr uint32_t kVersion_Extents = 2;
constexpr int32_t kVersion_Offset = 8;
constexpr int32_t kEntry_Count_Offset = 12;
constexpr int32_t kFree_Pointer_Offset = 16;
constexpr int32_t kAddress_Offset = 20;
constexpr int32_t kExtent_Count_Offset = 24;  // version 1: the record bytes
constexpr int32_t kPayload_Crc_Offset = 28;
constexpr int32_t kSector_Crc_Offset = 32;
constexpr int32_t kTable_Offset = 36;
constexpr uint32_t kTable_Entry = 8;
constexpr uint32_t kSector = kCard_Sector_Size;

uint64_t Payload_Bytes(const Journal& journal) {
  uint64_t bytes = 0;
  for (const Card_Extent& extent : journal.extents) bytes += extent.length;
  return bytes;
}

std::vector<uint8_t> Table(const Journal& journal) {
  std::vector<uint8_t> table(journal.extents.size() * kTable_Entry);
  CData_Block block(table.data(), 0, 0);
  for (size_t i = 0; i < journal.extents.size(); ++i) {
    block.NVal32(int32_t(i * kTable_Entry)).Set(journal.extents[i].address);
    block.NVal32(int32_t(i * kTable_Entry + 4)).Set(journal.extents[i].length);
  }
  return table;
}

// The checksum of the payload, which version 2 takes over the table too.
uint32_t Payload_Crc(const Journal& journal, const std::vector<uint8_t>& payload) {
  uint32_t crc = 0;
  if (journal.version == kVersion_Extents) {
    const std::vector<uint8_t> table = Table(journal);
    crc = Card_Crc32(table.data(), table.size());
  }
  return Card_Crc32(payload.data(), payload.size(), crc);
}

}  // namespace

uint64_t Journal_Bytes(const Journal& journal) {
  uint64_t bytes = kSector;
  for (const Card_Extent& extent : journal.extents) bytes += Round_Up_To_Card_Sector(extent.length);
  return bytes;
}

std::vector<uint8_t> Encode_Journal(const Journal& journal, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> bytes(Journal_Bytes(journal), 0);
  CData_Block block(bytes.data(), 0, 0);
  block.String(0).Set(std::string(kJournal_Signature, kJournal_Signature_Length));
  block.NVal32(kVersion_Offset).Set(kVersion_Extents);
  block.NVal32(kEntry_Count_Offset).Set(journal.entry_count);
  block.NVal32(kFree_Pointer_Offset).Set(journal.free_pointer);
  block.NVal32(kAddress_Offset).Set(journal.address);
  block.NVal32(kExtent_Count_Offset).Set(uint32_t(journal.extents.size()));
  Journal written = journal;
  written.version = kVersion_Extents;
  block.NVal32(kPayload_Crc_Offset).Set(Payload_Crc(written, payload));
  block.NVal32(kSector_Crc_Offset).Set(Card_Crc32(bytes.data(), kSector_Crc_Offset));
  const std::vector<uint8_t> table = Table(journal);
  std::copy(table.begin(), table.end(), bytes.begin() + kTable_Offset);
  uint64_t from = 0;
  uint64_t to = kSector;
  for (const Card_Extent& extent : journal.extents) {
    std::memcpy(bytes.data() + to, payload.data() + from, extent.length);
    from += extent.length;
    to += Round_Up_To_Card_Sector(extent.length);
  }
  return bytes;
}

std::optional<Journal> Read_Journal(Flash_Card& card, uint32_t address) {
  uint8_t sector[kSector];
  if (address % kSector != 0 || !card.Read_If_Present(address, sector, kSector)) {
    return std::nullopt;
  }
  CData_Block block(static_cast<const uint8_t*>(sector), 0, 0);
  Journal journal;
  journal.version = block.NVal32(kVersion_Offset).Get();
  if (std::memcmp(sector, kJournal_Signature, kJournal_Signature_Length) != 0 ||
      block.NVal32(kSector_Crc_Offset).Get() != Card_Crc32(sector, kSector_Crc_Offset) ||
      (journal.version != kVersion_Catalogue && journal.version != kVersion_Extents) ||
      block.NVal32(kAddress_Offset).Get() != address) {
    return std::nullopt;
  }
  journal.address = address;
  journal.entry_count = block.NVal32(kEntry_Count_Offset).Get();
  journal.free_pointer = block.NVal32(kFree_Pointer_Offset).Get();
  journal.payload_crc = block.NVal32(kPayload_Crc_Offset).Get();
  const uint32_t count = block.NVal32(kExtent_Count_Offset).Get();
  if (journal.version == kVersion_Catalogue) {
    // Version 1's records are the whole catalogue or nothing.
    if (count != 0) {
      if (uint64_t{count} != uint64_t{journal.entry_count} * kEntry_Record_Size) {
        return std::nullopt;
      }
      journal.extents.push_back({kCatalogue_Address, count});
    }
  } else {
    if (count > kJournal_Extent_Capacity) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
      const int32_t at = int32_t(kTable_Offset + i * kTable_Entry);
      journal.extents.push_back({block.NVal32(at).Get(), block.NVal32(at + 4).Get()});
    }
  }
  // A journal lies below the free pointer it commits.
  if (uint64_t{address} + Journal_Bytes(journal) > journal.free_pointer) return std::nullopt;
  return journal;
}

std::optional<std::vector<uint8_t>> Read_Journal_Payload(Flash_Card& card, const Journal& journal) {
  if (journal.extents.empty()) return std::nullopt;
  std::vector<uint8_t> padded(Journal_Bytes(journal) - kSector);
  if (!card.Read_If_Present(journal.address + kSector, padded.data(), uint32_t(padded.size()))) {
    return std::nullopt;
  }
  std::vector<uint8_t> payload;
  payload.reserve(Payload_Bytes(journal));
  uint64_t at = 0;
  for (const Card_Extent& extent : journal.extents) {
    payload.insert(payload.end(), padded.begin() + at, padded.begin() + at + extent.length);
    at += Round_Up_To_Card_Sector(extent.length);
  }
  if (Payload_Crc(journal, payload) != journal.payload_crc) return std::nullopt;
  return payload;
}
