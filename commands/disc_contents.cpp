/*
 * Lists the files of a DFS or ADFS disc and compares discs by that list. Open_Drive_Chain reads
 * the drives, and Contents_Of flattens each catalogue or directory tree into paths.
 * Read_Disc_Contents can add sectors and access from a Disc_View, matched to the files by path, so
 * both must spell paths alike. Identify_Disc joins the list with a checksum for each file part,
 * and Same_Disc compares two such results.
 */
#include "commands/disc_contents.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_view.h"
#include "discs/drive_chain.h"

namespace {

using quelbrin::CADFS_Directory;
using quelbrin::CFS_Drive;

void List_DFS(quelbrin::CDFS_Drive& drive, const std::string& prefix, Disc_Contents& contents) {
  quelbrin::CDFS_Catalogue* catalogue = drive.Catalogue();
  // A drive without a catalogue adds no files and no title; the others are still listed.
  if (catalogue == nullptr) return;
  // Only the first drive has an empty prefix, so the disc takes its title from there.
  if (prefix.empty()) contents.title = catalogue->Title();
  for (auto entry = catalogue->begin(); entry != catalogue->end(); ++entry) {
    const int32_t index = entry.Index();
    // HELLO in directory $ of the second drive becomes ':2.$.HELLO'. The last field is false
    // because a DFS directory is a letter of the file's name and has no entry of its own.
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
    // A directory is listed before its contents: '$.LIB', then '$.LIB.PROG'.
    contents.files.push_back(
        {entry_path, entry.Load_Address(), entry.Exec_Address(), entry.Length(), is_directory});
    if (!is_directory) continue;
    // The entry's start sector is the key of the part read from there. The part may be missing or
    // of another kind, and the cast below holds only for a directory.
    const auto part = drive.Parts().find(entry.Start_Sector());
    if (part == drive.Parts().end() || part->second->Kind() != quelbrin::kPart_ADFS_Directory) {
      continue;
    }
    auto& child = static_cast<CADFS_Directory&>(*part->second);
    if (child.Parent() == &directory) List_ADFS_Directory(drive, child, entry_path, contents);
  }
}

void List_ADFS(const CFS_Drive& drive, const std::string& prefix, Disc_Contents& contents) {
  // The walk starts from the part at the fixed root sector; without a directory there, the drive
  // lists nothing.
  const auto root = drive.Parts().find(quelbrin::kADFS_Root_Sector);
  if (root == drive.Parts().end() || root->second->Kind() != quelbrin::kPart_ADFS_Directory) return;
  auto& directory = static_cast<CADFS_Directory&>(*root->second);
  if (prefix.empty()) contents.title = directory.Title();
  List_ADFS_Directory(drive, directory, prefix + "$", contents);
}

// The title and files of the drives of one disc object, in order.
Disc_Contents Contents_Of(quelbrin::Disc_Kind kind, const quelbrin::Drive_Chain& chain) {
  Disc_Contents contents;
  for (size_t drive_number = 0; drive_number < chain.drives.size(); ++drive_number) {
    // Drives count in steps of two, so the prefixes run '', ':2.', ':4.'.
    const std::string prefix =
        drive_number == 0 ? "" : ":" + std::to_string(2 * drive_number) + ".";
    const CFS_Drive& drive = *chain.drives[drive_number];
    if (kind == quelbrin::Disc_Kind::kADFS) {
      List_ADFS(drive, prefix, contents);
    } else {
      // The cast relies on `kind` being the one the chain was opened with.
      List_DFS(static_cast<quelbrin::CDFS_Drive&>(*chain.drives[drive_number]), prefix, contents);
    }
  }
  // The error is put down to the last drive of the chain: with two drives, 2 * (2 - 1) gives
  // 'drive 2'. An unsound chain must therefore hold at least one drive.
  if (chain.error != quelbrin::kDrive_Sound) {
    contents.error = "drive " + std::to_string(2 * (chain.drives.size() - 1)) + ": " +
                     quelbrin::Drive_Error_Text(chain.error);
  }
  return contents;
}

// The disc kind of a DFS or ADFS disc entry; none for any other entry.
std::optional<quelbrin::Disc_Kind> Disc_Kind_Of(const Catalogue_Entry& entry) {
  // An entry without a kind counts as a plain file and so gives none.
  switch (entry.Get_Kind().value_or(Object_Kind::kFile)) {
    case Object_Kind::kDFS_Disc:
      return quelbrin::Disc_Kind::kDFS;
    case Object_Kind::kADFS_Disc:
      return quelbrin::Disc_Kind::kADFS;
    default:
      return std::nullopt;
  }
}

// Order counts, and lists of different lengths are unequal. Sides, placements and the error text
// are not compared.
bool Same_Files(const Disc_Contents& a, const Disc_Contents& b) {
  const auto same = [](const Disc_Contents::File& x, const Disc_Contents::File& y) {
    return x.path == y.path && x.load_address == y.load_address &&
           x.exec_address == y.exec_address && x.length == y.length && x.directory == y.directory;
  };
  return a.title == b.title &&
         std::equal(a.files.begin(), a.files.end(), b.files.begin(), b.files.end(), same);
}

// Each file's start sector and access, found by its path, and each side's
// facts, as the disc view (discs/disc_view.h) reads them.
void Add_Layout(const quelbrin::Disc_View& view, Disc_Contents& contents) {
  const quelbrin::Disc_Kind kind = view.Kind();
  std::map<std::string, quelbrin::Disc_Object> objects;
  for (size_t side = 0; side < view.Side_Count(); ++side) {
    for (quelbrin::Disc_Object& object : view.Objects(side)) {
      // The key is made before the assignment moves the object and its name away.
      objects[quelbrin::Name_Text(kind, object.name)] = std::move(object);
    }
    const quelbrin::Disc_Side_Facts facts = view.Side_Facts(side);
    contents.sides.push_back(
        {facts.drive, facts.boot_option, facts.free_sectors, facts.largest_free_run});
  }
  for (const Disc_Contents::File& file : contents.files) {
    const auto found = objects.find(file.path);
    // Every file gets a placement, an empty one if the view has no such path, so that files and
    // placements share their indices.
    contents.placements.push_back(
        found == objects.end()
            ? Disc_Contents::Placement{}
            : Disc_Contents::Placement{found->second.start_sector,
                                       quelbrin::Access_Letters(kind, found->second)});
  }
}

}  // namespace

