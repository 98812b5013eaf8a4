#include "card/write_back.h"

#include <algorithm>
#include <unordered_map>

#include "base/messages.h"
#include "base/stage.h"
#include "card/hints.h"

Write_Back::Write_Back(Flash_Card& card, Flash_Card_Header& header, bool discarding)
    : card_(card),
      header_(header),
      discarding_(discarding),
      old_entry_count_(header.Get_Card_Entry_Count()),
      old_free_pointer_(header.Get_Card_Free_Pointer()) {}

void Write_Back::Before_Objects(const Object_Area& after, const Flash_Card_Catalogue& catalogue) {
  if (!discarding_ || after.Get_Bytes_Added() == 0) return;
  discard_end_ = header_.Get_Free_Pointer();
  discard_note_.new_start = after.Get_Start();
  discard_note_.old_entry_count = old_entry_count_;
  discard_note_.old_free_pointer = old_free_pointer_;
  // The tag tells this run's headers from any an earlier run left where they
  // go; it depends on the card alone, so that the same run on the same card
  // writes the same bytes.
  const std::vector<uint8_t>& read = header_.Get_Read_Sector();
  const std::vector<uint8_t> note = Encode_Discard_Note(discard_note_);
  discard_note_.tag = Card_Crc32(note.data(), note.size(), Card_Crc32(read.data(), read.size()));
  if (discard_note_.tag == 0) discard_note_.tag = 1;
  Guard(Step::kDiscard, [&] { Note_Discard(Discard_Stage::kHeaders); });
  discard_written_ = true;
  Guard(Step::kObjects, [&] {
    Write_Tagged_Headers(catalogue);
    card_.Sync();
    Note_Discard(Discard_Stage::kData);
  });
}

void Write_Back::Note_Discard(Discard_Stage stage) {
  discard_note_.stage = stage;
  header_.Write_Noted(discard_end_, Encode_Discard_Note(discard_note_));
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
  Guard(Step::kObjects, work);
}

void Write_Back::Commit(Flash_Card_Catalogue& catalogue, Object_Area& objects) {
  header_.Set_Entry_Count(catalogue.Get_Entry_Count());
  header_.Set_Free_Pointer(objects.Get_Start());
  if (objects.Is_Written()) {
    Guard(Step::kObjects, [&] {
      objects.Flush_If_Written();
      card_.Sync();
    });
  }
  if (discard_written_) {
    // The new objects are all on the card: from here the rescue completes
    // the run from their headers, so the catalogue needs no journal.
    Guard(Step::kObjects, [&] { Note_Discard(Discard_Stage::kDurable); });
    marker_on_card_ = true;
  }
  // Until a marker or the catalogue is written, a failure of the header
  // alone (a run of -f without new objects) is one of the discard.
  Step header_step = Step::kDiscard;
  if (catalogue.Is_Changed()) {
    Guard(Step::kJournal, [&] { Write_Catalogue(catalogue); });
    header_step = step_ == Step::kUnprotected ? Step::kUnprotected : Step::kHeader;
  }
  Guard(header_step, [&] { header_.Flush_If_Changed(); });
  if (!journal_cover_.empty()) {
    Guard(Step::kRestore, [&] {
      card_.Write(journal_address_, journal_cover_.data(), uint32_t(journal_cover_.size()));
      card_.Sync();
    });
  }
}

void Write_Back::Write_Catalogue(Flash_Card_Catalogue& catalogue) {
  Show_Stage("Flushing flash card catalogue", "Flushing done", [&] {
    const std::vector<uint8_t> records = catalogue.Sorted_Records();
    Protect(records);
    card_.Write(kCatalogue_Address, records.data(), uint32_t(records.size()));
    card_.Sync();
  });
  catalogue.Mark_Written();
}

