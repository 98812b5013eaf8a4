/*
 * Packs a Discard_Note into a framed header note of 32-bit fields and reads it back from a sector,
 * giving nullopt where the frame, the length or the stage does not fit.
 */
#include "card/discard_note.h"

#include "card/header_note.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr uint32_t kDiscard_Fields = 5;

}  // namespace

std::vector<uint8_t> Encode_Discard_Note(const Discard_Note& note) {
  std::vector<uint8_t> payload(kDiscard_Fields * 4);
  CData_Block block(payload.data(), 0, 0);
  const uint32_t fields[kDiscard_Fields] = {uint32_t(note.stage), note.tag, note.new_start,
                                            note.old_entry_count, note.old_free_pointer};
  // Fields land at byte offsets 0, 4, 8, 12 and 16; Read_Discard_Note reads the same offsets, so
  // the order must change in both.
  for (uint32_t i = 0; i < kDiscard_Fields; ++i) block.NVal32(int32_t(4 * i)).Set(fields[i]);
  return Frame_Header_Note(Note_Kind::kDiscard, payload);
}

std::optional<Discard_Note> Read_Discard_Note(const std::vector<uint8_t>& sector) {
  const std::optional<std::vector<uint8_t>> payload =
      Header_Note_Payload(sector, Note_Kind::kDiscard);
  // The exact length, 20 bytes, keeps the last read, at offset 16, inside the payload.
  if (!payload || payload->size() != kDiscard_Fields * 4) return std::nullopt;
  CData_Block block(payload->data(), 0, 0);
  Discard_Note note;
  note.stage = Discard_Stage(block.NVal32(0).Get());
  note.tag = block.NVal32(4).Get();
  note.new_start = block.NVal32(8).Get();
  note.old_entry_count = block.NVal32(12).Get();
  note.old_free_pointer = block.NVal32(16).Get();
  // The cast above accepts numbers outside the enumerators, so the range is checked here.
  if (note.stage < Discard_Stage::kHeaders || note.stage > Discard_Stage::kDurable) {
    return std::nullopt;
  }
  return note;
}
