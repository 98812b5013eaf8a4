/*
 * Reads and rewrites the 512 bytes of the map in place: values are decoded from the bytes at each
 * call, and nothing is cached beside them. The iterator pairs the two tables, so that one index
 * gives a block's start and its length. A change writes the blocks, then byte 510 as three times
 * their number, and the checksums last, because they cover all the rest. iterator::Set() does not
 * renew the checksums, so whoever uses it must call Update_Checksums() afterwards.
 */
#include "discs/adfs_header.h"

#include <algorithm>

namespace quelbrin {
namespace {

constexpr int32_t kTotal = 252;  // 24 bits
constexpr int32_t kChecksum_0 = 255;
constexpr int32_t kStarts_Bytes = 246;  // 82 starts of 3 bytes
constexpr int32_t kLengths = 256;
constexpr int32_t kIdentifier = 507;  // 16 bits
constexpr int32_t kBoot_Option = 509;
constexpr int32_t kFree_List_End = 510;
constexpr uint32_t kNew_Used_Sectors = 7;  // map in 0-1, root directory in 2-6

}  // namespace

CADFS_Header::iterator::iterator(CADFS_Header& header, int32_t index)
    : CFS_Table_Iterator(header.Data(), index) {
  Move_To(index);
}

void CADFS_Header::iterator::Set(uint32_t start, uint32_t length) {
  NVal24(kStart).Set(start);
  NVal24(kLength).Set(length);
}

CADFS_Header::CADFS_Header(const uint8_t* bytes)
    : CFS_Part(kPart_ADFS_Header, kADFS_Header_Bytes, bytes) {}

// Fewer than 7 sectors would make the subtraction wrap round. A disc of 640 sectors gets one free
// block of 633 at sector 7. Reset_Free_Space() comes last, as its checksums must cover the
// identifier and boot option.
CADFS_Header::CADFS_Header(uint32_t sectors, uint32_t disc_identifier, uint32_t boot_option)
    : CFS_Part(kPart_ADFS_Header, kADFS_Header_Bytes) {
  CData_Block block(Data(), 0, 0);
  block.NVal16(kIdentifier).Set(disc_identifier);
  block.NVal8(kBoot_Option).Set(boot_option);
  Reset_Free_Space(kNew_Used_Sectors, sectors - kNew_Used_Sectors);
}

// Byte 510 can state up to 255 / 3 = 85 blocks, but the tables have room for 82.
int32_t CADFS_Header::Block_Count() {
  CData_Block block(Data(), 0, 0);
  return static_cast<int32_t>(
      std::min(block.NVal8(kFree_List_End).Get() / 3, kADFS_Max_Free_Blocks));
}

uint32_t CADFS_Header::Get_Sectors() {
  CData_Block block(Data(), 0, 0);
  return block.NVal24(kTotal).Get();
}

void CADFS_Header::Reset_Free_Space(uint32_t used, uint32_t free) {
  CData_Block block(Data(), 0, 0);
  block.NVal8(kFree_List_End).Set(0);
  block.Bytes(kStarts_Bytes, 0).Fill(0);
  block.Bytes(kStarts_Bytes, kLengths).Fill(0);
  if (free != 0) {
    block.NVal8(kFree_List_End).Set(3);
    iterator(*this, 0).Set(used, free);
  }
  block.NVal24(kTotal).Set(used + free);
  Update_Checksums();
}

uint32_t CADFS_Header::Set_Sectors(uint32_t sectors) {
  CData_Block block(Data(), 0, 0);
  const uint32_t total = Get_Sectors();
  const uint32_t free_list_end = block.NVal8(kFree_List_End).Get();
  const uint32_t count = free_list_end / 3;
  // Blocks beyond the 82nd are not part of the disc's accounting (its check
  // ignores them): such a map cannot be resized without breaking the disc.
  if (count > kADFS_Max_Free_Blocks) return total;

  uint32_t new_total;
  uint32_t blocks;
  iterator last(*this, static_cast<int32_t>(count) - 1);
  // Testing the list end first keeps an empty list from reading a block at index -1. With a total
  // of 640 and a last block {600, 40}, a request for 0 gives a total of 600 and drops the block,
  // and one for 700 makes it {600, 100}.
  if (free_list_end > 2 && uint64_t{last.Start()} + last.Length() == total) {
    const uint32_t start = last.Start();
    new_total = std::max(sectors, start);
    if (new_total > kADFS_Max_Sectors) new_total = std::max(kADFS_Max_Sectors, start);
    const uint32_t length = new_total - start;
    blocks = count - 1 + (length != 0 ? 1 : 0);
    last.Set(0, 0);
    if (length != 0) last.Set(start, length);
  } else {
    // With no block at the end, the disc can only grow: from 640 to 700 sectors adds the block
    // {640, 60}.
    new_total = std::max(sectors, total);
    if (new_total > kADFS_Max_Sectors) new_total = std::max(kADFS_Max_Sectors, total);
    const uint32_t extra = new_total - total;
    blocks = count + (extra != 0 ? 1 : 0);
    // Returns before anything has been written, so a full map stays whole.
    if (blocks > kADFS_Max_Free_Blocks) return total;
    if (extra != 0) iterator(*this, static_cast<int32_t>(count)).Set(total, extra);
  }
  block.NVal8(kFree_List_End).Set(blocks * 3);
  block.NVal24(kTotal).Set(new_total);
  Update_Checksums();
  return new_total;
}

void CADFS_Header::Update_Checksums() {
  // Read straight from the part's bytes: a map is rewritten with every
  // compaction and resize, and the sum visits 510 of its bytes.
  uint8_t* bytes = Data();
  for (uint32_t base = 0; base < kADFS_Header_Bytes; base += kSector_Bytes) {
    uint32_t sum = 255;
    // Adds the bytes from 254 down to 0, with each carry out of 8 bits going into the next step.
    // From 255, a byte of 1 gives 256, and a following 2 gives 0 + 2 + 1 = 3. A carry from the
    // last step is dropped.
    for (int32_t position = kChecksum_0 - 1; position >= 0; --position) {
      sum = (sum & 0xFF) + bytes[base + position] + (sum >> 8);
    }
    bytes[base + kChecksum_0] = static_cast<uint8_t>(sum);
  }
}

uint32_t CADFS_Header::Boot_Option() {
  return CData_Block(Data(), 0, 0).NVal8(kBoot_Option).Get();
}

void CADFS_Header::Set_Boot_Option(uint32_t option) {
  CData_Block(Data(), 0, 0).NVal8(kBoot_Option).Set(option);
  Update_Checksums();
}

std::vector<CADFS_Header::Free_Block> CADFS_Header::Free_Blocks() {
  std::vector<Free_Block> blocks;
  for (auto block = begin(), stop = end(); block != stop; ++block) {
    blocks.push_back({block.Start(), block.Length()});
  }
  return blocks;
}

void CADFS_Header::Set_Free_Blocks(const std::vector<Free_Block>& blocks) {
  CData_Block block(Data(), 0, 0);
  // Both tables are cleared first, so that a shorter list leaves no old blocks behind it. The
  // total at byte 252 is outside the cleared range and stays.
  block.Bytes(kStarts_Bytes, 0).Fill(0);
  block.Bytes(kStarts_Bytes, kLengths).Fill(0);
  for (size_t i = 0; i < blocks.size() && i < kADFS_Max_Free_Blocks; ++i) {
    iterator(*this, static_cast<int32_t>(i)).Set(blocks[i].start, blocks[i].length);
  }
  const size_t count = std::min<size_t>(blocks.size(), kADFS_Max_Free_Blocks);
  block.NVal8(kFree_List_End).Set(static_cast<uint32_t>(count * 3));
  Update_Checksums();
}

}  // namespace quelbrin
