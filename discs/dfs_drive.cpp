#include "discs/dfs_drive.h"

#include <utility>
#include <vector>

#include "discs/image_source.h"

namespace quelbrin {

CDFS_Drive::CDFS_Drive(uint32_t sectors, const std::string& title, uint32_t boot_option) {
  if (uint64_t{sectors} > kDFS_Max_Sectors) {
    Fail(kDrive_Too_Big);
    return;
  }
  if (sectors < kDFS_Catalogue_Sectors) {
    Fail(kDrive_Too_Small);
    return;
  }
  Insert_Part(0, std::make_unique<CDFS_Catalogue>(sectors, title, boot_option));
  size_ = sectors;
}

CDFS_Drive::CDFS_Drive(const uint8_t* image, uint32_t length, uint32_t offset,
                       File_Contents contents) {
  Open_Memory(image, length, offset, contents, kDFS_Minimum_Image);
}

CDFS_Drive::CDFS_Drive(File_System& files, const std::string& path, uint32_t offset,
                       File_Contents contents) {
  Open_File(files, path, offset, contents, kDFS_Minimum_Image);
}

CDFS_Drive::CDFS_Drive(File& file, uint64_t length, uint32_t offset, File_Contents contents) {
  Open_From(file, length, offset, contents, kDFS_Minimum_Image);
}

CDFS_Catalogue* CDFS_Drive::Catalogue() {
  auto it = parts_.find(0);
  if (it == parts_.end() || it->second->Kind() != kPart_DFS_Catalogue) return nullptr;
  return static_cast<CDFS_Catalogue*>(it->second.get());
}

void CDFS_Drive::Read_Drive(Image_Source& source) {
  const uint8_t* bytes = nullptr;
  if (!source.Read(0, kDFS_Catalogue_Bytes, Read_Kind::kStructure, &bytes) ||
      !source.Take_Budget(kDFS_Catalogue_Bytes)) {
    Fail(kDrive_Data_Missing);
    return;
  }
  auto owned = std::make_unique<CDFS_Catalogue>(bytes);
  CDFS_Catalogue& catalogue = *owned;
  Insert_Part(0, std::move(owned));
  size_ = catalogue.Get_Sectors();

  for (auto entry = catalogue.begin(), end = catalogue.end(); entry != end; ++entry) {
    const uint32_t start = entry.Start_Sector();
    const uint32_t length = entry.Length();
    if (parts_.contains(start)) {
      Fail(kDrive_Inconsistent);
      continue;
    }
    const uint64_t position = uint64_t{start} * kSector_Bytes;
    if (!source.Read(position, length, Read_Kind::kFile_Contents, &bytes)) {
      Fail(kDrive_Data_Missing);
      continue;
    }
    if (bytes != nullptr && !source.Take_Budget(length)) {
      // More file bytes than the image holds: the files overlap.
      Fail(kDrive_Inconsistent);
      continue;
    }
    Insert_Part(start, std::make_unique<CDFS_File>(length, bytes, position));
  }
}

Drive_Error CDFS_Drive::Check() {
  if (state_ != kDrive_Sound) return state_;
  if (parts_.empty()) return state_;
  if (uint64_t{size_} < Highest_End()) {
    Fail(kDrive_Inconsistent);
    return state_;
  }
  uint64_t previous_end = 0;
  for (const auto& [start, part] : parts_) {
    if (start < previous_end) Fail(kDrive_Inconsistent);
    previous_end = uint64_t{start} + part->Sectors();
  }
  if (size_ < previous_end) Fail(kDrive_Inconsistent);
  return state_;
}

uint32_t CDFS_Drive::Set_Size(uint32_t sectors) {
  if (state_ != kDrive_Sound) return size_;
  size_ = Catalogue()->Set_Sectors(sectors);
  return size_;
}

void CDFS_Drive::Compact() {
  if (state_ != kDrive_Sound) return;
  CDFS_Catalogue& catalogue = *Catalogue();

  // The entry of each file, found before anything moves: the first entry in
  // catalogue order that starts at the file's sector.
  std::map<uint32_t, int32_t> entry_of;
  for (auto entry = catalogue.begin(), end = catalogue.end(); entry != end; ++entry) {
    entry_of.try_emplace(entry.Start_Sector(), entry.Index());
  }
  auto rewrite_entry = [&](uint32_t old_start, uint32_t new_start) {
    auto found = entry_of.find(old_start);
    if (found == entry_of.end()) return;
    CDFS_Catalogue::iterator entry(catalogue, found->second);
    entry.Set_Start_Sector(new_start);
  };

  // Zero-length files occupy no sector, so the file behind one would be given
  // the same start sector. They are taken out first and placed last.
  std::vector<std::pair<uint32_t, CFS_Part*>> empty_files;
  std::vector<std::pair<uint32_t, CFS_Part*>> walk;
  for (const auto& [start, part] : parts_) {
    (part->Length() == 0 && part->Kind() == kPart_File ? empty_files : walk)
        .emplace_back(start, part.get());
  }
  std::vector<Part_Map::node_type> held;
  for (const auto& [start, part] : empty_files) held.push_back(parts_.extract(start));

  uint32_t next = 0;
  for (const auto& [start, part] : walk) {
    if (start != next) {
      if (part->Kind() == kPart_File) rewrite_entry(start, next);
      Move_Part(start, next);
    }
    next += part->Sectors();
  }
  // A sound disc has room for them: each one sat on a sector of its own that
  // no file covered, or on the sector just past the end of the disc.
  for (auto& node : held) {
    if (node.key() != next) rewrite_entry(node.key(), next);
    node.key() = next++;
    parts_.insert(std::move(node));
  }
}

}  // namespace quelbrin
