/*
 * Turns the write-back journal and the header notes into checksummed bytes and back. The journal
 * goes through the card: a journal placed by Journal_Address is written whole by Write_Journal,
 * and Read_Journal_Records relies on Read_Journal to accept its sector before it fetches the
 * records. Notes never touch the card here: the encoders return bytes for the caller to place in
 * the header sector, and the readers take a sector already in memory. A reader that meets a bad
 * signature, checksum or size returns an empty optional, so damage looks the same as absence.
 */
#include "card/journal.h"

#include <zlib.h>

#include <cstring>

#include "card/card_header.h"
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
  return Card_Crc32(bytes, length);
}

// Multiplies in 64 bits: from 0x4000000 entries on, the product no longer fits 32 bits, and the
// count may come straight from a card sector.
uint64_t Record_Bytes(const Journal& journal) {
  return journal.has_records ? uint64_t{journal.entry_count} * kEntry_Record_Size : 0;
}

// A multiple of the sector size, zero included, stays as it is; the 6400 bytes of 100 records
// become 6656, or 13 sectors.
uint64_t Round_Up_To_Sector(uint64_t bytes) {
  return (bytes + kSector - 1) / kSector * kSector;
}

constexpr uint32_t kNote_Signature_Length = 8;
constexpr int32_t kNote_Kind_Offset = 8;
constexpr int32_t kNote_Length_Offset = 12;
constexpr int32_t kNote_Crc_Offset = 16;
constexpr uint32_t kNote_Frame = 20;
// Bounds both directions: Encode_Change_Note gives up beyond it, and Note_Payload refuses a stored
// length beyond it.
constexpr uint32_t kNote_Capacity = kGlobal_Header_Size - kHeader_Note_Offset - kNote_Frame;
constexpr uint32_t kNote_Discard = 1;
constexpr uint32_t kNote_Changes = 2;
constexpr uint32_t kDiscard_Fields = 5;
constexpr uint32_t kChanges_Start = 8;       // count, complete
constexpr uint32_t kChange_Fixed_Bytes = 6;  // card address, flags, name length

// Does not check the payload against kNote_Capacity; that is left to the callers. A discard
// payload is always 20 bytes, and Encode_Change_Note checks as it grows.
std::vector<uint8_t> Frame_Note(uint32_t kind, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> note(kNote_Frame + payload.size(), 0);
  CData_Block block(note.data(), 0, 0);
  block.String(0).Set(std::string(kHeader_Note_Signature, kNote_Signature_Length));
  block.NVal32(kNote_Kind_Offset).Set(kind);
  block.NVal32(kNote_Length_Offset).Set(uint32_t(payload.size()));
  std::copy(payload.begin(), payload.end(), note.begin() + kNote_Frame);
  // Covers the 16 bytes before the checksum field, then carries on over the payload, skipping the
  // field itself. Signature, kind and length must therefore be set by now.
  const uint32_t crc =
      Card_Crc32(payload.data(), payload.size(), Crc32(note.data(), kNote_Crc_Offset));
  block.NVal32(kNote_Crc_Offset).Set(crc);
  return note;
}

// A sound note of the other kind counts as none, so a caller can try both readers on one sector.
std::optional<std::vector<uint8_t>> Note_Payload(const std::vector<uint8_t>& sector,
                                                 uint32_t kind) {
  if (sector.size() < kGlobal_Header_Size) return std::nullopt;
  const uint8_t* note = sector.data() + kHeader_Note_Offset;
  CData_Block block(note, 0, 0);
  const uint32_t length = block.NVal32(kNote_Length_Offset).Get();
  // The order matters: the length is bounded before the checksum runs over that many bytes, which
  // keeps the read inside the sector.
  if (std::memcmp(note, kHeader_Note_Signature, kNote_Signature_Length) != 0 ||
      block.NVal32(kNote_Kind_Offset).Get() != kind || length > kNote_Capacity ||
      Card_Crc32(note + kNote_Frame, length, Crc32(note, kNote_Crc_Offset)) !=
          block.NVal32(kNote_Crc_Offset).Get()) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(note + kNote_Frame, note + kNote_Frame + length);
}

}  // namespace

