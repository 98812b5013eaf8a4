/*
 * Turns the parts of opened drives into a flat list of files, finds room for new ones and reads a
 * file's bytes on request. The constructor takes over the drives of a chain and their offsets, and
 * the two vectors stay parallel, indexed by side. Objects walks the catalogue or the directory
 * tree, and Find filters that list by name. Free_Runs derives the gaps from the part map;
 * Side_Facts and Free_Start build on it. File contents are not in the drives, so Read_Disc_File
 * goes back to the source file with a position worked out from the side's offset.
 */
#include "discs/disc_view.h"

#include <algorithm>
#include <map>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"

namespace quelbrin {
namespace {

// The directory part an object entry names, when it is one of `parent`'s.
CADFS_Directory* Child_Directory(const CFS_Drive& drive, uint32_t start,
                                 const CADFS_Directory* parent) {
  auto found = drive.Parts().find(start);
  // The kind is checked before the cast, as an entry's start sector may lead to no part or to one
  // that is not a directory.
  if (found == drive.Parts().end() || found->second->Kind() != kPart_ADFS_Directory) return nullptr;
  auto* directory = static_cast<CADFS_Directory*>(found->second.get());
  // A directory recorded under another parent is not followed, so the walk lists its entries only
  // by way of the parent it is recorded with.
  return directory->Parent() == parent ? directory : nullptr;
}

// The ADFS attributes and the access bits that say the same.
struct Access_Pair {
  uint32_t attribute;
  uint32_t access;
};
// Both conversions below run over this table, so a pair added here works in either direction.
constexpr Access_Pair kAccess_Pairs[] = {
    {kADFS_Readable, kAccess_Read},
    {kADFS_Writable, kAccess_Write},
    {kADFS_Execute_Only, kAccess_Execute},
    {kADFS_Locked, kAccess_Locked},
};

// Needs the catalogue part at key 0, as at() throws without it. The view's constructor drops a
// failed last side that lacks one.
std::vector<Disc_Object> DFS_Objects(const CFS_Drive& drive, uint32_t side) {
  std::vector<Disc_Object> objects;
  auto* catalogue = static_cast<CDFS_Catalogue*>(drive.Parts().at(0).get());
  for (int32_t i = 0; i < catalogue->Entry_Count(); ++i) {
    const DFS_Entry entry = catalogue->Entry(i);
    Disc_Object object;
    // Side 0 gives drive 0 and side 1 gives the second side's drive number, so listed names carry
    // the drive a user would type.
    object.name.drive = side * kDFS_Second_Side_Drive;
    object.name.parts = {std::string(1, entry.directory), entry.name};
    object.load = entry.load;
    object.exec = entry.exec;
    object.length = entry.length;
    object.start_sector = entry.start;
    object.access = entry.lock == Lock_State::kLocked ? uint32_t{kAccess_Locked} : 0;
    object.side = side;
    object.entry_index = i;
    objects.push_back(object);
  }
  return objects;
}

std::vector<Disc_Object> ADFS_Objects(const CFS_Drive& drive) {
  std::vector<Disc_Object> objects;
  auto root = drive.Parts().find(kADFS_Root_Sector);
  // A drive that failed its check may have no root directory; it lists as empty.
  if (root == drive.Parts().end() || root->second->Kind() != kPart_ADFS_Directory) return objects;
  // One directory being walked. An explicit stack takes the place of recursion, so deep nesting
  // uses heap memory and not the call stack. `next` is the index of the entry to take when the
  // walk comes back to this frame.
  struct Frame {
    CADFS_Directory* directory;
    uint32_t sector;
    std::vector<std::string> path;
    int32_t next;
  };
  std::vector<Frame> stack{
      {static_cast<CADFS_Directory*>(root->second.get()), kADFS_Root_Sector, {"$"}, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next >= frame.directory->Entry_Count()) {
      stack.pop_back();
      continue;
    }
    // Advanced before any descent, so that the walk resumes behind a subdirectory's entry once
    // that subdirectory's frame is popped.
    const int32_t index = frame.next++;
    const ADFS_Entry entry = frame.directory->Entry(index);
    Disc_Object object;
    object.name.parts = frame.path;
    object.name.parts.push_back(entry.name);
    object.load = entry.load;
    object.exec = entry.exec;
    object.length = entry.length;
    object.start_sector = entry.start;
    object.access = Access_Of_ADFS_Attributes(entry.attributes);
    object.is_directory = (entry.attributes & kADFS_Directory) != 0;
    object.directory_sector = frame.sector;
    object.entry_index = index;
    objects.push_back(object);
    if (!object.is_directory) continue;
    CADFS_Directory* child = Child_Directory(drive, entry.start, frame.directory);
    // Copied before the push, which may move the frame.
    std::vector<std::string> path = object.name.parts;
    // A directory whose part was not found is still listed itself, just without entries. From here
    // `frame` may dangle and is not used again in this round.
    if (child != nullptr) stack.push_back({child, entry.start, std::move(path), 0});
  }
  return objects;
}

}  // namespace

uint32_t Access_Of_ADFS_Attributes(uint32_t attributes) {
  uint32_t access = 0;
  for (const Access_Pair& pair : kAccess_Pairs) {
    // Attributes without a pair are dropped, the directory bit among them, so a conversion there
    // and back loses it.
    if ((attributes & pair.attribute) != 0) access |= pair.access;
  }
  return access;
}

uint32_t ADFS_Attributes_Of_Access(uint32_t access) {
  uint32_t attributes = 0;
  for (const Access_Pair& pair : kAccess_Pairs) {
    if ((access & pair.access) != 0) attributes |= pair.attribute;
  }
  return attributes;
}

// On ADFS an object with the bits locked, write and read (0x0B) gives "LWR", and a directory with
// the same bits "DLWR". On DFS the lock is the only access shown.
std::string Access_Letters(Disc_Kind disc_kind, const Disc_Object& object) {
  const bool locked = (object.access & kAccess_Locked) != 0;
  if (disc_kind == Disc_Kind::kDFS) return locked ? "L" : "";
  std::string letters;
  if (object.is_directory) letters += 'D';
  if (locked) letters += 'L';
  if ((object.access & kAccess_Write) != 0) letters += 'W';
  if ((object.access & kAccess_Read) != 0) letters += 'R';
  if ((object.access & kAccess_Execute) != 0) letters += 'E';
  return letters;
}

Disc_View::Disc_View(Disc_Kind disc_kind, File& file, uint64_t length)
    : Disc_View(disc_kind, file, length,
                Open_Drive_Chain(disc_kind, file, length, File_Contents::kLeft_Out)) {}

Disc_View::Disc_View(Disc_Kind disc_kind, File& file, uint64_t length, Drive_Chain chain)
    : kind_(disc_kind), file_(file), length_(length) {
  // The chain's error is kept even though some of its drives read well, so a disc with one bad
  // side can be listed but does not count as sound.
  state_ = chain.error;
  // An ADFS disc is its first drive; a DFS disc has at most two sides.
  const size_t sides = disc_kind == Disc_Kind::kADFS ? 1 : 2;
  for (size_t i = 0; i < chain.drives.size() && i < sides; ++i) {
    drives_.push_back(std::move(chain.drives[i]));
    offsets_.push_back(chain.offsets[i]);
  }
  // Keeps the rule that a view in the sound state has at least one side.
  if (drives_.empty() && state_ == kDrive_Sound) state_ = kDrive_Data_Missing;
  // A drive that failed its check has no catalogue, map or root to list.
  if (state_ != kDrive_Sound && !drives_.empty() && drives_.back()->State() != kDrive_Sound) {
    // Only the last drive is tested. It is dropped when the part a listing starts from is absent:
    // the catalogue at sector 0, or the ADFS root directory. Both vectors shrink together.
    const uint32_t root = disc_kind == Disc_Kind::kADFS ? kADFS_Root_Sector : 0;
    if (!drives_.back()->Parts().contains(root)) {
      drives_.pop_back();
      offsets_.pop_back();
    }
  }
}

Disc_View::~Disc_View() = default;

// A side the disc does not have gives an empty list. The other methods that take a side index the
// vectors directly and need side < Side_Count().
std::vector<Disc_Object> Disc_View::Objects(size_t side) const {
  if (side >= drives_.size()) return {};
  if (kind_ == Disc_Kind::kADFS) return ADFS_Objects(*drives_[side]);
  return DFS_Objects(*drives_[side], static_cast<uint32_t>(side));
}

uint32_t Disc_View::Held_Sectors(size_t side) const {
  // A disc may state more sectors than its object holds: those it does not
  // hold are no room for a file.
  const uint64_t held = length_ > offsets_[side] ? (length_ - offsets_[side]) / kSector_Bytes : 0;
  // A side stating 80 sectors in an object of 5000 bytes holds 19, as the incomplete twentieth
  // does not count. The minimum is taken in 64 bits; it cannot exceed the stated size, so the
  // narrowing loses nothing.
  return static_cast<uint32_t>(std::min<uint64_t>(Side_Sectors(side), held));
}

// Sweeps the parts in ascending start sector and records each gap. With a size of 80 and parts at
// 0 (2 sectors), 2 (2 sectors) and 10 (1 sector), the runs are 6 sectors from 4 and 69 from 11.
std::vector<Disc_View::Run> Disc_View::Free_Runs(size_t side) const {
  const CFS_Drive& drive = *drives_[side];
  const uint32_t size = Held_Sectors(side);
  std::map<uint32_t, uint32_t> used;
  for (const auto& [start, part] : drive.Parts()) {
    const uint32_t sectors = std::max<uint32_t>(part->Sectors(), 1);
    uint32_t& claimed = used[start];
    claimed = std::max(claimed, sectors);
  }
  std::vector<Run> runs;
  uint64_t next = 0;
  for (const auto& [start, sectors] : used) {
    if (start >= size) break;
    if (start > next)
      runs.push_back({static_cast<uint32_t>(next), static_cast<uint32_t>(start - next)});
    // The maximum matters when parts overlap: a short part inside a longer one must not pull the
    // end of the used area back.
    next = std::max(next, uint64_t{start} + sectors);
  }
  if (next < size)
    runs.push_back({static_cast<uint32_t>(next), static_cast<uint32_t>(size - next)});
  return runs;
}

std::optional<uint32_t> Disc_View::Free_Start(size_t side, uint32_t sectors) const {
  const std::vector<Run> runs = Free_Runs(side);
  std::optional<Run> best;
  for (const Run& run : runs) {
    // The strict comparison keeps the lower of two equal runs, as runs come in ascending order.
    // With runs of 6 sectors from 4 and 69 from 11, a request for 3 sectors gets 4 and one for 7
    // gets 11.
    if (run.length >= std::max<uint32_t>(sectors, 1) && (!best || run.length < best->length)) {
      best = run;
      // An empty object takes the first run whatever its length; going on would pick the smallest.
      if (sectors == 0) break;
    }
  }
  // Only an empty object on a side without free runs goes on from here.
  if (best || sectors != 0) return best ? std::optional<uint32_t>(best->start) : std::nullopt;
  // The sector just past the last the side holds, when no object starts
  // there or covers it.
  const uint32_t end = Held_Sectors(side);
  for (const auto& [start, part] : drives_[side]->Parts()) {
    // The first test also catches an empty object already placed at the end, which the second,
    // going by sectors covered, would miss.
    if (start == end || (start < end && uint64_t{start} + part->Sectors() > end)) {
      return std::nullopt;
    }
  }
  return end;
}

Disc_Side_Facts Disc_View::Side_Facts(size_t side) const {
  Disc_Side_Facts facts;
  CFS_Drive& drive = *drives_[side];
  // This is the stated size, while the free counts below come from the held sectors, so on a short
  // object used and free need not add up to it.
  facts.sectors = Side_Sectors(side);
  if (kind_ == Disc_Kind::kDFS) {
    facts.drive = static_cast<uint32_t>(side) * kDFS_Second_Side_Drive;
    auto* catalogue = static_cast<CDFS_Catalogue*>(drive.Parts().at(0).get());
    facts.title = catalogue->Title();
    facts.boot_option = catalogue->Boot_Option();
  } else {
    // ADFS splits these facts: the boot option lies in the header part, the title in the root
    // directory, and both parts must be present.
    auto* header = static_cast<CADFS_Header*>(drive.Parts().at(0).get());
    auto* root = static_cast<CADFS_Directory*>(drive.Parts().at(kADFS_Root_Sector).get());
    facts.title = root->Title();
    facts.boot_option = header->Boot_Option();
  }
  for (const Run& run : Free_Runs(side)) {
    facts.free_sectors += run.length;
    facts.largest_free_run = std::max(facts.largest_free_run, run.length);
  }
  return facts;
}

// Gives either objects or a refusal. Names are compared part by part, so a wildcard stays within
// its own directory level.
Disc_View::Found Disc_View::Find(const Disc_File_Name& name) const {
  Found found;
  const uint32_t side = kind_ == Disc_Kind::kDFS ? name.Side() : 0;
  const std::string text = Quoted_Name_Text(kind_, name);
  if (side >= drives_.size()) {
    found.refusal = {kRefused_Not_Found, "the disc has no drive " + std::to_string(name.drive) +
                                             " for " + text + ": it has one side"};
    return found;
  }
  for (const Disc_Object& object : Objects(side)) {
    // Names of different depth cannot match; this also keeps the index below within both names.
    if (object.name.parts.size() != name.parts.size()) continue;
    bool matches = true;
    for (size_t i = 0; i < name.parts.size() && matches; ++i) {
      matches = Name_Matches(name.parts[i], object.name.parts[i]);
    }
    if (matches) found.objects.push_back(object);
  }
  if (found.objects.empty()) {
    found.refusal = {kRefused_Not_Found,
                     name.Has_Wildcards() ? "no file matches " + text : "there is no file " + text};
  }
  return found;
}

std::optional<std::vector<uint8_t>> Read_Disc_File(const Disc_View& view,
                                                   const Disc_Object& object) {
  if (object.is_directory || object.side >= view.Side_Count()) return std::nullopt;
  return Read_Disc_Bytes(view.Source(), view.Sector_Position(object.side, object.start_sector),
                         object.length);
}

std::optional<std::vector<uint8_t>> Read_Disc_Bytes(File& source, uint64_t position,
                                                    uint32_t length) {
  std::vector<uint8_t> bytes(length);
  // An empty file is a success with no bytes, and the source is not read for it.
  if (bytes.empty()) return bytes;
  size_t count = 0;
  // A short read counts as a failure. Otherwise the zeros the vector was created with would pass
  // for file contents.
  if (!source.Read_At(position, bytes.data(), bytes.size(), &count).Ok() || count != bytes.size()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace quelbrin
