/*
 * Checks an edit before the DFS or ADFS code plans it, and plans compactions itself. A request
 * first passes Not_Editable, since what follows takes the catalogue or map at its word; then come
 * the checks that both formats share, such as wildcards, locks, the side and the boot option. What
 * is left goes to the format's own function, which can use Place, Data_Run and the shared refusals
 * from here. A refusal travels as a finished Disc_Change, so the first one met ends the edit.
 * Nothing here writes to the disc.
 */
#include "discs/disc_edit.h"

#include <algorithm>
#include <memory>

#include "base/messages.h"
#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_edit_formats.h"

namespace quelbrin {
namespace {

constexpr uint32_t kMost_Boot_Option = 3;

bool Is_DFS(const Disc_View& view) {
  return view.Kind() == Disc_Kind::kDFS;
}

Disc_Change Unsound(const Disc_View& view) {
  return Refusal(kRefused_Unsound, "the disc does not read sound (" +
                                       Drive_Error_Text(view.State()) +
                                       "): nothing on it is changed");
}

// Whether an ADFS map lists as free a sector that an object uses. The
// drive's check lets a free block that starts where an object starts stand
// for it; an edit that trusted such a map would place files over objects.
bool Map_Frees_Used_Sectors(const Disc_View& view) {
  const CFS_Drive& drive = view.Drive(0);
  // The cast holds only for an ADFS drive, whose part at sector 0 is the free space map;
  // Not_Editable therefore rules out DFS before it calls this.
  auto* map = static_cast<CADFS_Header*>(drive.Parts().at(0).get());
  for (const CADFS_Header::Free_Block& block : map->Free_Blocks()) {
    const uint64_t block_end = uint64_t{block.start} + block.length;
    for (const auto& [start, part] : drive.Parts()) {
      // Two half-open ranges overlap when each starts before the other ends. A file in sectors 20
      // and 21 against a free block of 620 sectors at 20: 20 < 640 and 22 > 20, so the map is
      // refused. An empty object uses no sectors, but without the first test one lying inside a
      // free block would count as an overlap.
      if (part->Sectors() != 0 && start < block_end &&
          uint64_t{start} + part->Sectors() > block.start) {
        return true;
      }
    }
  }
  return false;
}

// The refusal of an edit of a disc that cannot be edited, or none.
std::optional<Disc_Change> Not_Editable(const Disc_View& view) {
  if (view.State() != kDrive_Sound) return Unsound(view);
  if (!Is_DFS(view) && Map_Frees_Used_Sectors(view)) {
    return Refusal(kRefused_Unsound,
                   "the disc's free space map lists sectors in use as free: nothing on it is "
                   "changed");
  }
  return std::nullopt;
}

// The refusal for a name that is not one file, or none.
std::optional<Disc_Change> One_Name_Fault(const Disc_View& view, const Disc_File_Name& name) {
  if (!name.Has_Wildcards()) return std::nullopt;
  return Refusal(kRefused_Bad_Name, "wildcards (* and #) cannot name the one file " +
                                        Quoted_Name(view, name) + " needed here");
}

// The side a drive number names, or the refusal.
std::optional<size_t> Side_Of(const Disc_View& view, uint32_t drive, Disc_Change& change) {
  // A DFS side is named by a multiple of the second side's drive number. If that number is 2,
  // drive 2 gives side 1 with no remainder, while drive 3 leaves 1 and is refused instead of being
  // taken for side 1. ADFS knows drive 0 alone.
  const size_t side = Is_DFS(view) ? drive / kDFS_Second_Side_Drive : drive;
  const bool named = Is_DFS(view) ? drive % kDFS_Second_Side_Drive == 0 : drive == 0;
  if (named && side < view.Side_Count()) return side;
  change = Refusal(kRefused_Not_Found,
                   "the disc has no drive " + std::to_string(drive) +
                       (Is_DFS(view) && view.Side_Count() == 1 ? ": it has one side" : ""));
  return std::nullopt;
}

}  // namespace

std::string Quoted_Name(const Disc_View& view, const Disc_File_Name& name) {
  return Quoted_Name_Text(view.Kind(), name);
}

Disc_Change Locked_Refusal(const Disc_View& view, const Disc_File_Name& name,
                           const std::string& consequence) {
  return Refusal(kRefused_Locked, Quoted_Name(view, name) + " is locked" + consequence);
}

std::optional<uint32_t> Place(const Disc_View& view, size_t side, const Disc_File_Name& name,
                              uint32_t sectors, Disc_Change& change) {
  // Free space split into pieces can be ample in total and still refuse. With free runs of 6, 9
  // and 379 sectors, a file of 380 fails although 394 are free, which is why the text gives both
  // figures.
  if (auto start = view.Free_Start(side, sectors)) return start;
  const Disc_Side_Facts facts = view.Side_Facts(side);
  change = Refusal(kRefused_No_Room,
                   "no room for " + Quoted_Name(view, name) +
                       " in one run of free sectors: it needs " + std::to_string(sectors) +
                       ", the largest free run is " + std::to_string(facts.largest_free_run) +
                       " (of " + std::to_string(facts.free_sectors) + " free sectors in all)");
  return std::nullopt;
}

Disc_Extent Data_Run(const Disc_View& view, size_t side, uint32_t start,
                     const std::vector<uint8_t>& bytes) {
  // The run is as long as the bytes, not rounded up to a sector: 1000 bytes at a start sector
  // leave the last 24 bytes of the fourth sector as they were. The bytes are copied, so the change
  // does not depend on the caller's vector.
  return {view.Sector_Position(side, start), bytes};
}

Disc_Refusal Title_Fault(const std::string& title, uint32_t width) {
  if (title.size() > width) {
    return {kRefused_Bad_Value, "the title \"" + Shortened(title) + "\" is too long: it may have " +
                                    std::to_string(width) + " characters"};
  }
  for (char c : title) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned, they fail the second. An empty title passes.
    if (c < 0x20 || c > 0x7E) {
      return {kRefused_Bad_Value, "the title \"" + Shortened(title) +
                                      "\" holds a character that is not printable ASCII"};
    }
  }
  return {};
}

