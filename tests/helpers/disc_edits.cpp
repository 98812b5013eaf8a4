/*
 * Runs chosen edits on a disc image held in memory and checks each against a model of what the
 * disc should then hold. Each round opens a view of the current image, snapshots its objects, asks
 * the edit functions for a change and works out the expected objects from the request. An accepted
 * change is checked, applied to the image and read back through a new view, and the next round
 * starts from those bytes. A refused one must carry no writes and leaves the image alone. A failed
 * check ends the process.
 */
#include "tests/helpers/disc_edits.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>

#include "discs/adfs_drive.h"
#include "discs/disc_edit.h"
#include "discs/disc_view.h"

namespace quelbrin::testing {

Io_Status Byte_File::Read_At(uint64_t offset, void* destination, size_t length, size_t* count) {
  *count = 0;
  // A read from the end or beyond succeeds with a count of 0, and one that crosses the end is cut
  // short: with 10 bytes, offset 8 and length 4 give 2.
  if (offset >= bytes_.size()) return {};
  *count = static_cast<size_t>(std::min<uint64_t>(length, bytes_.size() - offset));
  std::memcpy(destination, bytes_.data() + offset, *count);
  return {};
}

// The views only read. The image changes through Apply_Change on the byte vector, so a write
// arriving here is refused.
Io_Status Byte_File::Write_At(uint64_t, const void*, size_t) {
  return {EBADF};
}
Io_Status Byte_File::Sync() {
  return {};
}
Io_Status Byte_File::Close() {
  return {};
}

Io_Status Byte_File::Get_Status(Path_Status* status) {
  status->kind = Path_Kind::kRegular;
  status->size = bytes_.size();
  return {};
}

namespace {

constexpr uint64_t kMost_Put_Bytes = 1 << 20;

// Does not return, so callers go on as if the tested condition holds; Seen_Of, for one,
// dereferences the file's bytes right after its check.
[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "disc edit round trip: %s\n", what.c_str());
  std::abort();
}

// One object as the model keeps it.
struct Seen {
  uint32_t drive = 0;
  std::vector<std::string> parts;
  std::vector<uint8_t> bytes;
  uint32_t load = 0;
  uint32_t exec = 0;
  uint32_t access = 0;
  bool directory = false;

  // Ordering and equality both use this tuple, so two objects match only when every field does. It
  // holds references and must not outlive the object.
  auto Key() const { return std::tie(drive, parts, bytes, load, exec, access, directory); }
  bool operator<(const Seen& other) const { return Key() < other.Key(); }
  bool operator==(const Seen& other) const { return Key() == other.Key(); }
};

Seen Seen_Of(const Disc_View& view, const Disc_Object& object) {
  Seen one;
  one.drive = object.name.drive;
  one.parts = object.name.parts;
  one.load = object.load;
  one.exec = object.exec;
  one.access = object.access;
  one.directory = object.is_directory;
  if (!object.is_directory) {
    auto bytes = Read_Disc_File(view, object);
    if (!bytes) Broken("a file of a sound disc cannot be read: " + object.name.parts.back());
    one.bytes = std::move(*bytes);
  }
  return one;
}

// Every object of every side, in a fixed order.
std::vector<Seen> Snapshot(const Disc_View& view) {
  std::vector<Seen> seen;
  for (size_t side = 0; side < view.Side_Count(); ++side) {
    for (const Disc_Object& object : view.Objects(side)) seen.push_back(Seen_Of(view, object));
  }
  // Sorting makes the comparison independent of catalogue order; the expected list is sorted the
  // same way before it is compared.
  std::sort(seen.begin(), seen.end());
  return seen;
}

// Removes one object equal to `object` from `model`.
void Drop(std::vector<Seen>& model, const Seen& object) {
  // The match is on all fields, so an object must be dropped as the old view shows it, before its
  // access or parts are changed. Of several equal ones, only the first goes.
  auto found = std::find(model.begin(), model.end(), object);
  if (found == model.end()) Broken("the model lost " + object.parts.back());
  model.erase(found);
}

class Round_Trip {
 public:
  Round_Trip(Disc_Kind disc_kind, std::vector<uint8_t> image, const Chooser& choose)
      : kind_(disc_kind), image_(std::move(image)), choose_(choose) {}

  Edit_Tally Run(uint32_t edits) {
    Edit_Tally tally;
    for (uint32_t i = 0; i < edits; ++i) {
      Byte_File file(image_);
      Disc_View view(kind_, file, image_.size());
      // Only the starting image can be unsound here, because One_Edit ends the process if its
      // result is not sound. The run then stops with one refusal counted, however many edits were
      // asked for.
      if (view.State() != kDrive_Sound) {
        Expect_Refused(view);
        ++tally.refused;
        return tally;
      }
      if (One_Edit(view)) {
        ++tally.done;
      } else {
        ++tally.refused;
      }
    }
    return tally;
  }

