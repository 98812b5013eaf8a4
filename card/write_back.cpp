#include "card/write_back.h"

#include <algorithm>

#include "base/messages.h"
#include "base/stage.h"
#include "card/card_crc.h"
#include "card/catalogue_rules.h"
#include "card/hints.h"
#include "support/hex_text.h"

namespace {

// The catalogue's transaction, as the run shows it.
Commit_Request Catalogue_Request() {
  Commit_Request request;
  request.opening = "Flushing flash card catalogue";
  request.closing = "Flushing done";
  request.unprotected = "no room to protect the catalogue while it is written";
  return request;
}

}  // namespace

Write_Back::Write_Back(Flash_Card& card, Flash_Card_Header& header, Old_Catalogue old_catalogue,
                       Stage_Frame frame)
    : card_(card),
      header_(header),
      old_catalogue_(old_catalogue),
      frame_(std::move(frame)),
      old_(header.Get_On_Card()) {}

void Write_Back::Before_Objects(const Object_Area& after, const Flash_Card_Catalogue& catalogue) {
  if (old_catalogue_ == Old_Catalogue::kKept || after.Get_Bytes_Added() == 0) return;
  // The run marks the card itself from here on, through the transaction
  // that commits its catalogue at the end.
  transaction_.emplace(card_, header_, frame_);
  discard_end_ = header_.Get_Free_Pointer();
  discard_note_.new_start = after.Get_Start();
  discard_note_.old_entry_count = old_.entry_count;
  discard_note_.old_free_pointer = old_.free_pointer;
  // The tag tells this run's headers from any an earlier run left where they
  // go; it depends on the card alone, so that the same run on the same card
  // writes the same bytes.
  const std::vector<uint8_t>& read = header_.Get_Read_Sector();
  const std::vector<uint8_t> note = Encode_Discard_Note(discard_note_);
  discard_note_.tag = Card_Crc32(note.data(), note.size(), Card_Crc32(read.data(), read.size()));
  if (discard_note_.tag == 0) discard_note_.tag = 1;
  Guard(Phase::kDiscard, [&] { Note_Discard(Discard_Stage::kHeaders); });
  discard_written_ = true;
  Guard(Phase::kObjects, [&] {
    Write_Tagged_Headers(catalogue);
    card_.Sync();
    Note_Discard(Discard_Stage::kData);
  });
}

void Write_Back::Note_Discard(Discard_Stage stage) {
  discard_note_.stage = stage;
  transaction_->Mark_For_User(discard_end_, Encode_Discard_Note(discard_note_));
}

void Write_Back::Write_Tagged_Headers(const Flash_Card_Catalogue& catalogue) {
  std::vector<uint32_t> addresses;
  std::vector<uint8_t> sectors;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    addresses.push_back(entry.Get_Card_Address() - kObject_Header_Size);
    sectors.resize(sectors.size() + kObject_Header_Size);
    uint8_t* block = sectors.data() + sectors.size() - kObject_Header_Size;
    Encode_Object_Header(entry, block);
    Set_Object_Header_Tag(block, discard_note_.tag);
  });
  card_.Write_Sectors(addresses, sectors.data());
}

void Write_Back::Execute(const std::function<void()>& work) {
  // Without the discard on the card, a failure here leaves the card as it
  // was, and its message has always been enough.
  if (!discard_written_) return work();
  Guard(Phase::kObjects, work);
}

void Write_Back::Commit(Flash_Card_Catalogue& catalogue, Object_Area& objects) {
  // The entry count is set where the catalogue hands its records over
  // (Write_Catalogue). A catalogue that did not change has the count it was
  // loaded with, which the header holds already (with -f, both are 0).
  header_.Set_Free_Pointer(objects.Get_Start());
  if (objects.Is_Written()) {
    Guard(Phase::kObjects, [&] {
      objects.Flush_If_Written();
      card_.Sync();
    });
  }
  if (discard_written_) {
    // The new objects are all on the card: from here the rescue completes
    // the run from their headers, so the catalogue needs no journal.
    Guard(Phase::kObjects, [&] { Note_Discard(Discard_Stage::kDurable); });
  }
  if (catalogue.Is_Changed()) {
    Guard(Phase::kCatalogue, [&] { Write_Catalogue(catalogue); });
  } else {
    // Until a marker or the catalogue is written, a failure of the header
    // alone (a run of -f without new objects) is one of the discard.
    Guard(Phase::kDiscard, [&] { header_.Flush_If_Changed(frame_); });
  }
}

void Write_Back::Write_Catalogue(Flash_Card_Catalogue& catalogue) {
  // The catalogue hands its records over: from here the transaction holds
  // the change.
  const std::vector<uint8_t> records = catalogue.Sorted_Records();
  catalogue.Mark_Written();
  header_.Set_Entry_Count(catalogue.Get_Entry_Count());
  // A -f run's discard note at stage 3 marks the card until the final
  // header: then the transaction exists already.
  if (!transaction_) transaction_.emplace(card_, header_, frame_);
  Card_Transaction& transaction = *transaction_;
  transaction.Stage(kCatalogue_Address, records);
  Commit_Request request = Catalogue_Request();
  request.journal_start = uint64_t{kCatalogue_Address} + records.size();
  // Without the records, the object headers and the changes note name the
  // new catalogue. The note is made only where the transaction needs it (a
  // full card), from the records as the card will hold them, the objects'
  // headers and the card's records before the run.
  request.note = [this, &records]() -> std::optional<std::vector<uint8_t>> {
    std::vector<Catalogue_Entry> entries;
    for (size_t at = 0; at < records.size(); at += kEntry_Record_Size) {
      entries.push_back(Decode_Entry(records.data() + at));
    }
    std::vector<Catalogue_Entry> before;
    Read_Records(card_, kCatalogue_Address, old_.entry_count, [&before](Catalogue_Entry record) {
      before.push_back(std::move(record));
      return true;
    });
    std::vector<std::optional<Catalogue_Entry>> headers;
    for (const Catalogue_Entry& record : entries) {
      headers.push_back(Confirming_Object_Header(card_, record));
      if (!headers.back()) return std::nullopt;  // the note cannot name that object
    }
    return Change_Note_For(entries, headers, before);
  };
  transaction.Commit(request);
}