Disc_Change Put_File(const Disc_View& view, const Put_Request& request) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  if (auto fault = One_Name_Fault(view, request.name)) return *fault;
  return Is_DFS(view) ? DFS_Put(view, request) : ADFS_Put(view, request);
}

Disc_Change Erase_Files(const Disc_View& view, const Disc_File_Name& name) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  const Disc_View::Found found = view.Find(name);
  if (found.refusal.Refused()) return Refusal(found.refusal);
  // The whole list is checked before the format code plans anything, so one locked match keeps the
  // unlocked ones too. DFS_Erase relies on getting no locked object.
  for (const Disc_Object& object : found.objects) {
    if ((object.access & kAccess_Locked) != 0) {
      return Locked_Refusal(view, object.name, ": nothing is erased");
    }
  }
  return Is_DFS(view) ? DFS_Erase(view, found.objects) : ADFS_Erase(view, found.objects);
}

Disc_Change Rename_File(const Disc_View& view, const Disc_File_Name& from,
                        const Disc_File_Name& to) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  if (auto fault = One_Name_Fault(view, from)) return *fault;
  if (auto fault = One_Name_Fault(view, to)) return *fault;
  const Disc_View::Found found = view.Find(from);
  if (found.refusal.Refused()) return Refusal(found.refusal);
  // One_Name_Fault has ruled out patterns, and front() relies on Find refusing a name that matches
  // nothing.
  const Disc_Object& object = found.objects.front();
  // Only a DFS name can name another drive.
  if (to.drive != from.drive) {
    return Refusal(kRefused_Bad_Name, "cannot rename " + Quoted_Name(view, from) + " to " +
                                          Quoted_Name(view, to) + ": a file keeps its drive");
  }
  if ((object.access & kAccess_Locked) != 0) {
    return Locked_Refusal(view, object.name, ": it cannot be renamed");
  }
  return Is_DFS(view) ? DFS_Rename(view, object, from, to) : ADFS_Rename(view, object, from, to);
}

Disc_Change Set_Access(const Disc_View& view, const Disc_File_Name& name,
                       const std::string& letters) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  // Neither the name nor the letters are checked here: patterns are allowed, and which letters are
  // valid depends on the format.
  return Is_DFS(view) ? DFS_Access(view, name, letters) : ADFS_Access(view, name, letters);
}

