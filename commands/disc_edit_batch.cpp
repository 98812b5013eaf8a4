#include "commands/disc_edit_batch.h"

#include <algorithm>
#include <cstring>

#include "base/messages.h"
#include "card/card_transaction.h"
#include "card/journal.h"
#include "discs/disc_geometry.h"

namespace {

// A disc's bytes on the card with the batch's runs written over them, in
// memory only.
class Overlay_File : public File {
 public:
  explicit Overlay_File(File& base) : base_(base) {}

  void Add(const quelbrin::Disc_Extent& extent) { extents_.push_back(extent); }
  // Every run, in the order written over the disc.
  const std::vector<quelbrin::Disc_Extent>& Runs() const { return extents_; }

  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override {
    const Io_Status status = base_.Read_At(offset, destination, length, count);
    auto* bytes = static_cast<uint8_t*>(destination);
    const uint64_t end = offset + *count;
    for (const quelbrin::Disc_Extent& extent : extents_) {
      const uint64_t from = std::max(offset, extent.position);
      const uint64_t to = std::min(end, extent.position + extent.bytes.size());
      if (from >= to) continue;
      std::memcpy(bytes + (from - offset), extent.bytes.data() + (from - extent.position),
                  size_t(to - from));
    }
    return status;
  }
  Io_Status Write_At(uint64_t, const void*, size_t) override { return Io_Status{EBADF}; }
  Io_Status Sync() override { return Io_Status{}; }
  Io_Status Get_Status(Path_Status* status) override { return base_.Get_Status(status); }
  Io_Status Close() override { return Io_Status{}; }

 private:
  File& base_;
  std::vector<quelbrin::Disc_Extent> extents_;
};

}  // namespace

struct Disc_Edit_Batch::Disc {
  // A stretch of bytes of the disc object.
  struct Span {
    uint64_t start;
    uint64_t end;
  };

  uint32_t card_address = 0;
  uint64_t length = 0;
  quelbrin::Disc_Kind kind = quelbrin::Disc_Kind::kDFS;
  std::unique_ptr<File> base;
  std::vector<Span> old_free;  // the free runs of the disc as on the card
  std::unique_ptr<Overlay_File> overlay;
  std::unique_ptr<quelbrin::Disc_View> view;  // none: to be opened afresh
  std::vector<quelbrin::Disc_Extent> file_data;
  std::vector<quelbrin::Disc_Extent> structures;

  // Whether the bytes of `extent` lie in sectors the old disc leaves free.
  bool In_Old_Free_Space(const quelbrin::Disc_Extent& extent) const {
    for (const Span& span : old_free) {
      if (extent.position >= span.start && extent.position + extent.bytes.size() <= span.end) {
        return true;
      }
    }
    return false;
  }
};

Disc_Edit_Batch::Disc_Edit_Batch() = default;
Disc_Edit_Batch::~Disc_Edit_Batch() = default;

const quelbrin::Disc_View& Disc_Edit_Batch::View(const Flash_Card& card,
                                                 const Catalogue_Entry& disc,
                                                 quelbrin::Disc_Kind kind) {
  std::unique_ptr<Disc>& slot = discs_[disc.Get_Card_Address()];
  if (!slot) {
    slot = std::make_unique<Disc>();
    slot->card_address = disc.Get_Card_Address();
    slot->length = disc.Get_Data_Length();
    slot->kind = kind;
    slot->base = card.Open_View(slot->card_address, slot->length);
    slot->overlay = std::make_unique<Overlay_File>(*slot->base);
    // With no runs yet, the overlay shows the disc as on the card.
    slot->view = std::make_unique<quelbrin::Disc_View>(kind, *slot->overlay, slot->length);
    const quelbrin::Disc_View& old_view = *slot->view;
    for (size_t side = 0; side < old_view.Side_Count(); ++side) {
      const uint64_t offset = old_view.Side_Offset(side);
      for (const quelbrin::Disc_View::Run& run : old_view.Free_Runs(side)) {
        const uint64_t start = offset + uint64_t{run.start} * quelbrin::kSector_Bytes;
        slot->old_free.push_back({start, start + uint64_t{run.length} * quelbrin::kSector_Bytes});
      }
    }
  }
  if (!slot->view) {
    slot->view = std::make_unique<quelbrin::Disc_View>(slot->kind, *slot->overlay, slot->length);
  }
  return *slot->view;
}

void Disc_Edit_Batch::Add(const Catalogue_Entry& disc, const quelbrin::Disc_Change& change) {
  Disc& edits = *discs_.at(disc.Get_Card_Address());
  const bool journalled = change.safety == quelbrin::Change_Safety::kOverwrites_Used_Sectors;
  for (const quelbrin::Disc_Extent& extent : change.file_data) {
    const bool in_place = !journalled && edits.In_Old_Free_Space(extent);
    (in_place ? edits.file_data : edits.structures).push_back(extent);
  }
  for (const quelbrin::Disc_Extent& extent : change.structures) edits.structures.push_back(extent);
  for (const quelbrin::Disc_Extent* extent : change.In_Order()) edits.overlay->Add(*extent);
  edits.view.reset();
}