 private:
  bool DFS() const { return kind_ == Disc_Kind::kDFS; }

  // Every edit of an unsound disc refuses.
  void Expect_Refused(const Disc_View& view) {
    const std::vector<uint8_t> data(10, 1);
    Put_Request put;
    put.name = Parse_Disc_Name(kind_, "$.X", Name_Use::kOne_Name).name;
    put.data = &data;
    for (const Disc_Change& change : {Put_File(view, put), Erase_Files(view, put.name),
                                      Set_Boot_Option(view, 0, 1), Compact_Disc(view, 0)}) {
      if (change.refusal.kind != kRefused_Unsound || !change.In_Order().empty()) {
        Broken("an unsound disc was edited");
      }
    }
  }

  std::string Letters(uint32_t least, uint32_t most) {
    static const char kLetters[] = "ABCDEFGHabc!";
    std::string text;
    const uint32_t count = choose_(least, most);
    // Both bounds of a choice are inclusive. sizeof counts the closing NUL, so 13 - 2 = 11 is the
    // index of the last of the 12 letters.
    for (uint32_t i = 0; i < count; ++i) text += kLetters[choose_(0, sizeof kLetters - 2)];
    return text;
  }

  // An existing object, or none on an empty disc.
  std::optional<Disc_Object> Some_Object(const Disc_View& view, size_t side) {
    const std::vector<Disc_Object> objects = view.Objects(side);
    // Without this, size() - 1 would wrap round on an empty side.
    if (objects.empty()) return std::nullopt;
    return objects[choose_(0, static_cast<uint32_t>(objects.size() - 1))];
  }

  // A name to put or make: new, or an existing one.
  Disc_File_Name Some_Name(const Disc_View& view, size_t side) {
    auto existing = Some_Object(view, side);
    // Reusing a name makes puts replace files and lets renames and new directories run into names
    // already taken.
    if (existing && choose_(0, 2) == 0) return existing->name;
    Disc_File_Name name;
    // On DFS side 0 is drive 0 and side 1 is drive kDFS_Second_Side_Drive; ADFS names use drive 0
    // throughout.
    name.drive = DFS() ? static_cast<uint32_t>(side) * kDFS_Second_Side_Drive : 0;
    if (DFS()) {
      name.parts = {std::string(1, "$AB"[choose_(0, 2)]), Letters(1, 7)};
    } else {
      name.parts = {"$"};
      // A new ADFS name goes in the root or in a directory that exists: with {$, A} drawn, the
      // result may be {$, A, B}.
      if (existing && existing->is_directory && choose_(0, 1) == 0)
        name.parts = existing->name.parts;
      name.parts.push_back(Letters(1, 10));
    }
    return name;
  }

  // A pattern naming an existing object, or a few.
  Disc_File_Name Some_Pattern(const Disc_View& view, size_t side) {
    Disc_File_Name name = Some_Name(view, side);
    std::string& last = name.parts.back();
    if (last.empty()) return name;  // a crafted disc's entry may have no name
    switch (choose_(0, 3)) {
      case 0:
        // For "ABC" a draw of 1 gives "A*", and a draw of 0 gives "*" alone.
        last = last.substr(0, choose_(0, static_cast<uint32_t>(last.size()))) + "*";
        break;
      case 1:
        // For "ABC" a draw of 1 gives "A#C", so the length of the name stays as it was.
        last[choose_(0, static_cast<uint32_t>(last.size() - 1))] = '#';
        break;
      default:
        break;
    }
    return name;
  }

