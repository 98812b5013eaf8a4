#include "discs/adfs_drive.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "discs/image_source.h"

namespace quelbrin {
namespace {

constexpr uint32_t kNew_Used_Sectors = 7;

// The directory whose entry names a file or directory part; none for the root.
CADFS_Directory* Parent_Of(CFS_Part* part) {
  switch (part->Kind()) {
    case kPart_File:
      return static_cast<CADFS_File*>(part)->Parent();
    case kPart_ADFS_Directory:
      return static_cast<CADFS_Directory*>(part)->Parent();
    default:
      return nullptr;
  }
}

}  // namespace

CADFS_Drive::CADFS_Drive(uint32_t sectors, uint32_t disc_identifier, uint32_t boot_option) {
  if (sectors > kADFS_Max_Sectors) {
    Fail(kDrive_Too_Big);
    return;
  }
  if (sectors < kNew_Used_Sectors) {
    Fail(kDrive_Too_Small);
    return;
  }
  Insert_Part(0, std::make_unique<CADFS_Header>(sectors, disc_identifier, boot_option));
  Insert_Part(kADFS_Root_Sector,
              std::make_unique<CADFS_Directory>(nullptr, kADFS_Root_Sector, "$", "", "$"));
  size_ = sectors;
}

CADFS_Drive::CADFS_Drive(const uint8_t* image, uint32_t length, uint32_t offset,
                         File_Contents contents) {
  Open_Memory(image, length, offset, contents, kADFS_Minimum_Image);
}

CADFS_Drive::CADFS_Drive(File_System& files, const std::string& path, uint32_t offset,
                         File_Contents contents) {
  Open_File(files, path, offset, contents, kADFS_Minimum_Image);
}

CADFS_Drive::CADFS_Drive(File& file, uint64_t length, uint32_t offset, File_Contents contents) {
  Open_From(file, length, offset, contents, kADFS_Minimum_Image);
}

CADFS_Header* CADFS_Drive::Header() {
  auto it = parts_.find(0);
  if (it == parts_.end() || it->second->Kind() != kPart_ADFS_Header) return nullptr;
  return static_cast<CADFS_Header*>(it->second.get());
}

void CADFS_Drive::Read_Drive(Image_Source& source) {
  const uint8_t* bytes = nullptr;
  if (!source.Read(0, kADFS_Header_Bytes, Read_Kind::kStructure, &bytes) ||
      !source.Take_Budget(kADFS_Header_Bytes)) {
    Fail(kDrive_Data_Missing);
    return;
  }
  auto header = std::make_unique<CADFS_Header>(bytes);
  size_ = header->Get_Sectors();
  Insert_Part(0, std::move(header));

  if (!source.Read(uint64_t{kADFS_Root_Sector} * kSector_Bytes, kADFS_Directory_Bytes,
                   Read_Kind::kStructure, &bytes) ||
      !source.Take_Budget(kADFS_Directory_Bytes)) {
    Fail(kDrive_Data_Missing);
    return;
  }
  auto root = std::make_unique<CADFS_Directory>(bytes, nullptr);
  CADFS_Directory* root_directory = root.get();
  Insert_Part(kADFS_Root_Sector, std::move(root));
  Read_Tree(source, root_directory);
}

void CADFS_Drive::Read_Tree(Image_Source& source, CADFS_Directory* root) {
  // One frame per directory whose entries are being read; a directory found in
  // an entry is read at once, before its parent's next entry.
  struct Frame {
    CADFS_Directory* directory;
    int32_t next;
    int32_t count;
  };
  std::vector<Frame> stack{{root, 0, root->Entry_Count()}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next >= frame.count) {
      stack.pop_back();
      continue;
    }
    CADFS_Directory* parent = frame.directory;
    CADFS_Directory::iterator entry(*parent, frame.next++);
    const uint32_t start = entry.Start_Sector();
    const uint32_t length = entry.Length();
    const uint64_t position = uint64_t{start} * kSector_Bytes;
    if (parts_.contains(start)) {
      Fail(kDrive_Inconsistent);
      continue;
    }
    const uint8_t* bytes = nullptr;
    if (entry.Is_Directory()) {
      // The whole stated length must be in the image, but only the directory's
      // own 1280 bytes are kept.
      if (!source.Covers(position, std::max(length, kADFS_Directory_Bytes)) ||
          !source.Read(position, kADFS_Directory_Bytes, Read_Kind::kStructure, &bytes)) {
        Fail(kDrive_Data_Missing);
        continue;
      }
      if (!source.Take_Budget(kADFS_Directory_Bytes)) {
        Fail(kDrive_Inconsistent);
        continue;
      }
      auto directory = std::make_unique<CADFS_Directory>(bytes, parent);
      CADFS_Directory* child = directory.get();
      Insert_Part(start, std::move(directory));
      stack.push_back({child, 0, child->Entry_Count()});
    } else {
      if (!source.Read(position, length, Read_Kind::kFile_Contents, &bytes)) {
        Fail(kDrive_Data_Missing);
        continue;
      }
      if (bytes != nullptr && !source.Take_Budget(length)) {
        // More object bytes than the image holds: objects overlap.
        Fail(kDrive_Inconsistent);
        continue;
      }
      Insert_Part(start, std::make_unique<CADFS_File>(parent, length, bytes, position));
    }
  }
}