Disc_Change Set_Title(const Disc_View& view, uint32_t drive, const std::string& title) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  Disc_Change change;
  const std::optional<size_t> side = Side_Of(view, drive, change);
  if (!side) return change;
  // ADFS_Title needs no side, because Side_Of lets only drive 0 through for ADFS.
  return Is_DFS(view) ? DFS_Title(view, *side, title) : ADFS_Title(view, title);
}

Disc_Change Set_Boot_Option(const Disc_View& view, uint32_t drive, uint32_t option) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  if (option > kMost_Boot_Option) {
    return Refusal(kRefused_Bad_Value,
                   "the boot option " + std::to_string(option) + " is not 0, 1, 2 or 3");
  }
  Disc_Change change;
  const std::optional<size_t> side = Side_Of(view, drive, change);
  if (!side) return change;
  return Is_DFS(view) ? DFS_Boot_Option(view, *side, option) : ADFS_Boot_Option(view, option);
}

Disc_Change Create_Directory(const Disc_View& view, const Disc_File_Name& name) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  // Asked before the wildcard check, so a DFS disc gives this reason for a pattern as well.
  if (Is_DFS(view)) {
    return Refusal(kRefused_Bad_Value,
                   "a DFS disc has no directories to make: " + Quoted_Name(view, name) +
                       " would be a file, its directory a letter");
  }
  if (auto fault = One_Name_Fault(view, name)) return *fault;
  return ADFS_Create_Directory(view, name);
}

Disc_Change Compact_Disc(const Disc_View& view, uint32_t drive) {
  if (auto refusal = Not_Editable(view)) return *refusal;
  Disc_Change change;
  const std::optional<size_t> side = Side_Of(view, drive, change);
  if (!side) return change;
  change.safety = Change_Safety::kOverwrites_Used_Sectors;

  // The side opened again, without its files' contents: its layout after the
  // compaction tells where each file's bytes come from.
  File& file = view.Source();
  const uint64_t offset = view.Side_Offset(*side);
  const auto at = static_cast<uint32_t>(offset);
  // The compaction runs on a drive model of its own, so the view's drive keeps describing the disc
  // as it is.
  const std::unique_ptr<CFS_Drive> drive_model =
      Open_Drive(Is_DFS(view) ? Disc_Kind::kDFS : Disc_Kind::kADFS, file, view.Length(), at,
                 File_Contents::kLeft_Out);
  if (drive_model->Check() != kDrive_Sound) return Unsound(view);
  drive_model->Compact();

  uint64_t position = 0;
  // The pieces lie end to end in the new layout: `position` is where a piece will stand in the
  // side, `source_offset` where its bytes stand now. Both count from the side's start, so `offset`
  // is added for the disc object.
  for (const Data_Piece& piece : drive_model->Get_Layout(kFree_Disc_Byte)) {
    std::vector<uint8_t> old_bytes;
    // A short read counts as a failure. The caller then returns a fresh refusal, which drops the
    // runs gathered so far.
    auto read_old = [&](uint64_t from, uint64_t count) {
      old_bytes.assign(count, 0);
      size_t got = 0;
      return file.Read_At(offset + from, old_bytes.data(), count, &got).Ok() && got == count;
    };
    // A file that stays put needs no run. One that moves from sector 10 to 4 has source 2560 and
    // position 1024; its bytes are read now, into memory, so a later run may overwrite the sectors
    // they came from.
    if (piece.kind == kPiece_Source && piece.source_offset != position) {
      if (!read_old(piece.source_offset, piece.length)) return Unsound(view);
      change.file_data.push_back({offset + position, old_bytes});
    } else if (piece.kind == kPiece_Memory) {
      // A structure is compared with what the disc holds at its new place, not where it came from,
      // so sectors that already match are left out.
      if (!read_old(position, piece.length)) return Unsound(view);
      const std::vector<uint8_t> new_bytes(piece.memory, piece.memory + piece.length);
      Add_Changed_Sectors(offset + position, old_bytes, new_bytes, change.structures);
    }
    // Pieces that gave no run still take up their length; without this step the later ones would
    // be placed too low.
    position += piece.length;
  }
  return change;
}

}  // namespace quelbrin
