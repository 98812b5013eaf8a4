#include "card/write_back.h"

#include <algorithm>

#include "base/messages.h"
#include "base/stage.h"
#include "card/hints.h"

Write_Back::Write_Back(Flash_Card& card, Flash_Card_Header& header, bool discarding)
    : card_(card),
      header_(header),
      discarding_(discarding),
      old_entry_count_(header.Get_Card_Entry_Count()) {}

void Write_Back::Before_Objects(const Object_Area& after) {
  if (!discarding_ || after.Get_Bytes_Added() == 0) return;
  Guard(Step::kDiscard, [&] { header_.Flush_Quietly(); });
  discard_written_ = true;
  Guard(Step::kObjects, [&] { Invalidate_Overwritten_Headers(after.Get_Start()); });
}

void Write_Back::Invalidate_Overwritten_Headers(uint32_t new_start) {
  // The old records are still on the card behind the discarded count; every
  // old object that reaches above the new objects' start may be overwritten.
  Read_Records(
      card_, kCatalogue_Address, old_entry_count_, [&](std::unique_ptr<Catalogue_Entry> entry) {
        const uint64_t end = uint64_t{entry->Get_Card_Address()} + entry->Get_Allocated_Size();
        if (end > new_start) {
          zeroed_headers_.push_back(entry->Get_Card_Address() - kObject_Header_Size);
        }
        return true;
      });
  for (uint32_t address : zeroed_headers_) {
    zeroed_bytes_.emplace_back(kObject_Header_Size);
    card_.Read(address, zeroed_bytes_.back().data(), kObject_Header_Size);
  }
  card_.Fill_Sectors(zeroed_headers_, 0);
  card_.Sync();
}

void Write_Back::Restore_Zeroed_Headers(const Flash_Card_Catalogue& catalogue) {
  // The sectors that neither the new catalogue nor the new objects' headers
  // and data cover. (The journal's sectors already have their bytes back, so
  // a header among them is restored after them.)
  std::vector<std::pair<uint64_t, uint64_t>> written = {
      {kGlobal_Header_Address, catalogue.Get_Catalogue_End()}};
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    const uint64_t data = (uint64_t{entry.Get_Data_Length()} + kCard_Sector_Size - 1) /
                          kCard_Sector_Size * kCard_Sector_Size;
    written.emplace_back(entry.Get_Card_Address() - kObject_Header_Size,
                         entry.Get_Card_Address() + data);
  });
  for (size_t i = 0; i < zeroed_headers_.size(); ++i) {
    const uint64_t address = zeroed_headers_[i];
    const bool covered = std::any_of(written.begin(), written.end(), [&](const auto& extent) {
      return address >= extent.first && address < extent.second;
    });
    if (!covered) card_.Write(zeroed_headers_[i], zeroed_bytes_[i].data(), kObject_Header_Size);
  }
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
  // Until a marker or the catalogue is written, a failure of the header
  // alone (a run of -f without new objects) is one of the discard.
  Step header_step = Step::kDiscard;
  if (catalogue.Is_Changed()) {
    Guard(Step::kJournal, [&] { Write_Catalogue(catalogue); });
    header_step = step_ == Step::kUnprotected ? Step::kUnprotected : Step::kHeader;
  }
  Guard(header_step, [&] { header_.Flush_If_Changed(); });
  if (!journal_cover_.empty() || !zeroed_headers_.empty()) {
    Guard(Step::kRestore, [&] {
      if (!journal_cover_.empty()) {
        card_.Write(journal_address_, journal_cover_.data(), uint32_t(journal_cover_.size()));
      }
      Restore_Zeroed_Headers(catalogue);
      card_.Sync();
    });
  }
}

void Write_Back::Write_Catalogue(Flash_Card_Catalogue& catalogue) {
  Show_Stage("Flushing flash card catalogue", "Flushing done", [&] {
    const std::vector<uint8_t> records = catalogue.Sorted_Records();
    Protect(records);
    card_.Write(catalogue.Get_Catalogue_Address(), records.data(), uint32_t(records.size()));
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
  // The card's own marker may point where the journal goes (a rescue of a
  // write-back of as many entries): that journal is not overwritten while
  // the marker points at it.
  const bool repointed = header_.Card_Points_At(journal.address) && object_header_marks;
  if (repointed) {
    step_ = Step::kCatalogue;
    header_.Write_Marker(free_pointer);
  }
  if (fits()) {
    if (!repointed) step_ = Step::kJournal;
    journal_address_ = journal.address;
    journal_cover_.resize(Journal_Bytes(journal));
    card_.Read(journal_address_, journal_cover_.data(), uint32_t(journal_cover_.size()));
    Write_Journal(card_, journal, records);
    card_.Sync();
    step_ = Step::kCatalogue;
    header_.Write_Marker(journal.address);
  } else if (object_header_marks) {
    step_ = Step::kCatalogue;
    header_.Write_Marker(free_pointer);
  } else {
    step_ = Step::kUnprotected;
    Warning("no room to protect the catalogue while it is written");
  }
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
  // Once the old headers the new objects reach are zeroed, the old catalogue
  // may no longer come back; the rescue tells whether it can.
  const char* discarded =
      "the discard has taken effect: the card lists no objects (run varnok with --rescue to see "
      "whether the old ones can be listed again)";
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
  const uint32_t free_pointer = header.Get_Free_Pointer();
  if (std::optional<Journal> journal = Read_Journal(card, free_pointer)) {
    return Write_Back_Marker{journal};
  }
  if (Read_Object_Header(card, free_pointer) != nullptr) return Write_Back_Marker{};
  return std::nullopt;
}

void Refuse_Unfinished_Write_Back(Flash_Card& card, const Flash_Card_Header& header) {
  if (!Find_Write_Back_Marker(card, header)) return;
  Fatal_Error(
      "a run that was writing to the flash card did not finish: its catalogue may be "
      "half written",
      kHint_Interrupted);
}