void Write_Back::Protect(const std::vector<uint8_t>& records) {
  if (marker_on_card_) {
    step_ = Step::kCatalogue;
    return;
  }
  const uint32_t free_pointer = header_.Get_Free_Pointer();
  Journal journal;
  journal.address = Journal_Address(kCatalogue_Address, header_.Get_Entry_Count());
  journal.entry_count = header_.Get_Entry_Count();
  journal.free_pointer = free_pointer;
  journal.has_records = true;
  const auto fits = [&] { return journal.address + Journal_Bytes(journal) <= free_pointer; };
  if (!fits()) journal.has_records = false;
  // The lowest object header marks the write-back where no journal fits. It
  // is the run's newest object, or an old one written by Varnok.
  const bool object_header_marks = Read_Object_Header(card_, free_pointer) != nullptr;
  // Without the records, the object headers and the changes note name the
  // new catalogue.
  std::optional<std::vector<uint8_t>> changes;
  if (!journal.has_records && object_header_marks) changes = Changes_For_Marker(records);
  const std::vector<uint8_t>* note = changes ? &*changes : nullptr;
  if (!journal.has_records && !changes) {
    step_ = Step::kUnprotected;
    Warning("no room to protect the catalogue while it is written");
    return;
  }
  // The card's own marker may point where the journal goes (a rescue of a
  // write-back of as many entries): that journal is not overwritten while
  // the marker points at it.
  const bool repointed = header_.Card_Points_At(journal.address) && object_header_marks;
  if (repointed) {
    step_ = Step::kCatalogue;
    header_.Write_Marker(free_pointer, note);
  }
  if (fits()) {
    if (!repointed) step_ = Step::kJournal;
    journal_address_ = journal.address;
    journal_cover_.resize(Journal_Bytes(journal));
    card_.Read(journal_address_, journal_cover_.data(), uint32_t(journal_cover_.size()));
    Write_Journal(card_, journal, records);
    card_.Sync();
    step_ = Step::kCatalogue;
    header_.Write_Marker(journal.address, note);
  } else {
    step_ = Step::kCatalogue;
    header_.Write_Marker(free_pointer, note);
  }
}

std::optional<std::vector<uint8_t>> Write_Back::Changes_For_Marker(
    const std::vector<uint8_t>& records) {
  Change_Note every;
  for (size_t at = 0; at < records.size(); at += kEntry_Record_Size) {
    const std::unique_ptr<Catalogue_Entry> record = Make_Entry(records.data() + at);
    const std::unique_ptr<Catalogue_Entry> header =
        Read_Object_Header(card_, record->Get_Card_Address() - kObject_Header_Size);
    if (header == nullptr || !Object_Record_Differences(*header, *record).empty()) {
      return std::nullopt;
    }
    if (std::optional<Name_Change> change = Record_Change(*record, *header)) {
      every.changes.push_back(std::move(*change));
    }
  }
  if (std::optional<std::vector<uint8_t>> note = Encode_Change_Note(every)) return note;
  // The run's own changes: the records on the card before it, by object.
  std::unordered_map<uint32_t, std::unique_ptr<Catalogue_Entry>> before;
  Read_Records(card_, kCatalogue_Address, old_entry_count_,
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

void Write_Back::Guard(Step step, const std::function<void()>& work) {
  step_ = step;
  try {
    work();
  } catch (const Failure& failure) {
    throw failure.With_Hint(Hint());
  }
}

std::string Write_Back::Hint() const {
  // Once the discard note is on the card, the next run refuses it; the
  // rescue tells which objects it can list.
  const char* discarded =
      "-f was writing over the old objects: run varnok with --rescue to list every object that "
      "is still whole";
  switch (step_) {
    case Step::kDiscard:
      return "the card lists either its old objects or none: if none, run varnok with --rescue "
             "to list them again";
    case Step::kObjects:
      if (discard_written_) return discarded;
      return "the card still lists its old contents; the new objects are not all written";
    case Step::kJournal:
      if (discard_written_) return discarded;
      return "the new objects are written but the catalogue is not: the card still lists its "
             "old contents";
    case Step::kCatalogue:
      return "the catalogue may be half written: run varnok with --rescue to complete it";
    case Step::kHeader:
      return "the catalogue is written but the header may not be: run varnok with --rescue to "
             "complete it";
    case Step::kUnprotected:
      return "the catalogue may be half written and had no protection: run varnok with --check, "
             "then --rescue to rebuild it";
    case Step::kRestore:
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
  const uint32_t free_pointer = header.Get_Free_Pointer();
  marker.journal = Read_Journal(card, free_pointer);
  if (!marker.journal && Read_Object_Header(card, free_pointer) == nullptr) return std::nullopt;
  marker.changes = Read_Change_Note(header.Get_Read_Sector());
  return marker;
}

void Refuse_Unfinished_Write_Back(Flash_Card& card, const Flash_Card_Header& header) {
  if (!Find_Write_Back_Marker(card, header)) return;
  Fatal_Error(
      "a run that was writing to the flash card did not finish: its catalogue may be "
      "half written",
      kHint_Interrupted);
}
