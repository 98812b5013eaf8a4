// The DFS edits of disc_edit.h. Each works on a copy of one side's catalogue
// and returns the file's bytes and the catalogue sectors that changed.
#include <algorithm>

#include "base/messages.h"
#include "discs/dfs_drive.h"
#include "discs/disc_edit_formats.h"
#include "support/hex_text.h"

namespace quelbrin {
namespace {

constexpr uint32_t kAddress_Bits = 18;
constexpr uint32_t kAddress_Mask = (1u << kAddress_Bits) - 1;

// A copy of one side's catalogue to edit.
class Catalogue_Copy {
 public:
  // The catalogue is the part at sector 0. Its bytes are copied out of the view, and before_ keeps
  // them unedited for Finish() to compare with.
  Catalogue_Copy(const Disc_View& view, size_t side)
      : view_(view),
        side_(side),
        before_(view.Drive(side).Parts().at(0)->Data(),
                view.Drive(side).Parts().at(0)->Data() + kDFS_Catalogue_Bytes),
        catalogue_(before_.data()) {}

  CDFS_Catalogue& operator*() { return catalogue_; }
  CDFS_Catalogue* operator->() { return &catalogue_; }

  // The changed catalogue sectors, the cycle number counted on, into `change`.
  Disc_Change Finish(Disc_Change change) {
    // Counted before `after` is taken, so that the new number is among the changes. It lies in the
    // second sector, which therefore changes even when an edit sets what was already there.
    catalogue_.Count_Cycle();
    const std::vector<uint8_t> after(catalogue_.Data(), catalogue_.Data() + kDFS_Catalogue_Bytes);
    Add_Changed_Sectors(view_.Side_Offset(side_), before_, after, change.structures);
    return change;
  }

 private:
  const Disc_View& view_;
  size_t side_;
  // Must stay declared ahead of catalogue_, whose constructor reads from it: members are
  // initialised in the order of their declaration.
  std::vector<uint8_t> before_;
  CDFS_Catalogue catalogue_;
};

// The 18 bits a catalogue keeps of an address, or none when it holds more:
// 0xFFFC0000 and above stand for the machine's own memory, kept as their
// low 18 bits like any other.
std::optional<uint32_t> Address_Bits(uint32_t address) {
  // The second test holds when the upper 14 bits are all set. 0xFFFF1900 is kept as 0x31900 and
  // 0x3FFFF as itself, while 0x40000 has only one of the upper bits set and gives none.
  if (address <= kAddress_Mask || (address | kAddress_Mask) == UINT32_MAX) {
    return address & kAddress_Mask;
  }
  return std::nullopt;
}

// Where an entry starting at `start` goes in a catalogue sorted by start
// sector, the highest first.
int32_t Sorted_Place(CDFS_Catalogue& catalogue, uint32_t start) {
  // Entries with the same start are passed too: with starts 20, 10 and 5, a start of 10 gives
  // index 2. A start below all others gives Entry_Count(), which Insert_Entry() accepts.
  int32_t index = 0;
  while (index < catalogue.Entry_Count() && catalogue.Entry(index).start >= start) ++index;
  return index;
}

std::optional<Disc_Object> One_Object(const Disc_View& view, const Disc_File_Name& name) {
  Disc_View::Found found = view.Find(name);
  if (found.refusal.Refused() || found.objects.empty()) return std::nullopt;
  return found.objects.front();
}

}  // namespace

// Whatever can refuse the request, from the addresses to the place on the disc, is settled before
// the copied catalogue is edited.
Disc_Change DFS_Put(const Disc_View& view, const Put_Request& request) {
  const Disc_File_Name& name = request.name;
  const size_t side = name.Side();
  if (side >= view.Side_Count()) return Refusal(view.Find(name).refusal);
  const std::vector<uint8_t>& data = *request.data;
  const auto load = Address_Bits(request.load);
  const auto exec = Address_Bits(request.exec);
  if (!load || !exec) {
    return Refusal(kRefused_Bad_Value, "the " + std::string(!load ? "load" : "execution") +
                                           " address " + Hex8(!load ? request.load : request.exec) +
                                           " of " + Quoted_Name(view, name) +
                                           " does not fit in the 18 bits DFS keeps");
  }
  // The whole side less its catalogue, not what is free now: 800 sectors give 798 x 256 = 204288
  // bytes. This bound also keeps the later casts of the size to 32 bits exact.
  const uint64_t room = uint64_t{view.Side_Sectors(side) - kDFS_Catalogue_Sectors} * kSector_Bytes;
  if (data.size() > room) {
    return Refusal(kRefused_Too_Big, Quoted_Name(view, name) + " (" + std::to_string(data.size()) +
                                         " bytes) is larger than the disc: its drive " +
                                         std::to_string(name.drive) + " holds at most " +
                                         std::to_string(room) + " bytes of files");
  }

  Catalogue_Copy catalogue(view, side);
  const std::optional<Disc_Object> old = One_Object(view, name);
  // A replacement gives up its old entry, so the limit of 31 concerns new names only.
  if (old) {
    if ((old->access & kAccess_Locked) != 0) {
      return Locked_Refusal(view, old->name, ": it cannot be replaced");
    }
  } else if (catalogue->Entry_Count() >= CDFS_Catalogue::kMost_Entries) {
    return Refusal(kRefused_Catalogue_Full, "no room for " + Quoted_Name(view, name) + ": drive " +
                                                std::to_string(name.drive) +
                                                " holds 31 files, as many as a DFS catalogue can");
  }

  Disc_Change change;
  const uint32_t sectors = Sectors_For(static_cast<uint32_t>(data.size()));
  std::optional<uint32_t> start;
  // An empty file writes nothing, so it may take the start of the file it replaces.
  if (old && sectors == 0) start = old->start_sector;
  if (!start) start = Place(view, side, name, sectors, change);
  if (!start) return change;

  DFS_Entry entry;
  entry.name = name.parts[1];
  entry.directory = name.parts[0][0];
  entry.lock = request.access && (*request.access & kAccess_Locked) != 0 ? Lock_State::kLocked
                                                                         : Lock_State::kUnlocked;
  entry.load = *load;
  entry.exec = *exec;
  entry.length = static_cast<uint32_t>(data.size());
  entry.start = *start;
  // The old index is right only until an entry is inserted, so the removal comes first. It also
  // brings a full catalogue below 31 entries, as Insert_Entry() requires.
  if (old) catalogue->Remove_Entry(old->entry_index);
  catalogue->Insert_Entry(Sorted_Place(*catalogue, entry.start), entry);
  if (!data.empty()) change.file_data.push_back(Data_Run(view, side, *start, data));
  return catalogue.Finish(std::move(change));
}

// `objects` must not be empty, must lie on one side and must be in rising order of entry index.
// The side is taken from the first object alone.
Disc_Change DFS_Erase(const Disc_View& view, const std::vector<Disc_Object>& objects) {
  Catalogue_Copy catalogue(view, objects.front().side);
  // From the last entry up, so that the earlier indexes stay right.
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    // With entries 1 and 3 to go, removing 1 first would turn 3 into 2, and index 3 would then hit
    // the former entry 4.
    catalogue->Remove_Entry(object->entry_index);
  }
  return catalogue.Finish({});
}

