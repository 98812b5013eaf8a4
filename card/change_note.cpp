#include "card/change_note.h"

#include <unordered_map>

#include "card/catalogue.h"
#include "card/catalogue_rules.h"
#include "card/header_note.h"
#include "card/object_area.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr uint32_t kChanges_Start = 8;       // count, complete
constexpr uint32_t kChange_Fixed_Bytes = 6;  // card address, flags, name length

}  // namespace

std::optional<std::vector<uint8_t>> Encode_Change_Note(const Change_Note& note) {
  std::vector<uint8_t> payload(kChanges_Start);
  CData_Block(payload.data(), 0, 0).NVal32(0).Set(uint32_t(note.changes.size()));
  CData_Block(payload.data(), 0, 0).NVal32(4).Set(note.complete ? 1 : 0);
  for (const Name_Change& change : note.changes) {
    const size_t at = payload.size();
    payload.resize(at + kChange_Fixed_Bytes + change.name.size());
    if (payload.size() > kHeader_Note_Capacity) return std::nullopt;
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
  note.complete = CData_Block(payload->data(), 0, 0).NVal32(4).Get() == 1;
  size_t at = kChanges_Start;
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

std::optional<std::vector<uint8_t>> Change_Note_For(Flash_Card& card,
                                                    const std::vector<uint8_t>& records,
                                                    uint32_t old_entry_count) {
  Change_Note every;
  for (size_t at = 0; at < records.size(); at += kEntry_Record_Size) {
    const std::unique_ptr<Catalogue_Entry> record = Make_Entry(records.data() + at);
    const std::unique_ptr<Catalogue_Entry> header = Confirming_Object_Header(card, *record);
    if (header == nullptr) return std::nullopt;
    if (std::optional<Name_Change> change = Record_Change(*record, *header)) {
      every.changes.push_back(std::move(*change));
    }
  }
  if (std::optional<std::vector<uint8_t>> note = Encode_Change_Note(every)) return note;
  // The run's own changes: the records on the card before it, by object.
  std::unordered_map<uint32_t, std::unique_ptr<Catalogue_Entry>> before;
  Read_Records(card, kCatalogue_Address, old_entry_count,
               [&](std::unique_ptr<Catalogue_Entry> record) {
                 const uint32_t address = record->Get_Card_Address();
                 before[address] = std::move(record);
                 return true;
               });
  Change_Note own;
  own.complete = false;
  for (size_t at = 0; at < records.size(); at += kEntry_Record_Size) {
    const std::unique_ptr<Catalogue_Entry> record = Make_Entry(records.data() + at);
    const auto it = before.find(record->Get_Card_Address());
    if (it == before.end()) continue;  // a new object: its header names it
    if (std::optional<Name_Change> change = Record_Change(*record, *it->second)) {
      own.changes.push_back(std::move(*change));
    }
  }
  return Encode_Change_Note(own);
}

std::function<std::optional<std::vector<uint8_t>>()> Change_Note_Source(
    Flash_Card& card, const std::vector<uint8_t>& records, uint32_t old_entry_count) {
  return [&card, &records, old_entry_count] {
    return Change_Note_For(card, records, old_entry_count);
  };
}

std::optional<Name_Change> Record_Change(const Catalogue_Entry& record,
                                         const Catalogue_Entry& before) {
  if (record == before) return std::nullopt;
  return Name_Change{record.Get_Card_Address(), record.Get_Flags(), record.Get_Name()};
}

std::unique_ptr<Catalogue_Entry> Apply_Change_Note(const Change_Note& note,
                                                   const Catalogue_Entry& header_record,
                                                   bool* noted) {
  auto entry = std::make_unique<Catalogue_Entry>(header_record);
  for (const Name_Change& change : note.changes) {
    if (change.card_address != header_record.Get_Card_Address()) continue;
    entry->Set_Flags(change.flags);
    entry->Set_Name(change.name);
    if (noted != nullptr) *noted = true;
    break;
  }
  return entry;
}
