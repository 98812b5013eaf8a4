// The free space map of an Acorn ADFS disc with the old map.
//
// The map lies in the disc's first two sectors: up to 82 free blocks (start
// sectors in sector 0, lengths in sector 1), the disc's total number of
// sectors, the disc identifier, the boot option and a checksum for each
// sector. The library holds these 512 bytes in a CADFS_Header part at start
// sector 0.
//
// Layout (byte positions; 0-255 is sector 0, 256-511 sector 1):
//
//   Position      Size  Field
//   3i            3     start sector of free block i (i from 0 to 81)
//   246           6     not used by the library; 0 in a new map
//   252           3     total number of sectors of the disc
//   255           1     checksum of sector 0
//   256 + 3i      3     length in sectors of free block i
//   502           5     not used by the library; 0 in a new map
//   507           2     disc identifier
//   509           1     boot option
//   510           1     free list end: number of free blocks x 3
//   511           1     checksum of sector 1
//
// A free block *reaches the end* of the disc when its start plus its length is
// the total. Checksums are written whenever the library changes a map and are
// not tested when a map is read.
#ifndef DISCS_ADFS_HEADER_H_
#define DISCS_ADFS_HEADER_H_

#include <cstdint>
#include <vector>

#include "discs/disc_geometry.h"
#include "discs/drive.h"

namespace quelbrin {

constexpr uint32_t kADFS_Header_Bytes = 512;
constexpr uint32_t kADFS_Max_Free_Blocks = 82;
// The largest new disc and largest resize: 2097152 sectors.
constexpr uint32_t kADFS_Max_Sectors = kADFS_Largest_Drive_Bytes / kSector_Bytes;

class CADFS_Header : public CFS_Part {
 public:
  // Free block i: its start at 3i, its length at 256 + 3i.
  class iterator : public CFS_Table_Iterator<iterator> {
   public:
    static constexpr int32_t kEntry_Size = 3;
    static constexpr int32_t kStart = 0;     // 24 bits
    static constexpr int32_t kLength = 256;  // 24 bits

    iterator(CADFS_Header& header, int32_t index);
    int32_t Entry_Offset(int32_t index) const override { return kEntry_Size * index; }

    uint32_t Start() { return NVal24(kStart).Get(); }
    uint32_t Length() { return NVal24(kLength).Get(); }
    void Set(uint32_t start, uint32_t length);
  };

  // From the 512 map bytes of an image.
  explicit CADFS_Header(const uint8_t* bytes);
  // The map of an empty disc of `sectors` sectors (at least 7): the map and
  // the root directory in sectors 0-6, one free block behind them.
  CADFS_Header(uint32_t sectors, uint32_t disc_identifier, uint32_t boot_option);

  // Iterates over at most 82 free blocks, however many byte 510 states.
  iterator begin() { return iterator(*this, 0); }
  iterator end() { return iterator(*this, Block_Count()); }
  int32_t Block_Count();

  uint32_t Get_Sectors();
  // Makes the map describe `used` sectors in use followed by `free` free ones
  // (one free block, or none when `free` is 0).
  void Reset_Free_Space(uint32_t used, uint32_t free);
  // Shrinks the disc by the free block that reaches its end (0), or blows it
  // up to `sectors` with free space at its end. Never cuts below the start of
  // that block or below the total when no block reaches the end, and changes
  // nothing when the map would need more than 82 blocks. Returns the new total.
  uint32_t Set_Sectors(uint32_t sectors);
  void Update_Checksums();

  // For the edits (disc_edit.h). Each rewrites the checksums.
  uint32_t Boot_Option();
  void Set_Boot_Option(uint32_t option);
  struct Free_Block {
    uint32_t start;
    uint32_t length;
  };
  std::vector<Free_Block> Free_Blocks();
  // Replaces the free list; at most 82 blocks.
  void Set_Free_Blocks(const std::vector<Free_Block>& blocks);
};

}  // namespace quelbrin

#endif  // DISCS_ADFS_HEADER_H_