bool Disc_Edit_Batch::Empty() const {
  for (const auto& [address, disc] : discs_) {
    if (!disc->file_data.empty() || !disc->structures.empty()) return false;
  }
  return true;
}

uint64_t Disc_Edit_Batch::Structure_Bytes() const {
  uint64_t bytes = 0;
  for (const auto& [address, disc] : discs_) {
    for (const quelbrin::Disc_Extent& extent : disc->structures) bytes += extent.bytes.size();
  }
  return bytes;
}

// The card sectors a disc's structure runs touch, joined into runs, each
// holding the disc's final bytes: the card's bytes with every run of the
// batch written over them. The transaction stages whole card sectors, and a
// disc's 256-byte sectors may start half-way into one.
std::vector<Card_Extent> Disc_Edit_Batch::Sector_Runs(const Disc& disc) {
  std::vector<Card_Extent> runs;
  std::vector<quelbrin::Disc_Extent> sorted = disc.structures;
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.position < b.position; });
  for (const quelbrin::Disc_Extent& extent : sorted) {
    const uint32_t start = uint32_t(extent.position / kCard_Sector_Size * kCard_Sector_Size);
    const uint32_t end = uint32_t(Round_Up_To_Card_Sector(extent.position + extent.bytes.size()));
    if (!runs.empty() && start <= runs.back().address + runs.back().length) {
      runs.back().length = std::max(runs.back().length, end - runs.back().address);
    } else {
      runs.push_back({start, end - start});
    }
  }
  return runs;
}

// Joins the runs (sorted by address, apart) across their smallest gaps until
// the journal can hold them: the bytes between go into the journal as they
// are, which costs journal room but keeps every disc of the run in the one
// transaction.
static void Join_To_Capacity(std::vector<Card_Extent>& runs) {
  while (runs.size() > kJournal_Extent_Capacity) {
    size_t best = 0;
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
      const uint64_t gap = runs[i + 1].address - (uint64_t{runs[i].address} + runs[i].length);
      const uint64_t best_gap =
          runs[best + 1].address - (uint64_t{runs[best].address} + runs[best].length);
      if (gap < best_gap) best = i;
    }
    runs[best].length = runs[best + 1].address + runs[best + 1].length - runs[best].address;
    runs.erase(runs.begin() + ptrdiff_t(best) + 1);
  }
}

void Disc_Edit_Batch::Commit(Flash_Card& card, Flash_Card_Header& header, uint64_t journal_start,
                             const Stage_Frame& frame) {
  if (Empty()) return;
  // Every disc's runs at their card addresses, in address order (discs do
  // not overlap).
  std::vector<Card_Extent> runs;
  for (const auto& [address, disc] : discs_) {
    for (const Card_Extent& run : Sector_Runs(*disc)) {
      runs.push_back({disc->card_address + run.address, run.length});
    }
  }
  Join_To_Capacity(runs);
  uint64_t payload = 0;
  for (const Card_Extent& run : runs) payload += run.length;
  // The journal: from the first sector boundary, its sector, then the payload.
  const uint64_t journal_bytes =
      Round_Up_To_Card_Sector(journal_start) - journal_start + kCard_Sector_Size + payload;
  const uint64_t room =
      header.Get_Free_Pointer() > journal_start ? header.Get_Free_Pointer() - journal_start : 0;
  if (journal_bytes > room) {
    Fatal_Error("the card's free space (" + std::to_string(room / 1024) +
                    "K) cannot hold the journal that protects the discs' edits (" +
                    std::to_string((journal_bytes + 1023) / 1024) + "K), so nothing is written",
                "DELETE an object, or edit fewer discs in one run");
  }
  bool data = false;
  for (const auto& [address, disc] : discs_) {
    for (const quelbrin::Disc_Extent& extent : disc->file_data) {
      card.Write(uint32_t(disc->card_address + extent.position), extent.bytes.data(),
                 uint32_t(extent.bytes.size()));
      data = true;
    }
  }
  if (data) card.Sync();
  // Each run holds the card's bytes (the file data just written included)
  // with every disc's runs written over them: the discs as the run leaves
  // them.
  Card_Transaction transaction(card, header, frame);
  for (const Card_Extent& run : runs) {
    std::vector<uint8_t> bytes(run.length);
    card.Read(run.address, bytes.data(), run.length);
    const uint64_t run_end = uint64_t{run.address} + run.length;
    for (const auto& [address, disc] : discs_) {
      for (const quelbrin::Disc_Extent& extent : disc->overlay->Runs()) {
        const uint64_t start = disc->card_address + extent.position;
        const uint64_t from = std::max<uint64_t>(run.address, start);
        const uint64_t to = std::min<uint64_t>(run_end, start + extent.bytes.size());
        if (from >= to) continue;
        std::copy(extent.bytes.begin() + ptrdiff_t(from - start),
                  extent.bytes.begin() + ptrdiff_t(to - start),
                  bytes.begin() + ptrdiff_t(from - run.address));
      }
    }
    transaction.Stage(run.address, std::move(bytes));
  }
  Commit_Request request;
  request.journal_start = journal_start;
  request.opening = "Writing the discs' catalogues";
  request.closing = "Writing done";
  request.unprotected = "no room to protect the discs' catalogues while they are written";
  transaction.Commit(request);
}