uint64_t CADFS_Drive::Reach_Of_Reads() {
  uint64_t reach = 0;
  for (const auto& [start, part] : parts_) {
    if (part->Kind() == kPart_File && part->Sectors() == 0)
      reach = std::max(reach, uint64_t{start});
    if (part->Kind() != kPart_ADFS_Directory) continue;
    auto* directory = static_cast<CADFS_Directory*>(part.get());
    for (auto entry = directory->begin(), end = directory->end(); entry != end; ++entry) {
      if (!entry.Is_Directory()) continue;
      const uint32_t stated = std::max(entry.Length(), kADFS_Directory_Bytes);
      reach = std::max(reach, uint64_t{entry.Start_Sector()} + Sectors_For(stated));
    }
  }
  return reach;
}

Drive_Error CADFS_Drive::Check() {
  if (state_ != kDrive_Sound) return state_;
  if (!parts_.empty() && uint64_t{size_} < Highest_End()) {
    Fail(kDrive_Inconsistent);
    return state_;
  }
  // The disc is rendered with its size alone: what its reads need must lie
  // within it, or the image it renders would not open again.
  if (Reach_Of_Reads() > size_) {
    Fail(kDrive_Inconsistent);
    return state_;
  }
  CADFS_Header* header = Header();
  if (header == nullptr) {
    Fail(kDrive_Inconsistent);
    return state_;
  }

  // Objects and free blocks must tile the disc. Of extents that start on one
  // sector, the one listed last counts (a free block over an object, the
  // later of two blocks), and the others are not looked at.
  struct Extent {
    uint64_t start;
    uint64_t count;
  };
  std::vector<Extent> extents;
  extents.reserve(parts_.size() + kADFS_Max_Free_Blocks);
  for (const auto& [start, part] : parts_) {
    if (part->Sectors() != 0) extents.push_back({start, part->Sectors()});
  }
  for (auto block = header->begin(), end = header->end(); block != end; ++block) {
    extents.push_back({block.Start(), block.Length()});
  }
  std::stable_sort(extents.begin(), extents.end(),
                   [](const Extent& a, const Extent& b) { return a.start < b.start; });
  uint64_t expected = 0;
  for (size_t i = 0; i < extents.size(); ++i) {
    if (i + 1 < extents.size() && extents[i + 1].start == extents[i].start) continue;
    if (extents[i].start != expected) Fail(kDrive_Inconsistent);
    expected = extents[i].start + extents[i].count;
  }
  if (expected != size_) Fail(kDrive_Inconsistent);

  // A zero-length file must not lie inside an object.
  uint64_t covered_end = 0;
  for (const auto& [start, part] : parts_) {
    if (part->Sectors() != 0) {
      covered_end = std::max(covered_end, uint64_t{start} + part->Sectors());
    } else if (covered_end > start) {
      Fail(kDrive_Inconsistent);
    }
  }
  return state_;
}

