// The catalogue of an Acorn DFS disc side, and its files.
//
// A DFS disc keeps its catalogue in its first two sectors: the title, the
// sector count, the boot option and up to 31 file entries, each split into a
// name half in sector 0 and an information half in sector 1. The library holds
// these 512 bytes in a CDFS_Catalogue part (always at start sector 0) and every
// file's contents in a CDFS_File part; the file's name, addresses and
// attributes stay in the catalogue.
//
// Catalogue layout (byte positions; 0-255 is sector 0, 256-511 sector 1):
//
//   Position     Size  Field
//   0            8     disc title, characters 1 to 8
//   8 + 8i       7     entry i: file name, padded with spaces
//   15 + 8i      1     entry i: directory character; bit 7 = locked
//   256          4     disc title, characters 9 to 12
//   260          1     cycle number
//   261          1     number of file entries x 8 (low three bits ignored)
//   262          1     bits 0-1: sector count bits 8-9; bits 4-5: boot option
//   263          1     sector count bits 0-7
//   264 + 8i     2     entry i: load address bits 0-15
//   266 + 8i     2     entry i: execution address bits 0-15
//   268 + 8i     2     entry i: length bits 0-15
//   270 + 8i     1     entry i, mixed bits: 0-1 start sector bits 8-9,
//                      2-3 load bits 16-17, 4-5 length bits 16-17,
//                      6-7 execution bits 16-17
//   271 + 8i     1     entry i: start sector bits 0-7
//
// The sector count and start sectors are 10-bit numbers, lengths 18-bit. The
// library reads the count, start sectors and lengths, and writes only the
// sector count and, when a file moves, its start sector.
#ifndef DISCS_DFS_CATALOGUE_H_
#define DISCS_DFS_CATALOGUE_H_

#include <cstdint>
#include <string>

#include "discs/disc_geometry.h"
#include "discs/drive.h"

namespace quelbrin {

constexpr uint32_t kDFS_Catalogue_Bytes = 512;
constexpr uint32_t kDFS_Catalogue_Sectors = 2;
// The largest new disc and largest resize: one side (800 sectors).
constexpr uint32_t kDFS_Max_Sectors = kDFS_Largest_Drive_Bytes / kSector_Bytes;

class CDFS_Catalogue : public CFS_Part {
 public:
  // The information halves of the file entries, from catalogue byte 256.
  class iterator : public CFS_Table_Iterator<iterator> {
   public:
    static constexpr int32_t kBlock_Start = 256;
    static constexpr int32_t kEntry_Size = 8;
    // Offsets within an entry.
    static constexpr int32_t kLoad = 0;       // 16 bits: load address bits 0-15
    static constexpr int32_t kExec = 2;       // 16 bits: execution address bits 0-15
    static constexpr int32_t kLength = 4;     // 16 bits: length bits 0-15
    static constexpr int32_t kMixed = 6;      // 8 bits: the mixed high bits
    static constexpr int32_t kStart_Low = 7;  // 8 bits: start sector bits 0-7

    iterator(CDFS_Catalogue& catalogue, int32_t index);
    int32_t Entry_Offset(int32_t index) const override { return kEntry_Size * index + 8; }

    uint32_t Start_Sector();
    uint32_t Length();
    // 18-bit addresses: bits 16-17 come from the mixed byte.
    uint32_t Load_Address();
    uint32_t Exec_Address();
    uint32_t End_Sector() { return Start_Sector() + Sectors_For(Length()); }
    // Writes the 10-bit start sector, keeping the other mixed bits.
    void Set_Start_Sector(uint32_t sector);
  };

  // From the 512 catalogue bytes of an image.
  explicit CDFS_Catalogue(const uint8_t* bytes);
  // The catalogue of an empty disc: the title cut to 12 characters, no files.
  CDFS_Catalogue(uint32_t sectors, const std::string& title, uint32_t boot_option);

  iterator begin() { return iterator(*this, 0); }
  iterator end() { return iterator(*this, Entry_Count()); }
  int32_t Entry_Count();

  uint32_t Get_Sectors();
  uint32_t Boot_Option();
  // The 12-character title, and file `index`'s name and directory character.
  std::string Title();
  std::string File_Name(int32_t index);
  char File_Directory(int32_t index);
  // Resizes to the larger of `sectors` and the end of the last file (at least
  // 2). The result is at most 800 unless the files themselves reach further,
  // so a resize never cuts a file off. Returns the new sector count.
  uint32_t Set_Sectors(uint32_t sectors);

 private:
  void Write_Sectors(uint32_t sectors);
};

class CDFS_File : public CFS_Part {
 public:
  CDFS_File(uint32_t length, const uint8_t* bytes, uint64_t origin)
      : CFS_Part(kPart_File, length, bytes, origin) {}
};

}  // namespace quelbrin

#endif  // DISCS_DFS_CATALOGUE_H_