std::optional<Disc_Contents> Read_Disc_Contents(const Flash_Card& card,
                                                const Catalogue_Entry& entry, Disc_Layout layout) {
  const std::optional<quelbrin::Disc_Kind> kind = Disc_Kind_Of(entry);
  if (!kind) return std::nullopt;

  const uint64_t length = entry.Get_Data_Length();
  const std::unique_ptr<File> disc = card.Open_View(entry.Get_Card_Address(), length);
  // The files' contents are left out, as a listing needs only catalogues and directories.
  quelbrin::Drive_Chain chain =
      quelbrin::Open_Drive_Chain(*kind, *disc, length, quelbrin::File_Contents::kLeft_Out);
  // Must come before the layout, which moves the chain into its view and leaves no drives here to
  // list.
  Disc_Contents contents = Contents_Of(*kind, chain);
  // The layout's view takes the drives just read, instead of reading them again.
  if (layout == Disc_Layout::kShown) {
    Add_Layout(quelbrin::Disc_View(*kind, *disc, length, std::move(chain)), contents);
  }
  return contents;
}

Disc_Identity Identify_Disc(File& source, uint64_t length, quelbrin::Disc_Kind kind) {
  // Loads the files' contents as well, since the checksums are taken over them.
  const quelbrin::Drive_Chain chain =
      quelbrin::Open_Drive_Chain(kind, source, length, quelbrin::File_Contents::kLoaded);
  Disc_Identity identity;
  identity.sound = chain.error == quelbrin::kDrive_Sound;
  identity.contents = Contents_Of(kind, chain);
  for (const std::unique_ptr<CFS_Drive>& drive : chain.drives) {
    for (const auto& [start, part] : drive->Parts()) {
      if (part->Kind() != quelbrin::kPart_File) continue;
      // A part without data is passed with length 0, for which zlib's crc32 returns 0, so it still
      // takes its place in the list. The checksums follow the order of the drive's parts, not that
      // of the listed files.
      const uLong crc = crc32(0, part->Data(), part->Data() == nullptr ? 0 : part->Length());
      identity.file_checksums.push_back(static_cast<uint32_t>(crc));
    }
  }
  return identity;
}

Disc_Identity Identify_Disc_Entry(const Flash_Card& card, const Catalogue_Entry& entry) {
  // An entry that is neither kind of disc is read as DFS, as there is no empty answer to give.
  const quelbrin::Disc_Kind kind = Disc_Kind_Of(entry).value_or(quelbrin::Disc_Kind::kDFS);
  const uint64_t length = entry.Get_Data_Length();
  const std::unique_ptr<File> disc = card.Open_View(entry.Get_Card_Address(), length);
  return Identify_Disc(*disc, length, kind);
}

bool Same_Disc(const Disc_Identity& a, const Disc_Identity& b) {
  // An unsound disc equals nothing, not even itself, because what could not be read might differ.
  // The checksums tell apart files whose names, addresses and lengths agree but whose bytes do
  // not.
  return a.sound && b.sound && Same_Files(a.contents, b.contents) &&
         a.file_checksums == b.file_checksums;
}