uint32_t CADFS_Drive::Set_Size(uint32_t sectors) {
  if (state_ != kDrive_Sound) return size_;
  // A zero-length file, or the stretch a directory entry states beyond the
  // directory's 1280 bytes, may lie in the free block that reaches the end;
  // the disc must keep reaching that far. A sound disc reaches that far now.
  const auto floor = static_cast<uint32_t>(Reach_Of_Reads());
  size_ = Header()->Set_Sectors(std::max(sectors, floor));
  return size_;
}

void CADFS_Drive::Compact() {
  if (state_ != kDrive_Sound) return;

  // The entry that names each object, found before anything moves: the first
  // entry of its parent, in directory order, that starts at its sector.
  std::unordered_map<const CFS_Part*, int32_t> entry_of;
  for (const auto& [start, part] : parts_) {
    if (part->Kind() != kPart_ADFS_Directory) continue;
    auto* directory = static_cast<CADFS_Directory*>(part.get());
    for (auto entry = directory->begin(), end = directory->end(); entry != end; ++entry) {
      auto named = parts_.find(entry.Start_Sector());
      if (named == parts_.end() || Parent_Of(named->second.get()) != directory) continue;
      entry_of.try_emplace(named->second.get(), entry.Index());
    }
  }
  auto rewrite_entry = [&](CFS_Part* part, uint32_t new_start) {
    CADFS_Directory* parent = Parent_Of(part);
    auto found = entry_of.find(part);
    if (parent == nullptr || found == entry_of.end()) return;
    CADFS_Directory::iterator entry(*parent, found->second);
    entry.Set_Start_Sector(new_start);
  };

  // Zero-length files occupy no sector, so the object behind one would be
  // given the same start sector. They are taken out first and placed last.
  std::vector<std::pair<uint32_t, CFS_Part*>> walk;
  std::vector<Part_Map::node_type> held;
  for (const auto& [start, part] : parts_) {
    if (part->Sectors() != 0 || part->Kind() != kPart_File) walk.emplace_back(start, part.get());
  }
  for (auto it = parts_.begin(); it != parts_.end();) {
    auto here = it++;
    if (here->second->Sectors() == 0 && here->second->Kind() == kPart_File) {
      held.push_back(parts_.extract(here));
    }
  }

  uint32_t next = 0;
  for (const auto& [start, part] : walk) {
    if (start != next) {
      rewrite_entry(part, next);
      if (part->Kind() == kPart_ADFS_Directory) {
        // Its subdirectories name it as their parent by start sector.
        auto* directory = static_cast<CADFS_Directory*>(part);
        for (auto entry = directory->begin(), end = directory->end(); entry != end; ++entry) {
          if (!entry.Is_Directory()) continue;
          auto child = parts_.find(entry.Start_Sector());
          if (child == parts_.end() || child->second->Kind() != kPart_ADFS_Directory) continue;
          auto* subdirectory = static_cast<CADFS_Directory*>(child->second.get());
          if (subdirectory->Parent() == directory) subdirectory->Set_Parent_Sector(next);
        }
      }
      Move_Part(start, next);
    }
    next += part->Sectors();
  }
  const uint32_t used = next;
  // A sound disc has room for them: each one sat on a sector of its own that
  // no object covered, or on the sector just past the end of the disc.
  for (auto& node : held) {
    if (node.key() != next) rewrite_entry(node.mapped().get(), next);
    node.key() = next++;
    parts_.insert(std::move(node));
  }
  Header()->Reset_Free_Space(used, size_ > used ? size_ - used : 0);
}

}  // namespace quelbrin