  // Makes one edit, checks it, and keeps the new disc; false when refused.
  bool One_Edit(const Disc_View& view) {
    const size_t side = choose_(0, static_cast<uint32_t>(view.Side_Count() - 1));
    const std::vector<Seen> before = Snapshot(view);
    std::vector<Seen> expected = before;
    std::optional<std::string> title;
    std::optional<uint32_t> boot_option;
    Disc_Change change;
    const uint32_t drive = DFS() ? static_cast<uint32_t>(side) * kDFS_Second_Side_Drive : 0;
    // 0 and 1 are both puts, and 8, making a directory, is drawn for ADFS only.
    const uint32_t kind = choose_(0, DFS() ? 7 : 8);
    std::vector<uint8_t> data;
    switch (kind) {
      case 0:
      case 1: {
        Put_Request put;
        put.name = Some_Name(view, side);
        const uint32_t size = view.Side_Facts(side).sectors;
        // Up to the whole disc (and beyond, by the catalogue), but a crafted
        // disc that states 4G must not make the test allocate that.
        const auto most = static_cast<uint32_t>(
            std::min<uint64_t>(uint64_t{size} * kSector_Bytes + kSector_Bytes, kMost_Put_Bytes));
        data.resize(choose_(0, 3) == 0 ? choose_(0, most) : choose_(0, 3000));
        for (size_t i = 0; i < data.size(); ++i)
          data[i] = static_cast<uint8_t>(i * 7 + kind + size);
        put.data = &data;
        put.load = choose_(0, 1) ? 0xFFFF1900 : choose_(0, 0x3FFFF);
        put.exec = choose_(0, 0x3FFFF);
        if (choose_(0, 3) == 0) put.access = choose_(0, 15);
        change = Put_File(view, put);
        if (change.Refused()) break;
        const Disc_View::Found found = view.Find(put.name);
        // A put over an existing name replaces that file, so the old object leaves the model
        // before the new one is added.
        if (!found.objects.empty()) Drop(expected, Seen_Of(view, found.objects.front()));
        Seen made;
        made.drive = put.name.drive;
        made.parts = put.name.parts;
        made.bytes = data;
        // DFS keeps 18 bits of the load address: 0xFFFF1900 is expected back as 0x31900. The
        // execution address is never drawn above 0x3FFFF, so it needs no mask.
        made.load = DFS() ? put.load & 0x3FFFF : put.load;
        made.exec = put.exec;
        const uint32_t access = put.access.value_or(DFS() ? 0 : kAccess_Read | kAccess_Write);
        made.access = DFS() ? access & kAccess_Locked : access;
        expected.push_back(made);
        break;
      }
      case 2: {
        const Disc_File_Name name = Some_Pattern(view, side);
        change = Erase_Files(view, name);
        if (change.Refused()) break;
        // The pattern is looked up in the old view, which still lists the objects the change
        // erases.
        for (const Disc_Object& object : view.Find(name).objects) {
          Drop(expected, Seen_Of(view, object));
        }
        break;
      }
      case 3: {
        const auto from = Some_Object(view, side);
        if (!from) return false;
        const Disc_File_Name to = Some_Name(view, side);
        change = Rename_File(view, from->name, to);
        if (change.Refused()) break;
        for (Seen& seen : expected) {
          // The object itself and, for a directory, everything below it.
          if (seen.drive != from->name.drive || seen.parts.size() < from->name.parts.size() ||
              !std::equal(from->name.parts.begin(), from->name.parts.end(), seen.parts.begin())) {
            continue;
          }
          // Only the leading parts are exchanged: renaming {$, A} to {$, B} turns {$, A, C} into
          // {$, B, C}.
          std::vector<std::string> parts = to.parts;
          parts.insert(parts.end(),
                       seen.parts.begin() + static_cast<ptrdiff_t>(from->name.parts.size()),
                       seen.parts.end());
          seen.parts = parts;
        }
        break;
      }
      case 4: {
        const Disc_File_Name name = Some_Pattern(view, side);
        static const char* const kAccesses[] = {"", "L", "l", "WR", "LWRE", "X"};
        const std::string letters = kAccesses[choose_(0, 5)];
        change = Set_Access(view, name, letters);
        if (change.Refused()) break;
        uint32_t access = 0;
        for (char c : letters) {
          // Any letter but L, l, W and R counts as execute, so E and X mean the same here.
          access |= c == 'L' || c == 'l' ? kAccess_Locked
                    : c == 'W'           ? kAccess_Write
                    : c == 'R'           ? kAccess_Read
                                         : kAccess_Execute;
        }
        for (const Disc_Object& object : view.Find(name).objects) {
          Drop(expected, Seen_Of(view, object));
          Seen changed = Seen_Of(view, object);
          // On a directory only the lock follows the letters: a locked, readable one given "WR"
          // loses its lock, stays readable and gains no write bit.
          changed.access = object.is_directory ? (object.access & ~uint32_t{kAccess_Locked}) |
                                                     (access & kAccess_Locked)
                                               : access;
          expected.push_back(changed);
        }
        break;
      }
      case 5:
        title = Letters(0, DFS() ? 13 : 20);
        change = Set_Title(view, drive, *title);
        break;
      case 6:
        boot_option = choose_(0, 4);
        change = Set_Boot_Option(view, drive, *boot_option);
        break;
      case 7:
        // The expected objects stay as they were, since Seen holds no sector positions and a moved
        // file still compares equal.
        change = Compact_Disc(view, drive);
        break;
      case 8: {
        const Disc_File_Name name = Some_Name(view, side);
        change = Create_Directory(view, name);
        if (change.Refused()) break;
        Seen made;
        // The drive stays 0, as this case is reached for ADFS only, and the load and execution
        // addresses are expected to be 0.
        made.parts = name.parts;
        made.access = kAccess_Locked | kAccess_Read;
        made.directory = true;
        expected.push_back(made);
        break;
      }
    }
    if (change.Refused()) {
      if (!change.In_Order().empty()) Broken("a refused edit has runs: " + change.refusal.text);
      if (change.refusal.text.empty()) Broken("a refusal without words");
      return false;
    }
    // Has to come before Apply_Change, because it copies image_ as the old disc.
    Check_Runs(view, change);
    Apply_Change(change, image_);
    Byte_File file(image_);
    Disc_View after(kind_, file, image_.size());
    if (after.State() != kDrive_Sound) {
      Broken("the edited disc does not read sound: " + Drive_Error_Text(after.State()));
    }
    std::sort(expected.begin(), expected.end());
    // Where two entries share a name (a crafted disc), which one an edit
    // takes is not the model's to say.
    if (!Ambiguous(before) && Snapshot(after) != expected) {
      Broken("the files are not as the edit said");
    }
    const Disc_Side_Facts facts = after.Side_Facts(side);
    if (title && facts.title != *title) Broken("the title is not " + *title);
    if (boot_option && facts.boot_option != *boot_option) Broken("the boot option is not set");
    // On a full side both numbers are 0 and the check holds.
    if (kind == 7 && facts.largest_free_run != facts.free_sectors) {
      Broken("a compacted side has its free space in more than one run");
    }
    return true;
  }

