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
// drive reads the count, start sectors and lengths, and writes only the
// sector count and, when a file moves, its start sector. The edits of
// disc_edit.h read and write whole entries, the title, the boot option and the
// cycle number through the entry accessors at the end of the class.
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

enum class Lock_State { kUnlocked, kLocked };

// One catalogue entry, both halves. Addresses and the length are 18-bit.
struct DFS_Entry {
  std::string name;  // up to 7 characters
  char directory = '$';
  Lock_State lock = Lock_State::kUnlocked;
  uint32_t load = 0;
  uint32_t exec = 0;
  uint32_t length = 0;
  uint32_t start = 0;
};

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

  // Entry accessors for the edits. `index` is below Entry_Count() (for
  // Insert_Entry, at most Entry_Count(), and the count below 31).
  static constexpr int32_t kMost_Entries = 31;
  DFS_Entry Entry(int32_t index);
  void Set_Entry(int32_t index, const DFS_Entry& entry);
  // Moves the entries from `index` on one place down to make room.
  void Insert_Entry(int32_t index, const DFS_Entry& entry);
  // Moves the entries behind `index` one place up; the freed last slot is zeroed.
  void Remove_Entry(int32_t index);
  // Up to 12 characters, the rest of the field zero.
  static constexpr uint32_t kTitle_Width = 12;
  void Set_Title(const std::string& title);
  void Set_Boot_Option(uint32_t option);
  // DFS counts every write of the catalogue in the cycle number, in BCD.
  void Count_Cycle();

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
