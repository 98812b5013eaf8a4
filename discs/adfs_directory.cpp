/*
 * Reads and edits an old-map ADFS directory in place, in the 1280 bytes the part holds. Nothing
 * but the parent pointer is kept beside those bytes: the entry count is found anew by looking for
 * the first zero name byte, so each edit must leave the list properly ended. Entries are reached
 * by index through the iterator, and inserting or removing one changes which entry a later index
 * names. Changing entries does not touch the master sequence number, so the caller counts it on
 * with Count_Sequence.
 */
#include "discs/adfs_directory.h"

#include <cstring>

namespace quelbrin {
namespace {

constexpr int32_t kMarker_1 = 1;
constexpr int32_t kOwn_Name = 1228;
constexpr int32_t kName_Width = 10;
constexpr int32_t kTitle = 1241;
constexpr int32_t kSequence_1 = 0;
constexpr int32_t kSequence_2 = 1274;
constexpr int32_t kMarker_2 = 1275;
constexpr int32_t kSequence_In_Entry = 25;
// One more than the letters Set_Attributes knows: the fifth, E, is reached only through Entry and
// Set_Entry.
constexpr int32_t kAttribute_Bytes = 5;
const char kMarker[] = "Hugo";

// Writes `text` into a zeroed field of `width` bytes: cut to the width, and
// followed by a carriage return when shorter.
void Write_Text_Field(CData_Block& block, int32_t position, int32_t width,
                      const std::string& text) {
  std::string field = text.substr(0, static_cast<size_t>(width));
  // In a field of 10, "DOCS" becomes five bytes with the carriage return, while a ten-letter name
  // fills it without one. An empty text still writes the carriage return, so an entry without a
  // name does not end the list.
  if (field.size() < static_cast<size_t>(width)) field += '\r';
  block.String(position).Set(field);
}

}  // namespace

CADFS_Directory::iterator::iterator(CADFS_Directory& directory, int32_t index)
    : CFS_Table_Iterator(directory.Data(), index) {
  // Runs in this constructor's body, where the Entry_Offset override is in effect. A virtual call
  // made while the base class is being constructed would not reach it.
  Move_To(index);
}

std::string CADFS_Directory::iterator::Name() {
  return Read_Text_Field(Bytes(kName_Width, kName).Data(), kName_Width);
}

CADFS_Directory::CADFS_Directory(const uint8_t* bytes, CADFS_Directory* parent)
    : CFS_Part(kPart_ADFS_Directory, kADFS_Directory_Bytes, bytes), parent_(parent) {}

CADFS_Directory::CADFS_Directory(CADFS_Directory* parent, uint32_t parent_sector,
                                 const std::string& name, const std::string& attributes,
                                 const std::string& title)
    : CFS_Part(kPart_ADFS_Directory, kADFS_Directory_Bytes), parent_(parent) {
  CData_Block block(Data(), 0, 0);
  block.String(kMarker_1).Set(kMarker);
  Write_Text_Field(block, kOwn_Name, kName_Width, name);
  block.NVal24(kADFS_Parent_Sector).Set(parent_sector);
  Write_Text_Field(block, kTitle, kTitle_Width, title);
  block.String(kMarker_2).Set(kMarker);
  // Comes after the name is written, since the attributes are bit 7 of the name's own bytes and
  // writing the name later would overwrite them.
  Set_Attributes(kOwn_Name, attributes);
}

int32_t CADFS_Directory::Entry_Count() {
  // Looked at the bytes directly rather than through an iterator: every walk
  // over the entries asks for the count.
  const uint8_t* names = Data() + iterator::kFirst_Entry + iterator::kName;
  for (int32_t index = 0; index < kADFS_Max_Entries; ++index) {
    // Entry 2, for example, is tested at byte 5 + 2 * 26 = 57.
    if (names[iterator::kEntry_Size * index] == 0) return index;
  }
  // A full directory has no ending entry; the limit of 47 ends the walk.
  return kADFS_Max_Entries;
}

std::string CADFS_Directory::Title() {
  return Read_Text_Field(Data() + kTitle, kTitle_Width);
}

uint32_t CADFS_Directory::Parent_Sector() {
  CData_Block block(Data(), 0, 0);
  return block.NVal24(kADFS_Parent_Sector).Get();
}

void CADFS_Directory::Set_Parent_Sector(uint32_t sector) {
  CData_Block block(Data(), 0, 0);
  block.NVal24(kADFS_Parent_Sector).Set(sector);
}

void CADFS_Directory::Set_Attributes(int32_t position, const std::string& attributes) {
  static const char kLetters[] = "RWLD";
  CData_Block block(Data(), position, 0);
  for (int32_t bit = 0; bit < 4; ++bit) {
    for (char c : attributes) {
      // Sets bits but never clears one, so attributes already present stay. "wl" sets bit 7 of
      // bytes 1 and 2; letters not in the list, E among them, are ignored.
      if (c == kLetters[bit] || c == kLetters[bit] + ('a' - 'A')) {
        const uint32_t byte = block.NVal8(bit).Get();
        block.NVal8(bit).Set(byte | 0x80);
        break;
      }
    }
  }
}

ADFS_Entry CADFS_Directory::Entry(int32_t index) {
  iterator it(*this, index);
  ADFS_Entry entry;
  entry.name = it.Name();
  for (int32_t bit = 0; bit < kAttribute_Bytes; ++bit) {
    if ((it.NVal8(iterator::kName + bit).Get() & 0x80) != 0) entry.attributes |= 1u << bit;
  }
  entry.load = it.Load_Address();
  entry.exec = it.Exec_Address();
  entry.length = it.Length();
  entry.start = it.Start_Sector();
  entry.sequence = it.NVal8(kSequence_In_Entry).Get();
  return entry;
}

void CADFS_Directory::Set_Entry(int32_t index, const ADFS_Entry& entry) {
  iterator it(*this, index);
  // Write_Text_Field needs a zeroed field, and zeroing the whole entry also clears the old
  // attributes. The new ones follow the name, because they share its bytes: with the name "A",
  // attribute D turns byte 3 from 0 into 0x80.
  it.Bytes(iterator::kEntry_Size, 0).Fill(0);
  Write_Text_Field(it, iterator::kName, kName_Width, entry.name);
  for (int32_t bit = 0; bit < kAttribute_Bytes; ++bit) {
    if ((entry.attributes & (1u << bit)) == 0) continue;
    const uint32_t byte = it.NVal8(iterator::kName + bit).Get();
    it.NVal8(iterator::kName + bit).Set(byte | 0x80);
  }
  it.NVal32(iterator::kLoad).Set(entry.load);
  it.NVal32(iterator::kExec).Set(entry.exec);
  it.NVal32(iterator::kLength).Set(entry.length);
  it.NVal24(iterator::kStart).Set(entry.start);
  it.NVal8(kSequence_In_Entry).Set(entry.sequence);
}

void CADFS_Directory::Insert_Entry(int32_t index, const ADFS_Entry& entry) {
  // The entries behind move as they are, every byte kept.
  const int32_t count = Entry_Count();
  uint8_t* slot = Data() + iterator::kFirst_Entry + iterator::kEntry_Size * index;
  // The ranges overlap, hence memmove. With five entries and index 2, three entries (78 bytes)
  // move from byte 57 to byte 83.
  std::memmove(slot + iterator::kEntry_Size, slot, size_t(count - index) * iterator::kEntry_Size);
  Set_Entry(index, entry);
  // The list ends at the first entry whose first byte is 0, so the slot
  // behind the new last entry must end it, whatever it held before.
  if (count + 1 < kADFS_Max_Entries) {
    // When the new entry is the 47th there is no slot behind it. Zeroing 26 bytes from 1227 would
    // wipe the directory's own name, its parent sector and part of its title.
    iterator(*this, count + 1).Bytes(iterator::kEntry_Size, 0).Fill(0);
  }
}

void CADFS_Directory::Remove_Entry(int32_t index) {
  // Taken before the move, which leaves the last entry in the list twice. Its old slot, count - 1,
  // is then zeroed and ends the list. `index` must be below the count, or the size of the move
  // goes negative and wraps to a huge value.
  const int32_t count = Entry_Count();
  uint8_t* slot = Data() + iterator::kFirst_Entry + iterator::kEntry_Size * index;
  std::memmove(slot, slot + iterator::kEntry_Size,
               size_t(count - index - 1) * iterator::kEntry_Size);
  iterator(*this, count - 1).Bytes(iterator::kEntry_Size, 0).Fill(0);
}

void CADFS_Directory::Set_Own_Name(const std::string& name) {
  CData_Block block(Data(), 0, 0);
  // Without this, a shorter name would leave letters of the old one behind its carriage return.
  block.Bytes(kName_Width, kOwn_Name).Fill(0);
  Write_Text_Field(block, kOwn_Name, kName_Width, name);
}

void CADFS_Directory::Set_Title(const std::string& title) {
  CData_Block block(Data(), 0, 0);
  block.Bytes(kTitle_Width, kTitle).Fill(0);
  Write_Text_Field(block, kTitle, kTitle_Width, title);
}

uint32_t CADFS_Directory::Sequence() {
  return CData_Block(Data(), 0, 0).NVal8(kSequence_1).Get();
}

uint32_t CADFS_Directory::Count_Sequence() {
  CData_Block block(Data(), 0, 0);
  const uint32_t next = Next_BCD(block.NVal8(kSequence_1).Get());
  block.NVal8(kSequence_1).Set(next);
  // Both copies get the same value. The result is also the number the caller can put into the
  // entries it writes.
  block.NVal8(kSequence_2).Set(next);
  return next;
}

}  // namespace quelbrin
