#include "card/write_back.h"

#include "base/messages.h"
#include "card/hints.h"

Write_Back::Write_Back(Flash_Card& card, Flash_Card_Header& header, bool discarding)
    : card_(card), header_(header), discarding_(discarding) {}

void Write_Back::Before_Objects(const Object_Area& after) {
  if (!discarding_ || after.Get_Bytes_Added() == 0) return;
  Guard(Step::kDiscard, [&] { header_.Flush_Quietly(); });
  discard_written_ = true;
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
    Guard(Step::kJournal,
          [&] { catalogue.Flush([&](const std::vector<uint8_t>& records) { Protect(records); }); });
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
    Warning("the card has no room to protect its catalogue while it is written");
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
  const char* discarded =
      "the discard has taken effect, so the card lists no objects: unless new objects were "
      "written over them, run varnok with --rescue to list the old ones again";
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