void Write_Back::Complete(const Journal& journal) {
  Card_Transaction& transaction = transaction_.emplace(card_, header_, frame_);
  const std::optional<std::vector<uint8_t>> payload = Read_Journal_Payload(card_, journal);
  if (!payload || transaction.Stage_Replay(journal, *payload) != Replay_Refusal::kNone) {
    Fatal_Error(
        "the journal at " + quelbrin::Hex8(journal.address) + " no longer completes the write-back",
        kHint_Interrupted);
  }
  Guard(Phase::kCatalogue, [&] { transaction.Commit(Catalogue_Request()); });
}

void Write_Back::Guard(Phase phase, const std::function<void()>& work) {
  phase_ = phase;
  try {
    work();
  } catch (const Failure& failure) {
    // What the card needs next is the state the run left it in: that hint
    // replaces any hint of the failing transfer (a read's --check), which
    // the rescue it names makes good as well.
    throw failure.With_Hint(Hint());
  }
}

std::string Write_Back::Hint() const {
  // Once the discard note is on the card, the next run refuses it; the
  // rescue tells which objects it can list.
  const char* discarded =
      "-f was writing over the old objects: run varnok with --rescue to list every object that "
      "is still whole";
  switch (phase_) {
    case Phase::kDiscard:
      return "the card lists either its old objects or none: if none, run varnok with --rescue "
             "to list them again";
    case Phase::kObjects:
      if (discard_written_) return discarded;
      return "the card still lists its old contents; the new objects are not all written";
    case Phase::kCatalogue:
      break;
  }
  const Card_Transaction::State state =
      transaction_ ? transaction_->Get_State() : Card_Transaction::State::kStaging;
  switch (state) {
    case Card_Transaction::State::kStaging:
    case Card_Transaction::State::kJournal:
      if (discard_written_) return discarded;
      return "the new objects are written but the catalogue is not: the card still lists its "
             "old contents";
    case Card_Transaction::State::kMarked:
      return "the catalogue may be half written: run varnok with --rescue to complete it";
    case Card_Transaction::State::kCommitting:
      return "the catalogue is written but the header may not be: run varnok with --rescue to "
             "complete it";
    case Card_Transaction::State::kUnprotected:
      return "the catalogue may be half written and had no protection: run varnok with --check, "
             "then --rescue to rebuild it";
    case Card_Transaction::State::kCleaning:
      return "the new contents are written; only some bytes of the card's free space are left "
             "changed";
  }
  return "";
}

std::optional<Write_Back_Marker> Find_Write_Back_Marker(Flash_Card& card,
                                                        const Flash_Card_Header& header) {
  if (header.Get_Entry_Count() != 0) return std::nullopt;
  Write_Back_Marker marker;
  if ((marker.discard = Read_Discard_Note(header.Get_Read_Sector()))) return marker;
  const std::optional<Transaction_Marker> transaction = Find_Transaction_Marker(card, header);
  if (!transaction) return std::nullopt;
  marker.journal = transaction->journal;
  marker.changes = Read_Change_Note(header.Get_Read_Sector());
  return marker;
}

std::optional<std::vector<uint8_t>> Read_Journal_Catalogue(Flash_Card& card,
                                                           const Journal& journal) {
  const uint64_t bytes = uint64_t{journal.entry_count} * kEntry_Record_Size;
  const Card_Extent catalogue{kCatalogue_Address, uint32_t(bytes)};
  if (bytes > UINT32_MAX ||
      Check_Replay(journal, card.Get_Area_Length()) != Replay_Refusal::kNone) {
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> payload = Read_Journal_Payload(card, journal);
  if (!payload || journal.extents == std::vector<Card_Extent>{catalogue}) return payload;
  // A journal of other extents (the edits of files inside discs) leaves the
  // catalogue as the card holds it, but for what the journal writes over it.
  std::vector<uint8_t> records(Round_Up_To_Card_Sector(bytes));
  if (!card.Read_If_Present(kCatalogue_Address, records.data(), uint32_t(records.size()))) {
    return std::nullopt;
  }
  records.resize(bytes);
  uint64_t at = 0;
  for (const Card_Extent& extent : journal.extents) {
    const uint64_t from = std::max<uint64_t>(extent.address, kCatalogue_Address);
    const uint64_t to = std::min<uint64_t>(uint64_t{extent.address} + extent.length,
                                           uint64_t{kCatalogue_Address} + bytes);
    for (uint64_t i = from; i < to; ++i) {
      records[i - kCatalogue_Address] = (*payload)[at + (i - extent.address)];
    }
    at += extent.length;
  }
  return records;
}

void Refuse_Unfinished_Write_Back(Flash_Card& card, const Flash_Card_Header& header) {
  if (!Find_Write_Back_Marker(card, header)) return;
  Fatal_Error(
      "a run that was writing to the flash card did not finish: its catalogue may be "
      "half written",
      kHint_Interrupted);
}
