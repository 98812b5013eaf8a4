// The drive framework of the disc image library.
//
// A DFS or ADFS disc image is opened as a *drive*: an in-memory model made of
// *parts*, one for every object that occupies sectors on the disc (the DFS
// catalogue, the ADFS free space map, ADFS directories and files). A drive can
// then be checked, resized, compacted, rendered back into a flat image, or
// taken apart part by part. CDFS_Drive (dfs_drive.h) and CADFS_Drive
// (adfs_drive.h) build on the classes here.
//
// A sector is 256 bytes throughout. Positions and sizes are counted in
// sectors, lengths of parts in bytes. Sector numbers read from an image can be
// as large as 2^24 - 1 and lengths as large as 2^32 - 1, so every byte position
// derived from them is computed in 64 bits: no value read from an image can
// make the library touch memory outside a buffer.
//
// Faults of an image never raise exceptions and are never printed: they go to
// the drive's sticky state (Drive_Error), which only ever changes from 0 to a
// fault code. Reading goes on past a fault, so that the rest of the disc is
// looked at, but the first fault found is the one reported: what follows it
// often only follows from it. The caller opens a drive, calls Check(), and compacts, resizes or
// renders only a drive whose Check() returned 0. Compact() and Set_Size() leave
// a drive whose state is not 0 unchanged.
//
// A rendered image can also be described without rendering it: Get_Layout()
// gives the same bytes as pieces (image_layout.h), taking the contents of
// files that were not loaded from the source the drive was opened from.
//
// Ownership: a drive owns its parts and a part owns its bytes; the buffers
// handed out by Get_Part() and Get_Image() belong to the caller, the blocks
// named by Get_Layout() belong to the drive's parts.
#ifndef DISCS_DRIVE_H_
#define DISCS_DRIVE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "discs/disc_geometry.h"
#include "discs/image_layout.h"
#include "discs/image_source.h"
#include "support/data_block.h"

namespace quelbrin {

// Fills the place of a part whose contents were not loaded ("z").
constexpr uint8_t kUnloaded_Byte = 0x7A;

// The origin of a part that was not read from a source but made new.
constexpr uint64_t kNo_Origin = UINT64_MAX;

enum Part_Kind : int32_t {
  kPart_File = 0,
  kPart_ADFS_Header = 1,
  kPart_DFS_Catalogue = 2,
  kPart_ADFS_Directory = 3,
};

// A drive's state and the result of Check().
enum Drive_Error : int32_t {
  kDrive_Sound = 0,
  kDrive_Too_Big = 5,       // a new disc larger than the format allows
  kDrive_Too_Small = 6,     // an image or new disc smaller than the format needs
  kDrive_Inconsistent = 7,  // the disc's structures contradict each other
  kDrive_Data_Missing = 8,  // the file cannot be opened, or an object lies beyond the image
};

// The text for codes 5 to 8; "unknown error" for every other code, 0 included.
std::string Drive_Error_Text(int32_t code);

// The text of a name or title field of `width` bytes as a user reads it: bit 7
// of every byte cleared (ADFS keeps attributes there, DFS the lock flag), cut
// at the first control character (a carriage return or zero ends a shorter
// text) and without the blanks that pad it.
std::string Read_Text_Field(const uint8_t* field, uint32_t width);

// The count after `value` in the binary-coded decimal the filing systems keep
// their catalogue cycle and directory sequence numbers in: 0x09 -> 0x10, 0x99
// -> 0x00. A byte that is no BCD number steps as if its digits were.
uint32_t Next_BCD(uint32_t value);

// Number of sectors that `length` bytes occupy. Exact for every 32-bit length.
inline uint32_t Sectors_For(uint32_t length) {
  return static_cast<uint32_t>((uint64_t{length} + kSector_Bytes - 1) / kSector_Bytes);
}

// One object on a disc. A part does not know where it lies: its start sector is
// its key in the drive's part map. It occupies Sectors_For(length) sectors from
// there; a zero-length part occupies none.
class CFS_Part {
 public:
  // Copies `length` bytes from `source`; with no source the part has no data
  // (its contents were not loaded). `origin` is the byte position, counted
  // from the drive's sector 0, where the contents lie in the source the drive
  // was read from: a file that moves keeps it, so that its bytes can still be
  // taken from there.
  CFS_Part(Part_Kind kind, uint32_t length, const uint8_t* source, uint64_t origin = kNo_Origin);
  virtual ~CFS_Part() = default;
  CFS_Part(const CFS_Part&) = delete;
  CFS_Part& operator=(const CFS_Part&) = delete;

