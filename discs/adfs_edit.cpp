// The ADFS edits of disc_edit.h. Each works on copies of the free space map
// and of the directories it changes, and returns the bytes it places and the
// map and directory sectors that changed.
#include <algorithm>
#include <map>
#include <memory>

#include "base/messages.h"
#include "discs/adfs_drive.h"
#include "discs/disc_edit_formats.h"

namespace quelbrin {
namespace {

constexpr size_t kADFS_Side = 0;
// The map and the root directory, which no file can use.
constexpr uint32_t kStructure_Sectors = kADFS_Minimum_Image / kSector_Bytes;
// What ADFS gives a new file and a new directory.
constexpr uint32_t kNew_File_Attributes = kADFS_Readable | kADFS_Writable;
constexpr uint32_t kNew_Directory_Attributes = kADFS_Directory | kADFS_Locked | kADFS_Readable;

using Free_Block = CADFS_Header::Free_Block;

// Copies of the map and of the directories an edit changes.
class ADFS_Copy {
 public:
  // The initialisers run in the order in which the members are declared: Bytes_Of reads view_, and
  // map_ and free_ are built from what came before them. Moving a member declaration can therefore
  // make this constructor read a member that is not yet set.
  explicit ADFS_Copy(const Disc_View& view)
      : view_(view),
        map_before_(Bytes_Of(0, kADFS_Header_Bytes)),
        map_(map_before_.data()),
        free_(map_.Free_Blocks()) {}

  CADFS_Header& Map() { return map_; }

  // The directory at `sector`, copied at its first use and its sequence
  // number counted on; Sequence() gives the number its new entries take.
  CADFS_Directory& Directory(uint32_t sector) {
    // `before` is taken ahead of Count_Sequence(), so that the counted number itself shows up as a
    // change in Finish(). A second call for the same sector finds the stored copy, which means
    // that an edit counts each directory once however many entries it touches.
    auto found = directories_.find(sector);
    if (found == directories_.end()) {
      Copy copy;
      copy.before = Bytes_Of(sector, kADFS_Directory_Bytes);
      copy.directory = std::make_unique<CADFS_Directory>(copy.before.data(), nullptr);
      copy.directory->Count_Sequence();
      found = directories_.emplace(sector, std::move(copy)).first;
    }
    // The reference stays good while other directories are added, because a std::map does not move
    // its elements and the directory lies on the heap. ADFS_Put holds on to it across later steps.
    return *found->second.directory;
  }

  // Takes `sectors` from `start` out of the free list.
  void Take(uint32_t start, uint32_t sectors) {
    // Without this return an empty run that starts inside a block would cut it in two: taking 0
    // sectors at 10 from the block {5, 10} would leave {5, 5} and {10, 5}.
    if (sectors == 0) return;
    std::vector<Free_Block> blocks;
    for (const Free_Block& block : free_) {
      const uint64_t end = uint64_t{block.start} + block.length;
      // Only the block that contains `start` is cut, so the run must lie within one free block.
      // Taking 4 sectors at 23 from the block {20, 10}, which ends at 30, leaves {20, 3} and {27,
      // 3}; a block taken whole leaves nothing.
      if (start < block.start || start >= end) {
        blocks.push_back(block);
        continue;
      }
      if (start > block.start) blocks.push_back({block.start, start - block.start});
      if (start + sectors < end) {
        blocks.push_back({start + sectors, static_cast<uint32_t>(end - start - sectors)});
      }
    }
    free_ = std::move(blocks);
    free_changed_ = true;
  }

  // Gives the sectors of the object at `start`, which the edit removes, back
  // to the free list: those no other object covers. (Objects overlap only on
  // a disc whose map lists used sectors as free, which no edit takes; the
  // map must stay right whatever it is handed.)
  void Give_Object(uint32_t start) {
    // Noted before the search, so that the object does not count as covering itself. Where two
    // removed objects overlap, the first call leaves the shared sectors out and the second gives
    // them back, since the first object is by then in the list.
    removed_.push_back(start);
    const auto& parts = view_.Drive(kADFS_Side).Parts();
    const uint64_t end = uint64_t{start} + parts.at(start)->Sectors();
    uint64_t next = start;
    // `next` is the first sector not yet dealt with, and the walk relies on parts coming in
    // ascending order of start. For an object in sectors 10 to 19 and another in 13 and 14, it
    // gives back 3 sectors at 10, moves `next` to 15, and the line after the loop gives back 5 at
    // 15.
    for (const auto& [other, part] : parts) {
      const uint64_t other_end = uint64_t{other} + part->Sectors();
      // Passed over are parts that end at or before `next`, parts that start behind the object,
      // empty parts, and parts this edit has removed already.
      if (other_end <= next || other >= end || part->Sectors() == 0 ||
          std::find(removed_.begin(), removed_.end(), other) != removed_.end()) {
        continue;
      }
      if (other > next) Give(static_cast<uint32_t>(next), static_cast<uint32_t>(other - next));
      next = std::max(next, other_end);
    }
    if (end > next) Give(static_cast<uint32_t>(next), static_cast<uint32_t>(end - next));
  }