// Passing an earlier result as `crc` continues that checksum, as if both byte ranges were one. A
// length of 0 returns `crc` unchanged.
uint32_t Card_Crc32(const uint8_t* bytes, uint64_t length, uint32_t crc) {
  // zlib takes at most 4 GiB - 1 bytes at a time.
  uLong sum = crc;
  while (length > 0) {
    const uInt step = uInt(std::min<uint64_t>(length, 0x40000000));
    sum = crc32(sum, bytes, step);
    bytes += step;
    length -= step;
  }
  return uint32_t(sum);
}

std::vector<uint8_t> Encode_Discard_Note(const Discard_Note& note) {
  std::vector<uint8_t> payload(kDiscard_Fields * 4);
  CData_Block block(payload.data(), 0, 0);
  // The order here is the order on the card, four bytes apart; Read_Discard_Note picks the fields
  // up at the same offsets.
  const uint32_t fields[kDiscard_Fields] = {uint32_t(note.stage), note.tag, note.new_start,
                                            note.old_entry_count, note.old_free_pointer};
  for (uint32_t i = 0; i < kDiscard_Fields; ++i) block.NVal32(int32_t(4 * i)).Set(fields[i]);
  return Frame_Note(kNote_Discard, payload);
}

std::optional<Discard_Note> Read_Discard_Note(const std::vector<uint8_t>& sector) {
  const std::optional<std::vector<uint8_t>> payload = Note_Payload(sector, kNote_Discard);
  if (!payload || payload->size() != kDiscard_Fields * 4) return std::nullopt;
  CData_Block block(payload->data(), 0, 0);
  Discard_Note note;
  note.stage = Discard_Stage(block.NVal32(0).Get());
  note.tag = block.NVal32(4).Get();
  note.new_start = block.NVal32(8).Get();
  note.old_entry_count = block.NVal32(12).Get();
  note.old_free_pointer = block.NVal32(16).Get();
  // The cast above accepts any 32-bit value, so a stage of 0 or 4 has to be turned away here.
  if (note.stage < Discard_Stage::kHeaders || note.stage > Discard_Stage::kDurable) {
    return std::nullopt;
  }
  return note;
}

// All changes fit or no note is made; a partial one is never returned. A change with a
// 10-character name takes 16 bytes, so 28 of them fit behind the 8 starting bytes.
std::optional<std::vector<uint8_t>> Encode_Change_Note(const Change_Note& note) {
  std::vector<uint8_t> payload(kChanges_Start);
  CData_Block(payload.data(), 0, 0).NVal32(0).Set(uint32_t(note.changes.size()));
  CData_Block(payload.data(), 0, 0).NVal32(4).Set(note.complete ? 1 : 0);
  for (const Name_Change& change : note.changes) {
    const size_t at = payload.size();
    payload.resize(at + kChange_Fixed_Bytes + change.name.size());
    if (payload.size() > kNote_Capacity) return std::nullopt;
    // Made anew for each change, after the resize, because growing the vector may move its bytes.
    CData_Block block(payload.data() + at, 0, 0);
    block.NVal32(0).Set(change.card_address);
    payload[at + 4] = change.flags;
    payload[at + 5] = uint8_t(change.name.size());
    std::copy(change.name.begin(), change.name.end(), payload.begin() + at + kChange_Fixed_Bytes);
  }
  return Frame_Note(kNote_Changes, payload);
}

std::optional<Change_Note> Read_Change_Note(const std::vector<uint8_t>& sector) {
  const std::optional<std::vector<uint8_t>> payload = Note_Payload(sector, kNote_Changes);
  if (!payload || payload->size() < kChanges_Start) return std::nullopt;
  const uint32_t count = CData_Block(payload->data(), 0, 0).NVal32(0).Get();
  Change_Note note;
  note.complete = CData_Block(payload->data(), 0, 0).NVal32(4).Get() == 1;
  size_t at = kChanges_Start;
  // The stored count is not relied on for the size: a count too large ends at the first change
  // that would run past the payload, and the whole note is refused.
  for (uint32_t i = 0; i < count; ++i) {
    if (at + kChange_Fixed_Bytes > payload->size()) return std::nullopt;
    Name_Change change;
    change.card_address = CData_Block(payload->data() + at, 0, 0).NVal32(0).Get();
    change.flags = (*payload)[at + 4];
    const size_t length = (*payload)[at + 5];
    at += kChange_Fixed_Bytes;
    if (at + length > payload->size() || length > kEntry_Name_Length) return std::nullopt;
    change.name.assign(payload->begin() + at, payload->begin() + at + length);
    at += length;
    note.changes.push_back(std::move(change));
  }
  return note;
}