  Part_Kind Kind() const { return kind_; }
  uint32_t Length() const { return length_; }
  uint32_t Sectors() const { return Sectors_For(length_); }
  uint64_t Origin() const { return origin_; }
  // The object's bytes exactly as they lie on the disc, or null when not loaded.
  uint8_t* Data() { return data_.get(); }
  const uint8_t* Data() const { return data_.get(); }

  // Copies the part's bytes to `destination` (Length() bytes), or fills that
  // much with kUnloaded_Byte when the contents were not loaded.
  void Copy_To(uint8_t* destination) const;
  // Where the part's bytes come from: its data, or else the source at its
  // origin, or else kUnloaded_Byte bytes.
  Data_Piece Contents() const;

 protected:
  // For the catalogue, map and directory parts: allocates `length` zero bytes.
  CFS_Part(Part_Kind kind, uint32_t length);

 private:
  Part_Kind kind_;
  std::unique_ptr<uint8_t[]> data_;
  uint32_t length_;
  uint64_t origin_ = kNo_Origin;
};

// A cursor over a table of fixed-size entries inside one part's bytes. It is a
// data block whose base position is the current entry's first byte, so an
// entry's fields are read with the indexed selectors at their offsets within
// the entry. Each table supplies Entry_Offset; the base answers 0.
class CFS_Iterator : public CData_Block {
 public:
  CFS_Iterator(uint8_t* block, int32_t index) : CData_Block(block, 0, 0), index_(index) {}

  int32_t Index() const { return index_; }
  virtual int32_t Entry_Offset(int32_t /*index*/) const { return 0; }

  CFS_Iterator& operator++() { return Move_To(index_ + 1); }
  CFS_Iterator& operator--() { return Move_To(index_ - 1); }
  CFS_Iterator& operator+=(int32_t n) { return Move_To(index_ + n); }
  CFS_Iterator& operator-=(int32_t n) { return Move_To(index_ - n); }
  bool operator==(const CFS_Iterator& other) const { return index_ == other.index_; }

 protected:
  CFS_Iterator& Move_To(int32_t index) {
    index_ = index;
    Base_Position() = Entry_Offset(index);
    return *this;
  }

 private:
  int32_t index_;
};

// Gives the steps of a concrete iterator its own type.
template <class Derived>
class CFS_Table_Iterator : public CFS_Iterator {
 public:
  using CFS_Iterator::CFS_Iterator;
  Derived& operator++() { return Self(CFS_Iterator::operator++()); }
  Derived& operator--() { return Self(CFS_Iterator::operator--()); }
  Derived& operator+=(int32_t n) { return Self(CFS_Iterator::operator+=(n)); }
  Derived& operator-=(int32_t n) { return Self(CFS_Iterator::operator-=(n)); }
  Derived operator++(int) {
    Derived old = static_cast<Derived&>(*this);
    ++*this;
    return old;
  }
  Derived operator--(int) {
    Derived old = static_cast<Derived&>(*this);
    --*this;
    return old;
  }

 private:
  static Derived& Self(CFS_Iterator& it) { return static_cast<Derived&>(it); }
};

// The abstract drive: the part map, the size and the sticky state.
class CFS_Drive {
 public:
  using Part_Map = std::map<uint32_t, std::unique_ptr<CFS_Part>>;

  virtual ~CFS_Drive() = default;
  CFS_Drive(const CFS_Drive&) = delete;
  CFS_Drive& operator=(const CFS_Drive&) = delete;

