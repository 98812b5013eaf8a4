// The drive of one Acorn DFS disc side.
//
// Its part map holds the catalogue at sector 0 and one file part for every
// catalogue entry that could be read, at the entry's start sector; its size is
// the catalogue's sector count. An opened disc is not held to the 800-sector
// maximum of a new disc: callers compare Get_Size() with it themselves.
//
// A DFS drive is sound when every part ends within the disc and no part begins
// before the end of the part below it. A zero-length file occupies no sector,
// but its entry still needs a start sector of its own: two entries with one
// start sector make an image inconsistent when it is opened.
#ifndef DISCS_DFS_DRIVE_H_
#define DISCS_DFS_DRIVE_H_

#include <cstdint>
#include <string>

#include "discs/dfs_catalogue.h"
#include "discs/drive.h"

namespace quelbrin {

constexpr uint32_t kDFS_Minimum_Image = 512;  // bytes a source must hold at least

class CDFS_Drive : public CFS_Drive {
 public:
  // A new empty disc of `sectors` sectors (2 to 800; otherwise state 6 or 5
  // and no parts), the title cut to 12 characters.
  CDFS_Drive(uint32_t sectors, const std::string& title, uint32_t boot_option);
  // Opens the drive whose sector 0 lies at byte `offset` of the `length` bytes
  // at `image`. File contents are copied only when `contents` is kLoaded; the
  // catalogue is always read.
  CDFS_Drive(const uint8_t* image, uint32_t length, uint32_t offset, File_Contents contents);
  // The same, reading from the host file at `path` of `files`.
  CDFS_Drive(File_System& files, const std::string& path, uint32_t offset, File_Contents contents);
  // The same, reading from an open file of `length` bytes, such as an
  // interleaved image seen side after side (interleaved_image.h).
  CDFS_Drive(File& file, uint64_t length, uint32_t offset, File_Contents contents);

  Drive_Error Check() override;
  uint32_t Get_Size() override { return size_; }
  // Sets the catalogue's sector count to the larger of `sectors` and the end of
  // the last file (0 shrinks the disc to its last used sector), at most 800
  // unless the files reach further.
  uint32_t Set_Size(uint32_t sectors) override;
  // Moves the files one behind the other from sector 2, in the order of their
  // former start sectors, and rewrites their catalogue entries. Zero-length
  // files are given the sectors just behind the last file, one each, so that
  // every entry keeps a start sector of its own and the disc reopens sound.
  void Compact() override;

  CDFS_Catalogue* Catalogue();

 private:
  void Read_Drive(Image_Source& source) override;
};

}  // namespace quelbrin

#endif  // DISCS_DFS_DRIVE_H_
