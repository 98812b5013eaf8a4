#include "card/header_note.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "card/card_crc.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr char kNote_Signature[] = "VarnokWN";  // 8 bytes on the card
constexpr uint32_t kNote_Signature_Length = 8;
constexpr int32_t kNote_Kind_Offset = 8;
constexpr int32_t kNote_Length_Offset = 12;
constexpr int32_t kNote_Crc_Offset = 16;

}  // namespace

std::vector<uint8_t> Frame_Header_Note(Note_Kind kind, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> note(kHeader_Note_Frame + payload.size(), 0);
  CData_Block block(note.data(), 0, 0);
  block.String(0).Set(std::string(kNote_Signature, kNote_Signature_Length));
  block.NVal32(kNote_Kind_Offset).Set(uint32_t(kind));
  block.NVal32(kNote_Length_Offset).Set(uint32_t(payload.size()));
  std::copy(payload.begin(), payload.end(), note.begin() + kHeader_Note_Frame);
  const uint32_t crc =
      Card_Crc32(payload.data(), payload.size(), Card_Crc32(note.data(), kNote_Crc_Offset));
  block.NVal32(kNote_Crc_Offset).Set(crc);
  return note;
}

std::optional<std::vector<uint8_t>> Header_Note_Payload(const std::vector<uint8_t>& sector,
                                                        Note_Kind kind) {
  if (sector.size() < kCard_Sector_Size) return std::nullopt;
  const uint8_t* note = sector.data() + kHeader_Note_Offset;
  CData_Block block(note, 0, 0);
  const uint32_t length = block.NVal32(kNote_Length_Offset).Get();
  if (!Has_Header_Note(sector.data()) || block.NVal32(kNote_Kind_Offset).Get() != uint32_t(kind) ||
      length > kHeader_Note_Capacity ||
      Card_Crc32(note + kHeader_Note_Frame, length, Card_Crc32(note, kNote_Crc_Offset)) !=
          block.NVal32(kNote_Crc_Offset).Get()) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(note + kHeader_Note_Frame, note + kHeader_Note_Frame + length);
}

bool Has_Header_Note(const uint8_t* sector) {
  return std::memcmp(sector + kHeader_Note_Offset, kNote_Signature, kNote_Signature_Length) == 0;
}
