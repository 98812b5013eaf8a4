// The drive of one Acorn ADFS disc with the old free space map.
//
// Its part map holds the free space map at sector 0, the root directory at
// sector 2 and one directory or file part for every directory entry that could
// be read, at the entry's start sector. Every directory and file part points to
// the directory whose entry names it. Its size is the map's total. An opened
// disc is not held to the maximum of a new disc: callers compare Get_Size()
// with kADFS_Max_Sectors themselves.
//
// The directory tree is read depth first in directory order, with an explicit
// stack so that no tree, however deep, can exhaust the program's stack. An
// entry that names an object already read (the map, the root, a directory up
// the tree, any earlier object at that sector) makes the drive inconsistent
// and is skipped, so a directory listing itself or an ancestor cannot loop.
//
// An ADFS drive is sound when its objects and its free blocks lie one behind
// the other from sector 0 to the end of the disc, with neither gap nor overlap.
// A zero-length file occupies no sector: it takes no part in that walk, but it
// must lie within the disc and not inside another object. Its entry still needs
// a start sector of its own, since two entries with one start sector make an
// image inconsistent when it is opened. Opening reads all of the length that a
// directory's entry states (at least 1280 bytes), though only 1280 bytes are
// kept: that stretch, and every zero-length file's start, must lie within the
// disc, since a disc is rendered at its size and must open again from that.
#ifndef DISCS_ADFS_DRIVE_H_
#define DISCS_ADFS_DRIVE_H_

#include <cstdint>
#include <string>

#include "discs/adfs_directory.h"
#include "discs/adfs_header.h"
#include "discs/drive.h"

namespace quelbrin {

constexpr uint32_t kADFS_Minimum_Image = 1792;  // map and root directory
constexpr uint32_t kADFS_Root_Sector = 2;

class CADFS_Drive : public CFS_Drive {
 public:
  // A new empty disc of `sectors` sectors (7 to 2097152; otherwise state 6 or
  // 5 and no parts): the map and an empty root directory "$".
  CADFS_Drive(uint32_t sectors, uint32_t disc_identifier, uint32_t boot_option);
  // Opens the drive whose sector 0 lies at byte `offset` of the `length` bytes
  // at `image`. File contents are copied only when `contents` is kLoaded; the map
  // and every directory are always read.
  CADFS_Drive(const uint8_t* image, uint32_t length, uint32_t offset, File_Contents contents);
  // The same, reading from the host file at `path` of `files`.
  CADFS_Drive(File_System& files, const std::string& path, uint32_t offset, File_Contents contents);
  // The same, reading from an open file of `length` bytes, such as an
  // interleaved image seen side after side (interleaved_image.h).
  CADFS_Drive(File& file, uint64_t length, uint32_t offset, File_Contents contents);

  Drive_Error Check() override;
  uint32_t Get_Size() override { return size_; }
  // Shrinks the disc by the free block that reaches its end (0), or blows it
  // up with free space at its end. Zero-length files and the stated lengths of
  // directories lying in that block keep their place inside the disc. No
  // object moves.
  uint32_t Set_Size(uint32_t sectors) override;
  // Moves every object one behind the other from sector 7, in the order of
  // their former start sectors, rewrites their directory entries and the
  // parent fields of moved directories' subdirectories, and leaves one free
  // block behind the last object. Zero-length files are given the sectors just
  // behind the last object, one each.
  void Compact() override;

  CADFS_Header* Header();

 private:
  void Read_Drive(Image_Source& source) override;
  void Read_Tree(Image_Source& source, CADFS_Directory* root);
  // The least size, in sectors, at which every read of the disc's objects
  // succeeds when its rendered image is opened again.
  uint64_t Reach_Of_Reads();
};

}  // namespace quelbrin

#endif  // DISCS_ADFS_DRIVE_H_
