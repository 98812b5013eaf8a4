// The edits of disc_edit.h for each format, and what they share. Only
// disc_edit.cpp, dfs_edit.cpp and adfs_edit.cpp include this header: the
// callers see disc_edit.h, which checks the view and the names' disc kind and
// hands each edit to its format.
#ifndef DISCS_DISC_EDIT_FORMATS_H_
#define DISCS_DISC_EDIT_FORMATS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "discs/disc_edit.h"

namespace quelbrin {

Disc_Change DFS_Put(const Disc_View& view, const Put_Request& request);
// `objects` are what the name found, none of them locked.
Disc_Change DFS_Erase(const Disc_View& view, const std::vector<Disc_Object>& objects);
// `object` is what `from` found, on the drive `to` names, not locked.
Disc_Change DFS_Rename(const Disc_View& view, const Disc_Object& object, const Disc_File_Name& from,
                       const Disc_File_Name& to);
Disc_Change DFS_Access(const Disc_View& view, const Disc_File_Name& name,
                       const std::string& letters);
Disc_Change DFS_Title(const Disc_View& view, size_t side, const std::string& title);
Disc_Change DFS_Boot_Option(const Disc_View& view, size_t side, uint32_t option);

Disc_Change ADFS_Put(const Disc_View& view, const Put_Request& request);
Disc_Change ADFS_Erase(const Disc_View& view, const std::vector<Disc_Object>& objects);
Disc_Change ADFS_Rename(const Disc_View& view, const Disc_Object& object,
                        const Disc_File_Name& from, const Disc_File_Name& to);
Disc_Change ADFS_Access(const Disc_View& view, const Disc_File_Name& name,
                        const std::string& letters);
Disc_Change ADFS_Title(const Disc_View& view, const std::string& title);
Disc_Change ADFS_Boot_Option(const Disc_View& view, uint32_t option);
Disc_Change ADFS_Create_Directory(const Disc_View& view, const Disc_File_Name& name);

// The name in quotes as messages give it.
std::string Quoted_Name(const Disc_View& view, const Disc_File_Name& name);
// The refusal of an edit that would change a locked object.
Disc_Change Locked_Refusal(const Disc_View& view, const Disc_File_Name& name,
                           const std::string& consequence);
// Where `name`'s `sectors` go on `side`, or the refusal that says the disc
// has too little room in one run (`change` keeps it).
std::optional<uint32_t> Place(const Disc_View& view, size_t side, const Disc_File_Name& name,
                              uint32_t sectors, Disc_Change& change);
// The run that writes `bytes` at `start` of `side`.
Disc_Extent Data_Run(const Disc_View& view, size_t side, uint32_t start,
                     const std::vector<uint8_t>& bytes);
// A title in printable ASCII of at most `width` characters; the refusal otherwise.
Disc_Refusal Title_Fault(const std::string& title, uint32_t width);

}  // namespace quelbrin

#endif  // DISCS_DISC_EDIT_FORMATS_H_