 private:
  // Gives `sectors` from `start` back, joined to the free blocks beside them.
  void Give(uint32_t start, uint32_t sectors) {
    // An empty block would take up one of the map's 82 places and describe no space.
    if (sectors == 0) return;
    free_.push_back({start, sectors});
    std::sort(free_.begin(), free_.end(),
              [](const Free_Block& a, const Free_Block& b) { return a.start < b.start; });
    // Joined where they touch or overlap.
    std::vector<Free_Block> joined;
    // The sort makes one pass enough, as a block can only join the last one kept. {10, 5} and {15,
    // 3} touch and become {10, 8}.
    for (const Free_Block& block : free_) {
      const uint64_t end = uint64_t{block.start} + block.length;
      if (!joined.empty() && uint64_t{joined.back().start} + joined.back().length >= block.start) {
        // The larger end counts because a block may lie wholly inside the one before it: {10, 10}
        // followed by {12, 3} must still end at 20, not at 15.
        const uint64_t joined_end =
            std::max<uint64_t>(uint64_t{joined.back().start} + joined.back().length, end);
        joined.back().length = static_cast<uint32_t>(joined_end - joined.back().start);
      } else {
        joined.push_back(block);
      }
    }
    free_ = std::move(joined);
    free_changed_ = true;
  }

 public:
  // The changed sectors into `change`, or the refusal of a map that would
  // need more free blocks than it has room for.
  Disc_Change Finish(Disc_Change change) {
    // The limit is tested here and not in Take() or Give(), because the list may pass 82 blocks in
    // the middle of an edit and come back under it when later sectors join their neighbours.
    if (free_.size() > kADFS_Max_Free_Blocks) {
      return Refusal(kRefused_Map_Full,
                     "the free space map would need more than 82 blocks: compact the disc first");
    }
    // An edit that moves no sectors leaves the free list in the map exactly as it was read, so
    // that a new title or a rename does not rewrite the map.
    if (free_changed_) map_.Set_Free_Blocks(free_);
    const uint64_t offset = view_.Side_Offset(kADFS_Side);
    const std::vector<uint8_t> map_after(map_.Data(), map_.Data() + kADFS_Header_Bytes);
    Add_Changed_Sectors(offset, map_before_, map_after, change.structures);
    // Each directory is compared with the bytes it had before its sequence number was counted on.
    // Sectors are relative to the side, hence the side's offset in each position.
    for (const auto& [sector, copy] : directories_) {
      const uint8_t* data = copy.directory->Data();
      const std::vector<uint8_t> after(data, data + kADFS_Directory_Bytes);
      Add_Changed_Sectors(offset + uint64_t{sector} * kSector_Bytes, copy.before, after,
                          change.structures);
    }
    std::sort(change.structures.begin(), change.structures.end(),
              [](const Disc_Extent& a, const Disc_Extent& b) { return a.position < b.position; });
    return change;
  }

 private:
  struct Copy {
    std::vector<uint8_t> before;
    std::unique_ptr<CADFS_Directory> directory;
  };

  // An object must start at exactly `sector` and hold at least `length` bytes; one that merely
  // covers the sector is not found.
  std::vector<uint8_t> Bytes_Of(uint32_t sector, uint32_t length) const {
    const uint8_t* data = view_.Drive(kADFS_Side).Parts().at(sector)->Data();
    return std::vector<uint8_t>(data, data + length);
  }

