/*
 * Decodes a global header sector into values in memory and writes them back when asked. The
 * constructor reads the sector and keeps its bytes; the setters touch only memory; the flushes and
 * both marker calls all end in Write, which chooses the sector's bytes, writes them and syncs.
 * changed_ and marked_ tell Flush_If_Changed what is due. The values first read are not updated by
 * later writes, since Write compares against them to choose between the old bytes and a fresh
 * encoding.
 */
#include "card/card_header.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "card/hints.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr int32_t kSignature_Offset = 0;
constexpr int32_t kEntry_Count_Offset = 16;
constexpr int32_t kFree_Pointer_Offset = 20;

}  // namespace

void Encode_Global_Header(const std::string& signature, uint32_t entry_count, uint32_t free_pointer,
                          uint8_t* sector) {
  CData_Block block(sector, 0, 0);
  // The fill must come first, since the fields are then set inside the cleared sector. Cutting the
  // signature to 8 bytes keeps a longer one out of the zero bytes from offset 8 on.
  block.Bytes(kGlobal_Header_Size, 0).Fill(0);
  block.String(kSignature_Offset).Set(signature.substr(0, kGlobal_Signature_Length));
  block.NVal32(kEntry_Count_Offset).Set(entry_count);
  block.NVal32(kFree_Pointer_Offset).Set(free_pointer);
}

bool Has_Global_Header_Signature(const uint8_t* sector) {
  return std::memcmp(sector, kGlobal_Header_Signature, kGlobal_Signature_Length) == 0;
}

namespace {

// An area that starts behind the end of the card (-a2 on a card of one area)
// fails as the read of its header would, with a hint that says how many areas
// the card has.
void Refuse_Area_Beyond_Card(Flash_Card& card, uint32_t address) {
  const std::optional<uint64_t> length = card.Get_Device_Length();
  // Only an area that starts at or past a known end is refused here. One that starts inside the
  // card but is cut short goes on to the read, which fails by itself.
  if (!length || *length > card.Get_Area_Offset()) return;
  // Rounded up, so a partial last area counts: a card of kArea_Span + 1 bytes holds 2. The area
  // number below counts from 1, so offset 0 is area 1.
  const uint64_t areas = (*length + kArea_Span - 1) / kArea_Span;
  const uint64_t area = card.Get_Area_Offset() / kArea_Span + 1;
  Card_Failure("failed to read from flash card", address, kCard_Sector_Size,
               "the card holds " + std::to_string(areas) + (areas == 1 ? " area" : " areas") +
                   " of at most 4 GiB; area " + std::to_string(area) + " lies past its end");
}

}  // namespace

Flash_Card_Header::Flash_Card_Header(Flash_Card& card, uint32_t address, uint32_t size,
                                     Lost_Header lost)
    : card_(card), address_(address), size_(size) {
  std::vector<uint8_t>& sector = read_sector_;
  // The buffer holds at least a whole sector even for a smaller size_, so the fields can be
  // decoded and a note placed; only size_ bytes are read or written.
  sector.resize(std::max(size_, kGlobal_Header_Size));
  Refuse_Area_Beyond_Card(card_, address_);
  if (lost == Lost_Header::kRefused) {
    card_.Read(address_, sector.data(), size_);
  } else if (!card_.Read_If_Present(address_, sector.data(), size_)) {
    lost_ = Lost::kUnreadable;
  } else if (!Has_Global_Header_Signature(sector.data())) {
    lost_ = Lost::kUnsigned;
  }
  // A lost header is taken as a fresh one of no values: the first write
  // encodes it whole, with the signature.
  if (lost_ != Lost::kNo) {
    Encode_Global_Header(kGlobal_Header_Signature, 0, 0, sector.data());
  }
  CData_Block block(static_cast<const uint8_t*>(sector.data()), 0, 0);
  signature_ = block.String(kSignature_Offset).Get(kGlobal_Signature_Length);
  entry_count_ = block.NVal32(kEntry_Count_Offset).Get();
  free_pointer_ = block.NVal32(kFree_Pointer_Offset).Get();
  read_entry_count_ = entry_count_;
  read_free_pointer_ = free_pointer_;
  on_card_ = {entry_count_, free_pointer_};
  // Reached with a wrong signature only under kRefused, because an accepted lost header was
  // encoded with the right one above.
  if (!Has_Global_Header_Signature(sector.data())) {
    Fatal_Error("Flash card global header has wrong signature", kHint_Unformatted);
  }
  // A note belongs to the write-back that left it: the next flush, even one
  // that changes no value, writes the sector without it.
  read_noted_ = Has_Header_Note(sector.data());
  marked_ = read_noted_;
}

void Flash_Card_Header::Set_Entry_Count(uint32_t count) {
  // Setting the old value again does not clear the flag: 3, then 4, then 3 still causes a flush,
  // but Write then finds the values as read and puts the old bytes back.
  if (count != entry_count_) changed_ = true;
  entry_count_ = count;
}

void Flash_Card_Header::Set_Free_Pointer(uint32_t pointer) {
  if (pointer != free_pointer_) changed_ = true;
  free_pointer_ = pointer;
}

void Flash_Card_Header::Write(uint32_t entry_count, uint32_t free_pointer, Base base,
                              const std::vector<uint8_t>* note) {
  // Works on a copy, so read_sector_ stays as the base for the next write, even after a marker.
  std::vector<uint8_t> sector = read_sector_;
  if (base == Base::kRead) {
    if (read_noted_) {
      std::fill(sector.begin() + kHeader_Note_Offset, sector.begin() + kGlobal_Header_Size, 0);
    }
    CData_Block block(sector.data(), 0, 0);
    block.NVal32(kEntry_Count_Offset).Set(entry_count);
    block.NVal32(kFree_Pointer_Offset).Set(free_pointer);
  } else if (entry_count != read_entry_count_ || free_pointer != read_free_pointer_ ||
             read_noted_) {
    Encode_Global_Header(signature_, entry_count, free_pointer, sector.data());
  }
  if (note != nullptr) {
    // Copied last, so that neither base can wipe it. The note must fit between kHeader_Note_Offset
    // and the end of the sector.
    std::copy(note->begin(), note->end(), sector.begin() + kHeader_Note_Offset);
  }
  card_.Write(address_, sector.data(), size_);
  on_card_ = {entry_count, free_pointer};
  card_.Sync();
}

void Flash_Card_Header::Flush(const Stage_Frame& frame) {
  frame("Flushing flash card global header", "Flushing done",
        [&] { Write(entry_count_, free_pointer_); });
  // Cleared only once the write has returned, so a failure leaves the header still due for a
  // flush.
  changed_ = marked_ = false;
}

void Flash_Card_Header::Flush_If_Changed(const Stage_Frame& frame) {
  if (changed_) {
    Flush(frame);
  } else if (marked_) {
    Flush_Quietly();
  }
}

void Flash_Card_Header::Flush_Quietly() {
  Write(entry_count_, free_pointer_);
  changed_ = marked_ = false;
}

void Flash_Card_Header::Write_Marker(uint32_t free_pointer, const std::vector<uint8_t>* note) {
  // The zero count goes to the card only; entry_count_ keeps the real one, which the next flush
  // writes back.
  Write(0, free_pointer, Base::kRead, note);
  marked_ = true;
}

void Flash_Card_Header::Write_Noted(uint32_t free_pointer, const std::vector<uint8_t>& note) {
  Write(0, free_pointer, Base::kRead_Or_Encoded, &note);
  marked_ = true;
}
