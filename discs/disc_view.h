// A DFS or ADFS disc object read for its files: what GET, the listings and
// the edits (disc_edit.h) look at.
//
// A view opens the drives of a disc object lying in a File (side after side,
// as the card holds a double-sided disc; base/file_window.h gives the stretch
// of the card) without their file contents: only the DFS catalogues, the ADFS
// free space map and the ADFS directories are read. A file's bytes are read
// when asked for, and then only its own sectors.
//
// A DFS disc has a side for each drive of its chain (drive_chain.h): drive 0
// and, on a double-sided disc, drive 2. An ADFS disc has one, its first drive.
// A view whose drives do not all read sound has State() != kDrive_Sound; it
// can still be listed as far as it was read, but not edited.
//
// The file the view reads must outlive it and not change while it lives: an
// edit's change is applied, then a new view opened.
#ifndef DISCS_DISC_VIEW_H_
#define DISCS_DISC_VIEW_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "discs/disc_change.h"
#include "discs/disc_file_name.h"
#include "discs/drive.h"
#include "discs/drive_chain.h"

namespace quelbrin {

// Access bits as .inf sidecars keep them (one byte; bits 4-7, other users'
// rights, are not kept on these discs).
enum Access_Bit : uint32_t {
  kAccess_Read = 0x01,
  kAccess_Write = 0x02,
  kAccess_Execute = 0x04,
  kAccess_Locked = 0x08,
};

// The access bits of an ADFS entry's attributes (adfs_directory.h), and back;
// D has no access bit.
uint32_t Access_Of_ADFS_Attributes(uint32_t attributes);
uint32_t ADFS_Attributes_Of_Access(uint32_t access);

// One file or directory on a disc, and where its entry lies.
struct Disc_Object {
  Disc_File_Name name;  // the whole name: directory and name, or the path from $
  uint32_t load = 0;    // DFS: 18 bits, as the catalogue holds them; ADFS: 32 bits
  uint32_t exec = 0;
  uint32_t length = 0;
  uint32_t start_sector = 0;  // counted from the side's sector 0
  uint32_t access = 0;        // Access_Bit values
  bool is_directory = false;  // ADFS only
  // The entry: the side (DFS) and the sector of the catalogue (0) or of the
  // ADFS directory that holds it, and its index there.
  uint32_t side = 0;
  uint32_t directory_sector = 0;
  int32_t entry_index = 0;
};

// The access as letters, in the order ADFS lists them: "LWR", "DLR"; a DFS
// file shows "L" or nothing.
std::string Access_Letters(Disc_Kind disc_kind, const Disc_Object& object);

// Per side: what a listing shows besides the files.
struct Disc_Side_Facts {
  uint32_t drive = 0;  // DFS: 0 or 2
  std::string title;
  uint32_t boot_option = 0;  // 0 to 3: none, *LOAD, *RUN, *EXEC of $.!BOOT
  uint32_t sectors = 0;
  uint32_t free_sectors = 0;
  uint32_t largest_free_run = 0;  // sectors: the largest file a PUT can place is this x 256
};

class Disc_View {
 public:
  Disc_View(Disc_Kind disc_kind, File& file, uint64_t length);
  // The view of the drives `chain` opened of the same bytes, without their
  // file contents (File_Contents::kLeft_Out), for a caller that has read them
  // already.
  Disc_View(Disc_Kind disc_kind, File& file, uint64_t length, Drive_Chain chain);
  Disc_View(const Disc_View&) = delete;
  Disc_View& operator=(const Disc_View&) = delete;
  ~Disc_View();

  Disc_Kind Kind() const { return kind_; }
  Drive_Error State() const { return state_; }
  size_t Side_Count() const { return drives_.size(); }
  // Byte position of a side's sector 0 in the disc object.
  uint64_t Side_Offset(size_t side) const { return offsets_[side]; }
  // Byte position of sector `sector` of a side in the disc object.
  uint64_t Sector_Position(size_t side, uint32_t sector) const {
    return offsets_[side] + uint64_t{sector} * kSector_Bytes;
  }
  const CFS_Drive& Drive(size_t side) const { return *drives_[side]; }
  File& Source() const { return file_; }
  // The disc object's length in bytes, as the view was opened with it.
  uint64_t Length() const { return length_; }

  // The sectors a side's own structures say it has.
  uint32_t Side_Sectors(size_t side) const { return drives_[side]->Get_Size(); }
  Disc_Side_Facts Side_Facts(size_t side) const;
  // Every object of a side: DFS in catalogue order, ADFS depth first in
  // directory order (a directory before its entries).
  std::vector<Disc_Object> Objects(size_t side) const;

  // The objects `name` names (a pattern may name several, in the order of
  // Objects). A refusal when its drive is not on the disc or none matches.
  struct Found {
    Disc_Refusal refusal;
    std::vector<Disc_Object> objects;
  };
  Found Find(const Disc_File_Name& name) const;

  // The free runs of a side, in sectors: the sectors no object covers, below
  // the side's size and within the disc object, without the sectors zero-length files claim as
  // their start (a new file there would share the sector).
  struct Run {
    uint32_t start;
    uint32_t length;
  };
  std::vector<Run> Free_Runs(size_t side) const;
  // Where a new object of `sectors` sectors goes: the smallest free run that
  // holds it (the lowest of equals), so that large runs stay whole. An object
  // of no sectors still needs a start sector of its own: the first free one,
  // or the sector just past the last the side holds. None when nothing fits.
  std::optional<uint32_t> Free_Start(size_t side, uint32_t sectors) const;

 private:
  // The side's size, or the whole sectors its object holds when fewer.
  uint32_t Held_Sectors(size_t side) const;

  Disc_Kind kind_;
  File& file_;
  uint64_t length_;
  Drive_Error state_ = kDrive_Sound;
  std::vector<std::unique_ptr<CFS_Drive>> drives_;
  std::vector<uint64_t> offsets_;
};

// A file's bytes, read from its own sectors only; none when the read fails or
// `object` is a directory.
std::optional<std::vector<uint8_t>> Read_Disc_File(const Disc_View& view,
                                                   const Disc_Object& object);
// The `length` bytes at `position` of the disc object in `source`, as
// Read_Disc_File reads a file: for a caller that keeps a file's position
// (Sector_Position of its start) and not the whole view.
std::optional<std::vector<uint8_t>> Read_Disc_Bytes(File& source, uint64_t position,
                                                    uint32_t length);

}  // namespace quelbrin

#endif  // DISCS_DISC_VIEW_H_