Disc_Change DFS_Rename(const Disc_View& view, const Disc_Object& object, const Disc_File_Name& from,
                       const Disc_File_Name& to) {
  const std::optional<Disc_Object> taken = One_Object(view, to);
  // The new name may find the file itself, and equal entry indexes let that through.
  if (taken && taken->entry_index != object.entry_index) {
    return Refusal(kRefused_Exists, "cannot rename " + Quoted_Name(view, from) + ": " +
                                        Quoted_Name(view, taken->name) + " exists");
  }
  Catalogue_Copy catalogue(view, from.Side());
  // The whole entry is read and written back, so that lock, addresses, length and start stay. As
  // the start does not change, the entry can keep its place in the sorted catalogue.
  DFS_Entry entry = catalogue->Entry(object.entry_index);
  entry.directory = to.parts[0][0];
  entry.name = to.parts[1];
  catalogue->Set_Entry(object.entry_index, entry);
  return catalogue.Finish({});
}

Disc_Change DFS_Access(const Disc_View& view, const Disc_File_Name& name,
                       const std::string& letters) {
  Lock_State lock = Lock_State::kUnlocked;
  if (letters == "L" || letters == "l") {
    lock = Lock_State::kLocked;
  } else if (!letters.empty()) {
    return Refusal(kRefused_Bad_Value, "bad access \"" + Shortened(letters) +
                                           "\": a DFS file is locked (L) or not (nothing)");
  }
  Disc_View::Found found = view.Find(name);
  if (found.refusal.Refused()) return Refusal(found.refusal);
  Catalogue_Copy catalogue(view, name.Side());
  for (const Disc_Object& object : found.objects) {
    DFS_Entry entry = catalogue->Entry(object.entry_index);
    entry.lock = lock;
    catalogue->Set_Entry(object.entry_index, entry);
  }
  return catalogue.Finish({});
}

Disc_Change DFS_Title(const Disc_View& view, size_t side, const std::string& title) {
  const Disc_Refusal fault = Title_Fault(title, CDFS_Catalogue::kTitle_Width);
  if (fault.Refused()) return Refusal(fault);
  Catalogue_Copy catalogue(view, side);
  catalogue->Set_Title(title);
  return catalogue.Finish({});
}

Disc_Change DFS_Boot_Option(const Disc_View& view, size_t side, uint32_t option) {
  Catalogue_Copy catalogue(view, side);
  // The option's range is not tested here. The catalogue has two bits for it, values 0 to 3, in
  // the byte that also holds bits 8-9 of the sector count.
  catalogue->Set_Boot_Option(option);
  return catalogue.Finish({});
}

}  // namespace quelbrin
