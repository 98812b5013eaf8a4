#include "commands/disc_contents.h"

#include <memory>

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

}  // namespace

std::optional<Disc_Contents> Read_Disc_Contents(const Flash_Card& card,
                                                const Catalogue_Entry& entry) {
  const Type_Code code = entry.Get_Type_Code();
  const bool adfs = code == (kType_Medium << 8 | kMedium_ADFS_Disc);
  if (!adfs && code != (kType_Medium << 8 | kMedium_DFS_Disc)) return std::nullopt;

  const uint64_t length = entry.Get_Data_Length();
  const std::unique_ptr<File> view = card.Open_View(entry.Get_Card_Address(), length);
  File& disc = *view;
  Disc_Contents contents;
  const quelbrin::Drive_Chain chain =
      quelbrin::Open_Drive_Chain(adfs, length, [&](uint32_t offset) -> std::unique_ptr<CFS_Drive> {
        if (adfs) return std::make_unique<quelbrin::CADFS_Drive>(disc, length, offset, false);
        return std::make_unique<quelbrin::CDFS_Drive>(disc, length, offset, false);
      });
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
