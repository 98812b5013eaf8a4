// Edits of the files inside a DFS or ADFS disc, as pure functions: each reads
// the disc through a Disc_View (disc_view.h) and returns a Disc_Change
// (disc_change.h), the runs to write, or its refusal; none writes anything.
//
// Every edit keeps the old disc whole until its structure runs are written: a
// file's bytes (and a new directory) go into one run of sectors that the old
// disc does not use -- never into the sectors of a file being replaced -- and
// only the catalogue, free space map and directory sectors that change are
// written after them. A run's edits build on each other by applying a change,
// then opening a new view.
//
// What the discs require of an edit, and the edits keep:
//   DFS   at most 31 files a side; the catalogue sorted by start sector, the
//         highest first (the machine's DFS finds its free space so); the
//         cycle number counted on.
//   ADFS  at most 47 entries a directory, sorted by name; the free space map
//         at most 82 blocks, neighbours joined, its checksums written; each
//         changed directory's master sequence number counted on, and the
//         entries written given it.
// A disc that does not read sound is never edited (kRefused_Unsound).
//
// Names are parsed with Parse_Disc_Name (disc_file_name.h): a name that must
// be one file is refused when it holds wildcards.
#ifndef DISCS_DISC_EDIT_H_
#define DISCS_DISC_EDIT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "discs/disc_change.h"
#include "discs/disc_file_name.h"
#include "discs/disc_view.h"

namespace quelbrin {

struct Put_Request {
  Disc_File_Name name;
  // DFS keeps 18 bits: an address above 0x3FFFF must be 0xFFFC0000 or more
  // (the machine's own memory, FFFF1900 kept as 31900). ADFS keeps all 32.
  uint32_t load = 0;
  uint32_t exec = 0;
  const std::vector<uint8_t>* data = nullptr;
  // Access_Bit values (disc_view.h); none gives a DFS file unlocked and an
  // ADFS file WR.
  std::optional<uint32_t> access;
};

// Puts a new file, or replaces an unlocked file of that name (on ADFS, in an
// existing directory).
Disc_Change Put_File(const Disc_View& view, const Put_Request& request);
// Erases every file a name or pattern names (on ADFS, also empty
// directories). A locked one refuses the whole erase.
Disc_Change Erase_Files(const Disc_View& view, const Disc_File_Name& name);
// Gives one file (on ADFS, a file or directory, also into another directory)
// a new name on the same drive.
Disc_Change Rename_File(const Disc_View& view, const Disc_File_Name& from,
                        const Disc_File_Name& to);
// Sets the access of every file a name or pattern names, as *ACCESS does:
// DFS takes "L" or "", ADFS the letters L, W, R and E (either case); the
// letters not given are cleared. A directory keeps D and takes only L.
Disc_Change Set_Access(const Disc_View& view, const Disc_File_Name& name,
                       const std::string& letters);
// The title of a DFS side (at most 12 characters) or of an ADFS disc's root
// directory (at most 19), in printable ASCII.
Disc_Change Set_Title(const Disc_View& view, uint32_t drive, const std::string& title);
// The boot option, 0 to 3 (*OPT 4,n).
Disc_Change Set_Boot_Option(const Disc_View& view, uint32_t drive, uint32_t option);
// Makes an empty ADFS directory (*CDIR); a DFS disc refuses.
Disc_Change Create_Directory(const Disc_View& view, const Disc_File_Name& name);
// Moves every object of a side towards its start, as ADD's compaction does,
// so that its free space is one run: the runs of the files that move (read
// from their own sectors) and the changed structure sectors. Its safety is
// kOverwrites_Used_Sectors: it must be written through the card's journal.
Disc_Change Compact_Disc(const Disc_View& view, uint32_t drive);

}  // namespace quelbrin

#endif  // DISCS_DISC_EDIT_H_