  static bool Ambiguous(const std::vector<Seen>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
      for (size_t j = i + 1; j < objects.size(); ++j) {
        const Seen& a = objects[i];
        const Seen& b = objects[j];
        // The sizes are compared first because std::equal takes no end for the second list and
        // would read past a shorter one.
        if (a.drive == b.drive && a.parts.size() == b.parts.size() &&
            std::equal(a.parts.begin(), a.parts.end(), b.parts.begin(), Same_Name)) {
          return true;
        }
      }
    }
    return false;
  }

  // The side whose sectors hold byte `position` of the disc object.
  size_t Side_At(const Disc_View& view, uint64_t position) {
    size_t side = 0;
    while (side + 1 < view.Side_Count() && view.Side_Offset(side + 1) <= position) ++side;
    return side;
  }

  // An edit's file data lies in free sectors, and writing only it leaves the
  // old disc as it was; its structure runs are a few sectors.
  void Check_Runs(const Disc_View& view, const Disc_Change& change) {
    // Other changes make no promise about where their file data lies, so nothing below applies to
    // them.
    if (change.safety != Change_Safety::kData_In_Free_Sectors) return;
    for (const Disc_Extent& run : change.file_data) {
      const size_t side = Side_At(view, run.position);
      const uint64_t first = (run.position - view.Side_Offset(side)) / kSector_Bytes;
      const uint64_t end = first + Sectors_For(static_cast<uint32_t>(run.bytes.size()));
      bool inside = false;
      for (const Disc_View::Run& free : view.Free_Runs(side)) {
        // The whole run must fit in one free run, ends exclusive: sectors 10 to 13 fit a free run
        // of 5 from 8. The sum is widened to 64 bits so that it cannot wrap.
        inside = inside || (first >= free.start && end <= uint64_t{free.start} + free.length);
      }
      if (!inside) Broken("file data written over sectors the old disc uses");
    }
    uint64_t structure_bytes = 0;
    for (const Disc_Extent& run : change.structures) structure_bytes += run.bytes.size();
    // The limit is on the sum of all structure runs, not on each: two sectors and three ADFS
    // directories.
    if (structure_bytes > 2 * kSector_Bytes + 3 * kADFS_Directory_Bytes) {
      Broken("an edit writes more structure sectors than it changes");
    }
    // Builds the disc that a stop after the file data and before the structures would leave, on a
    // copy so that image_ stays whole for the real change.
    Disc_Change data_only;
    data_only.file_data = change.file_data;
    std::vector<uint8_t> cut = image_;
    Apply_Change(data_only, cut);
    Byte_File file(cut);
    Disc_View old(kind_, file, cut.size());
    if (old.State() != kDrive_Sound || Snapshot(old) != Snapshot(view)) {
      Broken("writing the file data alone changed the old disc");
    }
  }

  Disc_Kind kind_;
  std::vector<uint8_t> image_;
  // A reference, so the chooser must outlive the Round_Trip.
  const Chooser& choose_;
};

}  // namespace

// What is edited, and with which values, is drawn from `choose` alone. The image is taken by
// value, so the caller gets back the tally and not the edited disc.
Edit_Tally Exercise_Disc_Edits(Disc_Kind disc_kind, std::vector<uint8_t> image, uint32_t edits,
                               const Chooser& choose) {
  Round_Trip trip(disc_kind, std::move(image), choose);
  return trip.Run(edits);
}

}  // namespace quelbrin::testing
