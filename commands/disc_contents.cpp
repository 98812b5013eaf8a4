#include "commands/disc_contents.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

#include "base/file_window.h"
#include "base/host_open.h"
#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/drive_chain.h"

namespace {

using quelbrin::CADFS_Directory;
using quelbrin::CFS_Drive;

void List_DFS(quelbrin::CDFS_Drive& drive, const std::string& prefix, Disc_Contents& contents) {
  quelbrin::CDFS_Catalogue* catalogue = drive.Catalogue();
  if (catalogue == nullptr) return;
  if (prefix.empty()) contents.title = catalogue->Title();
  for (auto entry = catalogue->begin(); entry != catalogue->end(); ++entry) {
    const int32_t index = entry.Index();
    contents.files.push_back(
        {prefix + catalogue->File_Directory(index) + "." + catalogue->File_Name(index),
         entry.Load_Address(), entry.Exec_Address(), entry.Length(), false});
  }
}

// Depth first, in directory order; only into directories that the drive read
// through this very entry, so a directory naming an ancestor cannot loop.
void List_ADFS_Directory(const CFS_Drive& drive, CADFS_Directory& directory,
                         const std::string& path, Disc_Contents& contents) {
  for (auto entry = directory.begin(); entry != directory.end(); ++entry) {
    const std::string entry_path = path + "." + entry.Name();
    const bool is_directory = entry.Is_Directory();
    contents.files.push_back(
        {entry_path, entry.Load_Address(), entry.Exec_Address(), entry.Length(), is_directory});
    if (!is_directory) continue;
    const auto part = drive.Parts().find(entry.Start_Sector());
    if (part == drive.Parts().end() || part->second->Kind() != quelbrin::kPart_ADFS_Directory) {
      continue;
    }
    auto& child = static_cast<CADFS_Directory&>(*part->second);
    if (child.Parent() == &directory) List_ADFS_Directory(drive, child, entry_path, contents);
  }
}

void List_ADFS(const CFS_Drive& drive, const std::string& prefix, Disc_Contents& contents) {
  const auto root = drive.Parts().find(quelbrin::kADFS_Root_Sector);
  if (root == drive.Parts().end() || root->second->Kind() != quelbrin::kPart_ADFS_Directory) return;
  auto& directory = static_cast<CADFS_Directory&>(*root->second);
  if (prefix.empty()) contents.title = directory.Title();
  List_ADFS_Directory(drive, directory, prefix + "$", contents);
}

// The title and files of the drives of one disc object, in order.
Disc_Contents Contents_Of(bool adfs, const quelbrin::Drive_Chain& chain) {
  Disc_Contents contents;
  for (size_t drive_number = 0; drive_number < chain.drives.size(); ++drive_number) {
    const std::string prefix =
        drive_number == 0 ? "" : ":" + std::to_string(2 * drive_number) + ".";
    const CFS_Drive& drive = *chain.drives[drive_number];
    if (adfs) {
      List_ADFS(drive, prefix, contents);
    } else {
      List_DFS(static_cast<quelbrin::CDFS_Drive&>(*chain.drives[drive_number]), prefix, contents);
    }
  }
  if (chain.error != quelbrin::kDrive_Sound) {
    contents.error = "drive " + std::to_string(2 * (chain.drives.size() - 1)) + ": " +
                     quelbrin::Drive_Error_Text(chain.error);
  }
  return contents;
}

quelbrin::Drive_Chain Open_Chain(File& source, uint64_t length, bool adfs, Load_Files load_files) {
  const bool load = load_files == Load_Files::kYes;
  return quelbrin::Open_Drive_Chain(
      adfs, length, [&](uint32_t offset) -> std::unique_ptr<CFS_Drive> {
        if (adfs) return std::make_unique<quelbrin::CADFS_Drive>(source, length, offset, load);
        return std::make_unique<quelbrin::CDFS_Drive>(source, length, offset, load);
      });
}

bool Same_Files(const Disc_Contents& a, const Disc_Contents& b) {
  const auto same = [](const Disc_Contents::File& x, const Disc_Contents::File& y) {
    return x.path == y.path && x.load_address == y.load_address &&
           x.exec_address == y.exec_address && x.length == y.length && x.directory == y.directory;
  };
  return a.title == b.title &&
         std::equal(a.files.begin(), a.files.end(), b.files.begin(), b.files.end(), same);
}

}  // namespace

std::optional<Disc_Contents> Read_Disc_Contents(const Flash_Card& card,
                                                const Catalogue_Entry& entry) {
  const Type_Code code = entry.Get_Type_Code();
  const bool adfs = code == (kType_Medium << 8 | kMedium_ADFS_Disc);
  if (!adfs && code != (kType_Medium << 8 | kMedium_DFS_Disc)) return std::nullopt;

  std::unique_ptr<File> device = Open_Card_Device(card.Get_Device(), Open_Mode::kRead);
  const uint64_t length = entry.Get_Data_Length();
  File_Window disc(*device, card.Get_Area_Offset() + entry.Get_Card_Address(), length);
  return Contents_Of(adfs, Open_Chain(disc, length, adfs, Load_Files::kNo));
}

Disc_Identity Identify_Disc(File& source, uint64_t length, bool adfs) {
  const quelbrin::Drive_Chain chain = Open_Chain(source, length, adfs, Load_Files::kYes);
  Disc_Identity identity;
  identity.sound = chain.error == quelbrin::kDrive_Sound;
  identity.contents = Contents_Of(adfs, chain);
  for (const std::unique_ptr<CFS_Drive>& drive : chain.drives) {
    for (const auto& [start, part] : drive->Parts()) {
      if (part->Kind() != quelbrin::kPart_File) continue;
      const uLong crc = crc32(0, part->Data(), part->Data() == nullptr ? 0 : part->Length());
      identity.file_checksums.push_back(static_cast<uint32_t>(crc));
    }
  }
  return identity;
}

Disc_Identity Identify_Disc_Entry(const Flash_Card& card, const Catalogue_Entry& entry) {
  const bool adfs = entry.Get_Type_Code() == (kType_Medium << 8 | kMedium_ADFS_Disc);
  std::unique_ptr<File> device = Open_Card_Device(card.Get_Device(), Open_Mode::kRead);
  const uint64_t length = entry.Get_Data_Length();
  File_Window disc(*device, card.Get_Area_Offset() + entry.Get_Card_Address(), length);
  return Identify_Disc(disc, length, adfs);
}

bool Same_Disc(const Disc_Identity& a, const Disc_Identity& b) {
  return a.sound && b.sound && Same_Files(a.contents, b.contents) &&
         a.file_checksums == b.file_checksums;
}
