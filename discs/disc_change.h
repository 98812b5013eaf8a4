// What an edit of a disc does, as values: the refusal of an edit that cannot
// be made, or the bytes it writes.
//
// An edit never writes itself. It reads a disc through a Disc_View
// (disc_view.h) and returns a Disc_Change: the byte runs to write, each at a
// byte position counted from the disc object's first byte (side after side,
// as the card holds a double-sided disc). Whoever applies a change writes its
// runs in their order. The runs of an edit come in two groups:
//
//   file data    a file's (or a new directory's) bytes, placed in sectors the
//                old disc does not use: writing them leaves the old disc whole;
//   structures   the catalogue, free space map and directory sectors that
//                differ, each sector whole: once they are written, the disc
//                is the new one.
//
// So a cut between the groups leaves the old disc sound, and only the
// structures need to be written as one (by the card's transaction). A
// compaction is the exception: it moves files over used sectors, and says so
// through its Change_Safety.
//
// A refusal is a kind, for callers that act on it, and a text worded for the
// user that names the disc file it is about; the caller adds the script line
// and the disc. A refused edit has no runs.
#ifndef DISCS_DISC_CHANGE_H_
#define DISCS_DISC_CHANGE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace quelbrin {

enum Refusal_Kind : int32_t {
  kRefused_None = 0,
  kRefused_Bad_Name,        // not a name in the disc's own syntax
  kRefused_Bad_Value,       // an access, title, boot option or address the disc cannot hold
  kRefused_Not_Found,       // no file or directory of that name or pattern
  kRefused_Exists,          // the new name is taken
  kRefused_Locked,          // a file the edit changes is locked
  kRefused_Not_Empty,       // a directory to erase still holds entries
  kRefused_No_Room,         // no run of free sectors large enough
  kRefused_Too_Big,         // larger than the disc could ever hold
  kRefused_Catalogue_Full,  // a DFS side holds 31 files already
  kRefused_Directory_Full,  // an ADFS directory holds 47 entries already
  kRefused_Map_Full,        // the ADFS free space map would need more than 82 blocks
  kRefused_Unsound,         // the disc does not read sound: nothing is edited
};

struct Disc_Refusal {
  Refusal_Kind kind = kRefused_None;
  std::string text;

  bool Refused() const { return kind != kRefused_None; }
};

// `bytes.size()` bytes at byte `position` of the disc object.
struct Disc_Extent {
  uint64_t position = 0;
  std::vector<uint8_t> bytes;
};

enum class Change_Safety {
  // File data only in sectors the old disc does not use (every edit).
  kData_In_Free_Sectors,
  // Runs over sectors the old disc uses (a compaction): all must be written as one.
  kOverwrites_Used_Sectors,
};

struct Disc_Change {
  Disc_Refusal refusal;
  Change_Safety safety = Change_Safety::kData_In_Free_Sectors;
  std::vector<Disc_Extent> file_data;   // written first
  std::vector<Disc_Extent> structures;  // written after the file data

  bool Refused() const { return refusal.Refused(); }
  // Bytes the change writes.
  uint64_t Bytes_Written() const;
  // Every run in the order it is written.
  std::vector<const Disc_Extent*> In_Order() const;
};

// A change that refuses, with no runs.
Disc_Change Refusal(Refusal_Kind kind, std::string text);
Disc_Change Refusal(Disc_Refusal refusal);

// Adds to `runs` the 256-byte sectors in which `after` differs from `before`
// (both `before.size()` bytes, lying at byte `position` of the disc object),
// neighbouring sectors joined into one run.
void Add_Changed_Sectors(uint64_t position, const std::vector<uint8_t>& before,
                         const std::vector<uint8_t>& after, std::vector<Disc_Extent>& runs);

// Writes every run of `change`, in order, into `image` (a disc object in
// memory); runs reaching beyond its end are cut there.
void Apply_Change(const Disc_Change& change, std::vector<uint8_t>& image);

}  // namespace quelbrin

#endif  // DISCS_DISC_CHANGE_H_
