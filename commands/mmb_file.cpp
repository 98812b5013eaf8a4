/*
 * Decodes MMB catalogues held in memory. The caller gets the number of chunks from the first
 * catalogue, then passes each chunk's catalogue with its index, from which disc numbers and file
 * offsets are worked out.
 */
#include "commands/mmb_file.h"

namespace {

constexpr size_t kExtension_Byte = 8;
constexpr uint8_t kExtension_Base = 0xA0;
constexpr size_t kFirst_Entry = 16;
constexpr size_t kEntry_Size = 16;
constexpr size_t kName_Width = 12;
constexpr size_t kStatus_Offset = 15;
constexpr uint8_t kStatus_Read_Only = 0x00;
constexpr uint8_t kStatus_Read_Write = 0x0F;
constexpr uint8_t kStatus_Unformatted = 0xF0;
constexpr uint8_t kStatus_Invalid = 0xFF;

}  // namespace

uint32_t MMB_Chunk_Count(std::span<const uint8_t> catalogue) {
  if (catalogue.size() <= kExtension_Byte) return 1;
  const uint8_t byte = catalogue[kExtension_Byte];
  // Both bounds are exclusive: 0xA1 gives 2 chunks and 0xAF gives 16, while 0xA0 and 0xB0 count as
  // a plain file.
  if (byte > kExtension_Base && byte < kExtension_Base + kMMB_Most_Chunks) {
    return 1 + (byte - kExtension_Base);
  }
  return 1;
}

MMB_Chunk_Catalogue Read_MMB_Catalogue(std::span<const uint8_t> catalogue, uint32_t chunk,
                                       uint64_t file_size) {
  MMB_Chunk_Catalogue result;
  if (catalogue.size() < kMMB_Catalogue_Size) return result;
  const uint64_t chunk_start = uint64_t{chunk} * kMMB_Chunk_Size;
  for (uint32_t slot = 0; slot < kMMB_Discs_Per_Chunk; ++slot) {
    const uint8_t* entry = catalogue.data() + kFirst_Entry + slot * kEntry_Size;
    const uint8_t status = entry[kStatus_Offset];
    if (status == kStatus_Unformatted || status == kStatus_Invalid) {
      ++result.empty_slots;
      continue;
    }
    if (status != kStatus_Read_Only && status != kStatus_Read_Write) {
      ++result.unknown_slots;
      continue;
    }
    MMB_Disc disc;
    // The number follows the slot, not the discs found, so empty slots leave gaps.
    disc.number = chunk * kMMB_Discs_Per_Chunk + slot;
    size_t length = 0;
    while (length < kName_Width && entry[length] != 0) ++length;
    disc.name.assign(reinterpret_cast<const char*>(entry), length);
    disc.read_only = status == kStatus_Read_Only;
    disc.offset = chunk_start + kMMB_Catalogue_Size + slot * kMMB_Disc_Size;
    // The first test keeps the unsigned subtraction from wrapping when the file ends before the
    // disc starts.
    disc.whole = file_size >= disc.offset && file_size - disc.offset >= kMMB_Disc_Size;
    result.discs.push_back(std::move(disc));
  }
  return result;
}
