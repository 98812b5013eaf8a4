// ADFS directories and files (old map).
//
// A directory is a 1280-byte object (5 sectors) framed by two "Hugo" markers,
// with up to 47 entries of 26 bytes and, at its end, its own name, the start
// sector of its parent directory and its title. The root directory lies at
// sector 2 and names itself as its parent. The library holds each directory in
// a CADFS_Directory part and each file's contents in a CADFS_File part; both
// point (without owning) to the directory part whose entry names them.
//
// Directory layout:
//
//   Position    Size  Field
//   0           1     master sequence number
//   1           4     "Hugo"
//   5 + 26i     26    entry i (i from 0 to 46), below
//   1227        1     byte behind the last possible entry; 0 in a new directory
//   1228        10    the directory's own name
//   1238        3     start sector of the parent directory
//   1241        19    the directory's title
//   1260        14    reserved
//   1274        1     second copy of the master sequence number
//   1275        4     "Hugo"
//   1279        1     last byte
//
// Entry layout:
//
//   Position    Size  Field
//   0           10    object name; bit 7 of bytes 0-3 hold the attributes R W L D
//   10          4     load address
//   14          4     execution address
//   18          4     length in bytes
//   22          3     start sector
//   25          1     sequence number
//
// Bit 7 of name bytes 0 to 4 holds the attributes R (readable), W (writable),
// L (locked), D (a directory) and E (execute only), in that order.
//
// An entry whose first byte is 0 ends the list. Attribute D marks an entry that
// names a directory. The filing system keeps the entries sorted by name and,
// when it writes a directory, counts its master sequence number on (in BCD)
// and gives the entries it writes that number. Names and titles are written cut to their field; a
// shorter text is followed by a carriage return and zero bytes. Markers and
// sequence numbers are not tested when a directory is read.
#ifndef DISCS_ADFS_DIRECTORY_H_
#define DISCS_ADFS_DIRECTORY_H_

#include <cstdint>
#include <string>

#include "discs/drive.h"

namespace quelbrin {

constexpr uint32_t kADFS_Directory_Bytes = 1280;
constexpr int32_t kADFS_Max_Entries = 47;
constexpr int32_t kADFS_Parent_Sector = 1238;  // 24 bits: the parent's start sector

// Attribute bits as ADFS_Entry holds them: bit i is bit 7 of name byte i.
enum ADFS_Attribute : uint32_t {
  kADFS_Readable = 1 << 0,
  kADFS_Writable = 1 << 1,
  kADFS_Locked = 1 << 2,
  kADFS_Directory = 1 << 3,
  kADFS_Execute_Only = 1 << 4,
};

// One directory entry as the edits read and write it.
struct ADFS_Entry {
  std::string name;  // up to 10 characters
  uint32_t attributes = 0;
  uint32_t load = 0;
  uint32_t exec = 0;
  uint32_t length = 0;
  uint32_t start = 0;
  uint32_t sequence = 0;
};

class CADFS_Directory : public CFS_Part {
 public:
  class iterator : public CFS_Table_Iterator<iterator> {
   public:
    static constexpr int32_t kEntry_Size = 26;
    static constexpr int32_t kName = 0;
    static constexpr int32_t kLength = 18;  // 32 bits
    static constexpr int32_t kStart = 22;   // 24 bits

    iterator(CADFS_Directory& directory, int32_t index);
    static constexpr int32_t kFirst_Entry = 5;  // behind the sequence number and "Hugo"
    int32_t Entry_Offset(int32_t index) const override {
      return kEntry_Size * index + kFirst_Entry;
    }

    static constexpr int32_t kLoad = 10;  // 32 bits
    static constexpr int32_t kExec = 14;  // 32 bits

    bool Is_Directory() { return (NVal8(kName + 3).Get() & 0x80) != 0; }
    std::string Name();
    uint32_t Load_Address() { return NVal32(kLoad).Get(); }
    uint32_t Exec_Address() { return NVal32(kExec).Get(); }
    uint32_t Length() { return NVal32(kLength).Get(); }
    uint32_t Start_Sector() { return NVal24(kStart).Get(); }
    void Set_Start_Sector(uint32_t sector) { NVal24(kStart).Set(sector); }
  };

  // From the first 1280 bytes of a directory read from an image.
  CADFS_Directory(const uint8_t* bytes, CADFS_Directory* parent);
  // A new empty directory.
  CADFS_Directory(CADFS_Directory* parent, uint32_t parent_sector, const std::string& name,
                  const std::string& attributes, const std::string& title);

  iterator begin() { return iterator(*this, 0); }
  iterator end() { return iterator(*this, Entry_Count()); }
  // The index of the first entry whose first byte is 0, or 47.
  int32_t Entry_Count();

  CADFS_Directory* Parent() const { return parent_; }
  uint32_t Parent_Sector();
  std::string Title();
  void Set_Parent_Sector(uint32_t sector);

  // For each of the letters R, W, L and D (either case) in `attributes`, sets
  // bit 7 of byte 0, 1, 2 or 3 of the name field at `position`.
  void Set_Attributes(int32_t position, const std::string& attributes);

  // Entry accessors for the edits (disc_edit.h). `index` is below
  // Entry_Count() (for Insert_Entry, at most Entry_Count(), the count below 47).
  ADFS_Entry Entry(int32_t index);
  void Set_Entry(int32_t index, const ADFS_Entry& entry);
  // Moves the entries from `index` on one place down to make room, and
  // zeroes the slot behind the new last entry, which ends the list.
  void Insert_Entry(int32_t index, const ADFS_Entry& entry);
  // Moves the entries behind `index` one place up; the freed slot is zeroed.
  void Remove_Entry(int32_t index);
  // The directory's own name and title fields, cut to their width.
  static constexpr int32_t kTitle_Width = 19;
  void Set_Own_Name(const std::string& name);
  void Set_Title(const std::string& title);
  // The master sequence number (byte 0, and its copy at 1274).
  uint32_t Sequence();
  // Counts the master sequence number on, both copies, and returns it.
  uint32_t Count_Sequence();

 private:
  CADFS_Directory* parent_;
};

class CADFS_File : public CFS_Part {
 public:
  CADFS_File(CADFS_Directory* parent, uint32_t length, const uint8_t* bytes, uint64_t origin)
      : CFS_Part(kPart_File, length, bytes, origin), parent_(parent) {}
  CADFS_Directory* Parent() const { return parent_; }

 private:
  CADFS_Directory* parent_;
};

}  // namespace quelbrin

#endif  // DISCS_ADFS_DIRECTORY_H_
