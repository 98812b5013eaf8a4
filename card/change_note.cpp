/*
 * Turns the differences between a new catalogue and the records in its object headers into a
 * compact payload, and applies them again on reading. Change_Note_For collects changes in up to
 * two passes, first against the headers and then, if those are too many, against the records
 * before the run. Encode_Change_Note and Read_Change_Note must agree on the byte layout, since the
 * offsets are spelled out in both. Card addresses tie a change to its object throughout, so they
 * must be unique within a catalogue.
 */
#include "card/change_note.h"

#include <unordered_map>

#include "card/catalogue_rules.h"
#include "card/header_note.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr uint32_t kChanges_Start = 8;       // count, complete
constexpr uint32_t kChange_Fixed_Bytes = 6;  // card address, flags, name length

// The note's payload size, without framing it.
size_t Payload_Size(const Change_Note& note) {
  // Changes named NEW and TWO take 8 + (6 + 3) + (6 + 3) = 26 bytes.
  size_t size = kChanges_Start;
  for (const Name_Change& change : note.changes) size += kChange_Fixed_Bytes + change.name.size();
  return size;
}

bool Fits(const Change_Note& note) {
  return Payload_Size(note) <= kHeader_Note_Capacity;
}

// Records the change of `record` from `before` (its object header's record,
// or the same object's record before the run), when they differ.
void Add_Change(const Catalogue_Entry& record, const Catalogue_Entry& before, Change_Note& note) {
  if (record == before) return;
  // Only flags and name are kept, so a difference in another field is noted but cannot be restored
  // from the note.
  note.changes.push_back({record.Get_Card_Address(), record.Get_Flags(), record.Get_Name()});
}

}  // namespace

std::optional<std::vector<uint8_t>> Encode_Change_Note(const Change_Note& note) {
  if (!Fits(note)) return std::nullopt;
  std::vector<uint8_t> payload(kChanges_Start);
  CData_Block(payload.data(), 0, 0).NVal32(0).Set(uint32_t(note.changes.size()));
  CData_Block(payload.data(), 0, 0).NVal32(4).Set(note.complete ? 1 : 0);
  for (const Name_Change& change : note.changes) {
    const size_t at = payload.size();
    payload.resize(at + kChange_Fixed_Bytes + change.name.size());
    // Taken after the resize, which may move the payload's storage.
    CData_Block block(payload.data() + at, 0, 0);
    block.NVal32(0).Set(change.card_address);
    payload[at + 4] = change.flags;
    payload[at + 5] = uint8_t(change.name.size());
    std::copy(change.name.begin(), change.name.end(), payload.begin() + at + kChange_Fixed_Bytes);
  }
  return Frame_Header_Note(Note_Kind::kChanges, payload);
}

std::optional<Change_Note> Read_Change_Note(const std::vector<uint8_t>& sector) {
  const std::optional<std::vector<uint8_t>> payload =
      Header_Note_Payload(sector, Note_Kind::kChanges);
  if (!payload || payload->size() < kChanges_Start) return std::nullopt;
  const uint32_t count = CData_Block(payload->data(), 0, 0).NVal32(0).Get();
  Change_Note note;
  // Any value but 1 reads as incomplete, the more cautious claim.
  note.complete = CData_Block(payload->data(), 0, 0).NVal32(4).Get() == 1;
  size_t at = kChanges_Start;
  for (uint32_t i = 0; i < count; ++i) {
    // A count larger than the payload can hold ends here, and the whole note is dropped rather
    // than returned in part.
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

std::optional<std::vector<uint8_t>> Change_Note_For(
    const std::vector<Catalogue_Entry>& records,
    const std::vector<std::optional<Catalogue_Entry>>& headers,
    const std::vector<Catalogue_Entry>& before) {
  Change_Note every;
  for (size_t i = 0; i < records.size(); ++i) {
    // `headers` needs an element for each record. One empty element rules out the incomplete note
    // too.
    if (!headers[i]) return std::nullopt;
    Add_Change(records[i], *headers[i], every);
  }
  // Forty changes with 21-letter names need 8 + 40 * 27 = 1088 bytes, more than a 512-byte sector,
  // and so go on to the second pass.
  if (Fits(every)) return Encode_Change_Note(every);
  // The run's own changes: the records on the card before it, by object.
  std::unordered_map<uint32_t, const Catalogue_Entry*> before_by_address;
  // The map points into `before`; if an address occurs twice, the later record wins.
  for (const Catalogue_Entry& record : before)
    before_by_address[record.Get_Card_Address()] = &record;
  Change_Note own;
  own.complete = false;
  for (const Catalogue_Entry& record : records) {
    const auto it = before_by_address.find(record.Get_Card_Address());
    if (it == before_by_address.end()) continue;  // a new object: its header names it
    Add_Change(record, *it->second, own);
  }
  // With no changes of its own, the run still gets a note, with count 0 and complete 0.
  return Encode_Change_Note(own);
}

std::optional<Catalogue_Entry> Apply_Change_Note(const Change_Note& note,
                                                 const Catalogue_Entry& header_record) {
  for (const Name_Change& change : note.changes) {
    if (change.card_address != header_record.Get_Card_Address()) continue;
    // Starting from the header's record keeps everything but flags and name as the header has it.
    Catalogue_Entry entry = header_record;
    entry.Set_Flags(change.flags);
    entry.Set_Name(change.name);
    return entry;
  }
  return std::nullopt;
}