  // Held by reference, so the view must outlive the copy. It keeps showing the disc as it was
  // before the edit, which is why indexes taken from it hold only until a directory copy changes.
  const Disc_View& view_;
  // Never changed after construction: Finish() compares the edited map with it.
  std::vector<uint8_t> map_before_;
  CADFS_Header map_;
  // The working free list. map_ does not follow it until Finish() writes it back.
  std::vector<Free_Block> free_;
  bool free_changed_ = false;
  std::vector<uint32_t> removed_;  // start sectors of the objects the edit removes
  std::map<uint32_t, Copy> directories_;
};

// The name of the directory that holds `name`.
Disc_File_Name Parent_Name(const Disc_File_Name& name) {
  Disc_File_Name parent = name;
  parent.parts.pop_back();
  return parent;
}

// The start sector of the directory that holds `name`'s entry, or the refusal.
std::optional<uint32_t> Parent_Sector(const Disc_View& view, const Disc_File_Name& name,
                                      Disc_Change& change) {
  // A name of one or two parts belongs in the root and needs no search. For a name of three parts,
  // the first two are looked up as the parent directory.
  if (name.parts.size() <= 2) return kADFS_Root_Sector;
  const Disc_File_Name parent = Parent_Name(name);
  Disc_View::Found found = view.Find(parent);
  if (!found.refusal.Refused() && found.objects.front().is_directory) {
    return found.objects.front().start_sector;
  }
  // The refusal goes into `change`, which the callers return as it stands when they get no sector.
  // A file found where a directory is needed is refused in the same way.
  change = Refusal(kRefused_Not_Found, "there is no directory " + Quoted_Name(view, parent) +
                                           " for " + Quoted_Name(view, name));
  return std::nullopt;
}

// The entry named `part` in the directory at `sector`, as the view has it.
std::optional<Disc_Object> Entry_Named(const Disc_View& view, uint32_t sector,
                                       const std::string& part) {
  // The directory's sector and the last part of the name decide, so the same name in another
  // directory does not match. Changes made in an ADFS_Copy are not seen here.
  for (const Disc_Object& object : view.Objects(kADFS_Side)) {
    if (object.directory_sector == sector && Same_Name(object.name.parts.back(), part)) {
      return object;
    }
  }
  return std::nullopt;
}

// Puts the entry in front of the first one whose name comes after its own, which keeps the
// directory in name order. With A and C present, B passes A, stops at C and gets index 1; in an
// empty directory the index is 0. The entry is passed by value, so stamping the sequence number
// leaves the caller's copy alone.
void Insert_Sorted(CADFS_Directory& directory, ADFS_Entry entry) {
  entry.sequence = directory.Sequence();
  int32_t index = 0;
  while (index < directory.Entry_Count() && !Name_Before(entry.name, directory.Entry(index).name)) {
    ++index;
  }
  directory.Insert_Entry(index, entry);
}

// The part checks shared by every new name.
std::optional<Disc_Change> New_Name_Fault(const Disc_View& view, const Disc_File_Name& name,
                                          uint32_t sector, int32_t replaced_index) {
  const std::optional<Disc_Object> taken = Entry_Named(view, sector, name.parts.back());
  // A `replaced_index` of -1 matches no entry, so a name already in use is refused. A rename
  // within one directory passes its own index, which lets an entry take a name that matches only
  // itself.
  if (taken && taken->entry_index != replaced_index) {
    return Refusal(kRefused_Exists, Quoted_Name(view, taken->name) + " exists");
  }
  auto& directory = static_cast<CADFS_Directory&>(*view.Drive(kADFS_Side).Parts().at(sector));
  if (!taken && directory.Entry_Count() >= kADFS_Max_Entries) {
    return Refusal(kRefused_Directory_Full,
                   "no room for " + Quoted_Name(view, name) + ": its directory holds " +
                       std::to_string(kADFS_Max_Entries) + " entries, as many as ADFS allows");
  }
  return std::nullopt;
}

}  // namespace

// Every refusal that depends on the request comes before the ADFS_Copy is made; after that only
// Finish() can still refuse, when the map has too few places.
Disc_Change ADFS_Put(const Disc_View& view, const Put_Request& request) {
  const Disc_File_Name& name = request.name;
  const std::vector<uint8_t>& data = *request.data;
  Disc_Change change;
  const std::optional<uint32_t> parent = Parent_Sector(view, name, change);
  if (!parent) return change;
  const std::optional<Disc_Object> old = Entry_Named(view, *parent, name.parts.back());
  if (old && old->is_directory) {
    return Refusal(kRefused_Exists, Quoted_Name(view, old->name) + " is a directory");
  }
  if (old && (old->access & kAccess_Locked) != 0) {
    return Locked_Refusal(view, old->name, ": it cannot be replaced");
  }
  const uint32_t size = view.Side_Sectors(kADFS_Side);
  // The comparison guards the unsigned subtraction: a side smaller than the map and root directory
  // would otherwise wrap round to a huge room. This is the room of the whole disc, used or not;
  // finding free sectors is left to Place().
  const uint64_t room =
      size > kStructure_Sectors ? uint64_t{size - kStructure_Sectors} * kSector_Bytes : 0;
  if (data.size() > room) {
    return Refusal(kRefused_Too_Big, Quoted_Name(view, name) + " (" + std::to_string(data.size()) +
                                         " bytes) is larger than the disc: it holds at most " +
                                         std::to_string(room) + " bytes of files");
  }
  // A replacement needs no such test, since its old entry goes out before the new one comes in.
  if (!old) {
    if (auto fault = New_Name_Fault(view, name, *parent, -1)) return *fault;
  }
  const uint32_t sectors = Sectors_For(static_cast<uint32_t>(data.size()));
  std::optional<uint32_t> start;
  // An empty file occupies no sectors, so a replacement can keep the old start and needs no free
  // space. Otherwise Place() works from the view as it stands, in which the old file's sectors
  // have not been given back yet.
  if (old && sectors == 0) start = old->start_sector;
  if (!start) start = Place(view, kADFS_Side, name, sectors, change);
  if (!start) return change;

  ADFS_Copy copy(view);
  CADFS_Directory& directory = copy.Directory(*parent);
  ADFS_Entry entry;
  entry.name = name.parts.back();
  // The old file's attributes are not carried over: without an access in the request, a
  // replacement gets those of a new file.
  entry.attributes =
      request.access ? ADFS_Attributes_Of_Access(*request.access) : kNew_File_Attributes;
  entry.load = request.load;
  entry.exec = request.exec;
  entry.length = static_cast<uint32_t>(data.size());
  entry.start = *start;
  // The index comes from the view, so the old entry must go before Insert_Sorted() shifts the
  // entries of the same directory.
  if (old) {
    directory.Remove_Entry(old->entry_index);
    copy.Give_Object(old->start_sector);
  }
  copy.Take(*start, sectors);
  Insert_Sorted(directory, entry);
  if (!data.empty()) change.file_data.push_back(Data_Run(view, kADFS_Side, *start, data));
  return copy.Finish(std::move(change));
}

Disc_Change ADFS_Erase(const Disc_View& view, const std::vector<Disc_Object>& found) {
  // All objects are tested before anything is copied, so one full directory refuses the whole set.
  // The count is the view's: a directory is refused even when its files are in `found` as well.
  for (const Disc_Object& object : found) {
    if (object.is_directory &&
        static_cast<CADFS_Directory&>(*view.Drive(kADFS_Side).Parts().at(object.start_sector))
                .Entry_Count() != 0) {
      return Refusal(kRefused_Not_Empty, "the directory " + Quoted_Name(view, object.name) +
                                             " is not empty: nothing is erased");
    }
  }
  ADFS_Copy copy(view);
  // From the last entry of each directory up, so that the earlier indexes stay right.
  std::vector<Disc_Object> objects = found;
  // With entries 2 and 5 to go, 5 is removed first; the other way round, 5 would have become 4. An
  // object may be listed only once, because a second removal at its index would hit a neighbour.
  std::sort(objects.begin(), objects.end(), [](const Disc_Object& a, const Disc_Object& b) {
    return a.directory_sector != b.directory_sector ? a.directory_sector < b.directory_sector
                                                    : a.entry_index > b.entry_index;
  });
  for (const Disc_Object& object : objects) {
    copy.Directory(object.directory_sector).Remove_Entry(object.entry_index);
    copy.Give_Object(object.start_sector);
  }
  return copy.Finish({});
}

Disc_Change ADFS_Rename(const Disc_View& view, const Disc_Object& object,
                        const Disc_File_Name& from, const Disc_File_Name& to) {
  Disc_Change change;
  const std::optional<uint32_t> parent = Parent_Sector(view, to, change);
  if (!parent) return change;
  const bool same_directory = *parent == object.directory_sector;
  if (object.is_directory) {
    // A directory cannot go into itself or below itself.
    const bool below =
        to.parts.size() > from.parts.size() &&
        std::equal(from.parts.begin(), from.parts.end(), to.parts.begin(), Same_Name);
    if (below) {
      return Refusal(kRefused_Bad_Name, "cannot move the directory " + Quoted_Name(view, from) +
                                            " into itself as " + Quoted_Name(view, to));
    }
  }
  if (auto fault = New_Name_Fault(view, to, *parent, same_directory ? object.entry_index : -1)) {
    return *fault;
  }

  ADFS_Copy copy(view);
  // The entry is read before it is removed and keeps its start, length and addresses, so no file
  // data moves and the free list stays as it is. Within one directory both steps work on the same
  // copy.
  ADFS_Entry entry = copy.Directory(object.directory_sector).Entry(object.entry_index);
  copy.Directory(object.directory_sector).Remove_Entry(object.entry_index);
  entry.name = to.parts.back();
  Insert_Sorted(copy.Directory(*parent), entry);
  // A directory records its own name and its parent's sector, so both follow the entry.
  // Directories below it need no change, because its start sector stays the same.
  if (object.is_directory) {
    CADFS_Directory& moved = copy.Directory(object.start_sector);
    moved.Set_Own_Name(entry.name);
    moved.Set_Parent_Sector(*parent);
  }
  return copy.Finish({});
}

Disc_Change ADFS_Access(const Disc_View& view, const Disc_File_Name& name,
                        const std::string& letters) {
  uint32_t attributes = 0;
  // The letters are read in full before any copy is made. Their order and repeats make no
  // difference, and an empty string gives 0, which clears every attribute of a file.
  for (char c : letters) {
    switch (c) {
      case 'L':
      case 'l':
        attributes |= kADFS_Locked;
        break;
      case 'W':
      case 'w':
        attributes |= kADFS_Writable;
        break;
      case 'R':
      case 'r':
        attributes |= kADFS_Readable;
        break;
      case 'E':
      case 'e':
        attributes |= kADFS_Execute_Only;
        break;
      default:
        return Refusal(kRefused_Bad_Value, "bad access \"" + Shortened(letters) +
                                               "\": ADFS takes the letters L, W, R and E");
    }
  }
  Disc_View::Found found = view.Find(name);
  if (found.refusal.Refused()) return Refusal(found.refusal);
  ADFS_Copy copy(view);
  for (const Disc_Object& object : found.objects) {
    CADFS_Directory& directory = copy.Directory(object.directory_sector);
    ADFS_Entry entry = directory.Entry(object.entry_index);
    if (object.is_directory) {
      // Only the lock of a directory follows the letters; its other bits, among them the one that
      // marks it as a directory, must survive. For a directory, "LWR" thus does the same as "L".
      entry.attributes = (entry.attributes & ~kADFS_Locked) | (attributes & kADFS_Locked);
    } else {
      entry.attributes = attributes;
    }
    // Entries are changed in place, so the indexes of the other objects found stay right in
    // whatever order they come. The entry's own sequence number is kept.
    directory.Set_Entry(object.entry_index, entry);
  }
  return copy.Finish({});
}

Disc_Change ADFS_Title(const Disc_View& view, const std::string& title) {
  const Disc_Refusal fault = Title_Fault(title, CADFS_Directory::kTitle_Width);
  if (fault.Refused()) return Refusal(fault);
  ADFS_Copy copy(view);
  // The disc's title is that of its root directory, so this edit changes no map sector.
  copy.Directory(kADFS_Root_Sector).Set_Title(title);
  return copy.Finish({});
}

Disc_Change ADFS_Boot_Option(const Disc_View& view, uint32_t option) {
  ADFS_Copy copy(view);
  // The option lies in the map and is covered by its checksum, which the setter renews. No
  // directory is copied, so no sequence number is counted.
  copy.Map().Set_Boot_Option(option);
  return copy.Finish({});
}

Disc_Change ADFS_Create_Directory(const Disc_View& view, const Disc_File_Name& name) {
  Disc_Change change;
  const std::optional<uint32_t> parent = Parent_Sector(view, name, change);
  if (!parent) return change;
  if (auto fault = New_Name_Fault(view, name, *parent, -1)) return *fault;
  const uint32_t sectors = kADFS_Directory_Bytes / kSector_Bytes;
  const std::optional<uint32_t> start = Place(view, kADFS_Side, name, sectors, change);
  if (!start) return change;

  // The new directory is written like a file's bytes: into free sectors, first.
  const CADFS_Directory made(nullptr, *parent, name.parts.back(), "", name.parts.back());
  change.file_data.push_back(
      Data_Run(view, kADFS_Side, *start,
               std::vector<uint8_t>(made.Data(), made.Data() + kADFS_Directory_Bytes)));
  ADFS_Copy copy(view);
  ADFS_Entry entry;
  entry.name = name.parts.back();
  entry.attributes = kNew_Directory_Attributes;
  entry.length = kADFS_Directory_Bytes;
  entry.start = *start;
  copy.Take(*start, sectors);
  Insert_Sorted(copy.Directory(*parent), entry);
  return copy.Finish(std::move(change));
}

}  // namespace quelbrin
