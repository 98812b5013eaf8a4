/*
 * Opens a drive of either disc format from a named host file, an open file or an image in memory.
 * The three Open_Drive overloads differ only in their source arguments and all hand them to
 * Make_Drive, which picks the class.
 */
#include "discs/disc_format.h"

#include <utility>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"

namespace quelbrin {
namespace {

// Both drive classes open from the same sources with the same arguments.
template <class... Source>
std::unique_ptr<CFS_Drive> Make_Drive(Disc_Kind kind, File_Contents contents, Source&&... source) {
  // Any kind other than kADFS opens as DFS, the same default as Format_Of. The contents argument
  // comes before the source pack here, since a pack is deduced only in last place, but goes last
  // to the constructors.
  if (kind == Disc_Kind::kADFS) {
    return std::make_unique<CADFS_Drive>(std::forward<Source>(source)..., contents);
  }
  return std::make_unique<CDFS_Drive>(std::forward<Source>(source)..., contents);
}

}  // namespace

std::unique_ptr<CFS_Drive> Open_Drive(Disc_Kind kind, File_System& files, const std::string& path,
                                      uint32_t offset, File_Contents contents) {
  return Make_Drive(kind, contents, files, path, offset);
}

std::unique_ptr<CFS_Drive> Open_Drive(Disc_Kind kind, File& file, uint64_t length, uint32_t offset,
                                      File_Contents contents) {
  return Make_Drive(kind, contents, file, length, offset);
}

std::unique_ptr<CFS_Drive> Open_Drive(Disc_Kind kind, const uint8_t* image, uint32_t length,
                                      uint32_t offset, File_Contents contents) {
  return Make_Drive(kind, contents, image, length, offset);
}

}  // namespace quelbrin
