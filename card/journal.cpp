#include "card/journal.h"

#include <zlib.h>

#include <cstring>

#include "card/catalogue_entry.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr char kJournal_Signature[] = "VarnokWB";  // 8 bytes on the card
constexpr uint32_t kJournal_Signature_Length = 8;
constexpr uint32_t kJournal_Version = 1;
constexpr int32_t kVersion_Offset = 8;
constexpr int32_t kEntry_Count_Offset = 12;
constexpr int32_t kFree_Pointer_Offset = 16;
constexpr int32_t kAddress_Offset = 20;
constexpr int32_t kRecord_Bytes_Offset = 24;
constexpr int32_t kRecords_Crc_Offset = 28;
constexpr int32_t kSector_Crc_Offset = 32;
constexpr uint32_t kSector = kCard_Sector_Size;

uint32_t Crc32(const uint8_t* bytes, uint64_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB - 1 bytes at a time.
  while (length > 0) {
    const uInt step = uInt(std::min<uint64_t>(length, 0x40000000));
    crc = crc32(crc, bytes, step);
    bytes += step;
    length -= step;
  }
  return uint32_t(crc);
}

uint64_t Record_Bytes(const Journal& journal) {
  return journal.has_records ? uint64_t{journal.entry_count} * kEntry_Record_Size : 0;
}

uint64_t Round_Up_To_Sector(uint64_t bytes) {
  return (bytes + kSector - 1) / kSector * kSector;
}

}  // namespace

uint32_t Journal_Address(uint32_t catalogue_address, uint32_t entry_count) {
  const uint64_t end = catalogue_address + uint64_t{entry_count} * kEntry_Record_Size;
  return uint32_t(std::min(Round_Up_To_Sector(end), kArea_Span - kSector));
}

uint64_t Journal_Bytes(const Journal& journal) {
  return kSector + Round_Up_To_Sector(Record_Bytes(journal));
}

void Write_Journal(Flash_Card& card, const Journal& journal, const std::vector<uint8_t>& records) {
  const uint64_t record_bytes = Record_Bytes(journal);
  // The sector and its records go out in one write, padded with zero bytes.
  std::vector<uint8_t> bytes(Journal_Bytes(journal), 0);
  CData_Block block(bytes.data(), 0, 0);
  block.String(0).Set(std::string(kJournal_Signature, kJournal_Signature_Length));
  block.NVal32(kVersion_Offset).Set(kJournal_Version);
  block.NVal32(kEntry_Count_Offset).Set(journal.entry_count);
  block.NVal32(kFree_Pointer_Offset).Set(journal.free_pointer);
  block.NVal32(kAddress_Offset).Set(journal.address);
  block.NVal32(kRecord_Bytes_Offset).Set(uint32_t(record_bytes));
  block.NVal32(kRecords_Crc_Offset).Set(Crc32(records.data(), record_bytes));
  block.NVal32(kSector_Crc_Offset).Set(Crc32(bytes.data(), kSector_Crc_Offset));
  if (record_bytes > 0) std::memcpy(bytes.data() + kSector, records.data(), record_bytes);
  card.Write(journal.address, bytes.data(), uint32_t(bytes.size()));
}

std::optional<Journal> Read_Journal(Flash_Card& card, uint32_t address, uint32_t* records_crc) {
  uint8_t sector[kSector];
  if (address % kSector != 0 || !card.Read_If_Present(address, sector, kSector)) {
    return std::nullopt;
  }
  CData_Block block(static_cast<const uint8_t*>(sector), 0, 0);
  if (std::memcmp(sector, kJournal_Signature, kJournal_Signature_Length) != 0 ||
      block.NVal32(kSector_Crc_Offset).Get() != Crc32(sector, kSector_Crc_Offset) ||
      block.NVal32(kVersion_Offset).Get() != kJournal_Version ||
      block.NVal32(kAddress_Offset).Get() != address) {
    return std::nullopt;
  }
  Journal journal;
  journal.address = address;
  journal.entry_count = block.NVal32(kEntry_Count_Offset).Get();
  journal.free_pointer = block.NVal32(kFree_Pointer_Offset).Get();
  const uint32_t record_bytes = block.NVal32(kRecord_Bytes_Offset).Get();
  journal.has_records = record_bytes != 0;
  // A journal lies below its free pointer, and its records are the whole
  // catalogue or nothing.
  if ((journal.has_records && uint64_t{record_bytes} != Record_Bytes(journal)) ||
      uint64_t{address} + Journal_Bytes(journal) > journal.free_pointer) {
    return std::nullopt;
  }
  if (records_crc != nullptr) *records_crc = block.NVal32(kRecords_Crc_Offset).Get();
  return journal;
}

std::optional<std::vector<uint8_t>> Read_Journal_Records(Flash_Card& card, const Journal& journal) {
  uint32_t crc = 0;
  const std::optional<Journal> sector = Read_Journal(card, journal.address, &crc);
  if (!sector || !journal.has_records) return std::nullopt;
  const uint64_t record_bytes = Record_Bytes(journal);
  std::vector<uint8_t> records(Round_Up_To_Sector(record_bytes));
  if (!card.Read_If_Present(journal.address + kSector, records.data(), uint32_t(records.size()))) {
    return std::nullopt;
  }
  records.resize(record_bytes);
  if (Crc32(records.data(), record_bytes) != crc) return std::nullopt;
  return records;
}