  // Returns the state if it is already set; otherwise checks that the disc's
  // objects fit together, setting and returning 7 when they do not.
  virtual Drive_Error Check() = 0;
  // The disc's size in sectors, as its own structures state it.
  virtual uint32_t Get_Size() = 0;
  // Resizes the disc (0: as small as its contents allow; larger: blown up with
  // free space at its end, at most the format's maximum) and returns the new
  // size. No object moves.
  virtual uint32_t Set_Size(uint32_t sectors) = 0;
  // Moves every object towards sector 0 so that they lie one behind the other,
  // rewriting the disc's records of their start sectors. The size is unchanged.
  virtual void Compact() = 0;

  Drive_Error State() const { return state_; }
  const Part_Map& Parts() const { return parts_; }

  // Part n, counted from 1 in ascending start sector: a copy of its bytes (a
  // part that was not loaded gives kUnloaded_Byte bytes), or none when there
  // are fewer than n parts or n is 0. Each given out-pointer receives the
  // part's kind, length in bytes and start sector.
  std::optional<std::vector<uint8_t>> Get_Part(uint32_t n, Part_Kind* kind_out = nullptr,
                                               uint32_t* length_out = nullptr,
                                               uint32_t* start_out = nullptr) const;

  // Bytes of the whole rendered image: Get_Size() x 256. The size of any drive
  // is below 2^24 sectors, so this is below 2^32.
  uint64_t Image_Length() const { return uint64_t{size_} * kSector_Bytes; }

  // Renders the whole disc into `buffer`, which must hold Image_Length()
  // bytes: the buffer is filled with `fill`, then every part is copied to its
  // start sector (a part without data as kUnloaded_Byte bytes). Parts reaching
  // beyond the image (only on an unsound drive) are cut at its end. `length_out`
  // receives Image_Length(), `start_out` 0. Returns `buffer`.
  uint8_t* Get_Image(uint8_t* buffer, uint8_t fill, uint32_t* length_out = nullptr,
                     uint32_t* start_out = nullptr) const;
  // The same into a new buffer of Image_Length() bytes, owned by the caller.
  // Callers check Get_Size() first: an opened ADFS drive may state up to 4 GiB.
  std::vector<uint8_t> Get_Image(uint8_t fill, uint32_t* length_out = nullptr,
                                 uint32_t* start_out = nullptr) const;
  // The image Get_Image would render had every file's contents been loaded,
  // as pieces whose lengths add up to Image_Length(): parts with data as
  // blocks of their own bytes, files opened without data as pieces of the
  // source at their origin, free space as `fill`. Holds no file contents.
  std::vector<Data_Piece> Get_Layout(uint8_t fill) const;

 protected:
  CFS_Drive() = default;

  // Open helpers shared by both formats. A source shorter than
  // `minimum_length` (the whole source, not what lies behind the offset) gives
  // state 6; a host file that cannot be opened gives state 8. Otherwise
  // Read_Drive() reads the drive.
  void Open_Memory(const uint8_t* image, uint32_t length, uint32_t offset, File_Contents contents,
                   uint32_t minimum_length);
  void Open_File(File_System& files, const std::string& path, uint32_t offset,
                 File_Contents contents, uint32_t minimum_length);
  // From a file already open, of `length` bytes.
  void Open_From(File& file, uint64_t length, uint32_t offset, File_Contents contents,
                 uint32_t minimum_length);
  virtual void Read_Drive(Image_Source& source) = 0;

  // Copies every part to its place in an image already filled; see Get_Image.
  void Place_Parts(uint8_t* image, uint32_t* length_out, uint32_t* start_out) const;
  // Records a fault unless one is recorded already.
  void Fail(Drive_Error code) {
    if (state_ == kDrive_Sound) state_ = code;
  }
  // Stores a part at `start`; false (and the part destroyed) when the key is taken.
  bool Insert_Part(uint32_t start, std::unique_ptr<CFS_Part> part);
  // Moves the part at `from` to `to`, replacing (destroying) any part stored there.
  void Move_Part(uint32_t from, uint32_t to);
  // Largest end sector (start + sector count) over all parts; 0 when there are none.
  uint64_t Highest_End() const;

  Drive_Error state_ = kDrive_Sound;
  Part_Map parts_;
  uint32_t size_ = 0;
};

}  // namespace quelbrin

#endif  // DISCS_DRIVE_H_