// Compares the encoded records, so a difference in any of their bytes counts as a change. Byte 2
// of the encoding holds the flags, the same byte that Apply_Change_Note patches.
std::optional<Name_Change> Record_Change(const Catalogue_Entry& record,
                                         const Catalogue_Entry& before) {
  uint8_t a[kEntry_Record_Size];
  uint8_t b[kEntry_Record_Size];
  record.Encode(a);
  before.Encode(b);
  if (std::memcmp(a, b, kEntry_Record_Size) == 0) return std::nullopt;
  return Name_Change{record.Get_Card_Address(), a[2], record.Get_Name()};
}

// Works on an encoded copy, leaving `header_record` untouched. The first change with the same card
// address wins. `*noted` is set to true but never cleared, so the caller must start it at false.
std::unique_ptr<Catalogue_Entry> Apply_Change_Note(const Change_Note& note,
                                                   const Catalogue_Entry& header_record,
                                                   bool* noted) {
  uint8_t record[kEntry_Record_Size];
  header_record.Encode(record);
  for (const Name_Change& change : note.changes) {
    if (change.card_address != header_record.Get_Card_Address()) continue;
    record[2] = change.flags;
    std::unique_ptr<Catalogue_Entry> entry = Make_Entry(record);
    entry->Set_Name(change.name);
    if (noted != nullptr) *noted = true;
    return entry;
  }
  return Make_Entry(record);
}

// Computed in 64 bits and capped at the last sector of the area span. A catalogue at 0x200 with
// 100 entries ends at 0x1B00, which gives 0x1C00. Whether the journal fits below the free pointer
// is not checked here.
uint32_t Journal_Address(uint32_t catalogue_address, uint32_t entry_count) {
  const uint64_t end = catalogue_address + uint64_t{entry_count} * kEntry_Record_Size;
  return uint32_t(std::min(Round_Up_To_Sector(end), kArea_Span - kSector));
}

uint64_t Journal_Bytes(const Journal& journal) {
  return kSector + Round_Up_To_Sector(Record_Bytes(journal));
}

// With `has_records` set, `records` must hold at least entry count * 64 bytes; otherwise it is
// ignored. The address must lie on a sector boundary, or Read_Journal will not accept the journal.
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
  // Has to come after every other field, since it covers them all, the records' checksum included.
  block.NVal32(kSector_Crc_Offset).Set(Crc32(bytes.data(), kSector_Crc_Offset));
  if (record_bytes > 0) std::memcpy(bytes.data() + kSector, records.data(), record_bytes);
  card.Write(journal.address, bytes.data(), uint32_t(bytes.size()));
}

std::optional<Journal> Read_Journal(Flash_Card& card, uint32_t address, uint32_t* records_crc) {
  uint8_t sector[kSector];
  // An unaligned address, perhaps from a damaged header, is refused before the card is read.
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
  // Not stored as a flag but derived from the byte count, and needed before the test below,
  // because both size functions depend on it.
  journal.has_records = record_bytes != 0;
  // A journal lies below its free pointer, and its records are the whole
  // catalogue or nothing.
  if ((journal.has_records && uint64_t{record_bytes} != Record_Bytes(journal)) ||
      uint64_t{address} + Journal_Bytes(journal) > journal.free_pointer) {
    return std::nullopt;
  }
  // Written only on success; after a refusal the caller's value is unchanged.
  if (records_crc != nullptr) *records_crc = block.NVal32(kRecords_Crc_Offset).Get();
  return journal;
}

// Reads the journal sector again, because the Journal struct does not carry the records' checksum.
std::optional<std::vector<uint8_t>> Read_Journal_Records(Flash_Card& card, const Journal& journal) {
  uint32_t crc = 0;
  const std::optional<Journal> sector = Read_Journal(card, journal.address, &crc);
  if (!sector || !journal.has_records) return std::nullopt;
  const uint64_t record_bytes = Record_Bytes(journal);
  // Whole sectors are read, padding included; the padding is cut off again before the checksum,
  // which covers the records alone.
  std::vector<uint8_t> records(Round_Up_To_Sector(record_bytes));
  if (!card.Read_If_Present(journal.address + kSector, records.data(), uint32_t(records.size()))) {
    return std::nullopt;
  }
  records.resize(record_bytes);
  if (Crc32(records.data(), record_bytes) != crc) return std::nullopt;
  return records;
}
