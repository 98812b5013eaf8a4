/*
 * Creates, reads and patches an ADFS directory directly in the part's bytes. The getters decode a
 * field from those bytes whenever they are called and the setters write it back there; iterators
 * work on the same bytes, so no separate list of entries has to be kept in step. The parent link
 * exists twice, as a pointer for walking the parts and as a sector number in the bytes.
 */
#include "discs/adfs_directory.h"

namespace quelbrin {
namespace {

constexpr int32_t kMarker_1 = 1;
constexpr int32_t kOwn_Name = 1228;
constexpr int32_t kName_Width = 10;
constexpr int32_t kTitle = 1241;
constexpr int32_t kTitle_Width = 19;
constexpr int32_t kMarker_2 = 1275;
const char kMarker[] = "Hugo";

// Writes `text` into a zeroed field of `width` bytes: cut to the width, and
// followed by a carriage return when shorter.
void Write_Text_Field(CData_Block& block, int32_t position, int32_t width,
                      const std::string& text) {
  std::string field = text.substr(0, static_cast<size_t>(width));
  // A text that fills its field gets no return, which would spill into the next field: a
  // ten-letter name ends at 1237 and the parent sector starts at 1238. An empty text is stored as
  // a lone return.
  if (field.size() < static_cast<size_t>(width)) field += '\r';
  block.String(position).Set(field);
}

}  // namespace

CADFS_Directory::iterator::iterator(CADFS_Directory& directory, int32_t index)
    : CFS_Table_Iterator(directory.Data(), index) {
  // During the base constructor a virtual call cannot reach this class's Entry_Offset, so the
  // position is set here, once the base is complete.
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
  // Must follow the writing of the name: the attribute bits share its first bytes, and the name
  // would overwrite them.
  Set_Attributes(kOwn_Name, attributes);
}

int32_t CADFS_Directory::Entry_Count() {
  // Looked at the bytes directly rather than through an iterator: every walk
  // over the entries asks for the count.
  const uint8_t* names = Data() + iterator::kFirst_Entry + iterator::kName;
  // Entry 46 covers bytes 1201 to 1226, so a full directory without a zero byte stops the count
  // before the fields behind the entries.
  for (int32_t index = 0; index < kADFS_Max_Entries; ++index) {
    if (names[iterator::kEntry_Size * index] == 0) return index;
  }
  return kADFS_Max_Entries;
}

std::string CADFS_Directory::Title() {
  return Read_Text_Field(Data() + kTitle, kTitle_Width);
}

uint32_t CADFS_Directory::Parent_Sector() {
  CData_Block block(Data(), 0, 0);
  return block.NVal24(kADFS_Parent_Sector).Get();
}

// Changes the stored number only; the pointer returned by Parent() stays as it was.
void CADFS_Directory::Set_Parent_Sector(uint32_t sector) {
  CData_Block block(Data(), 0, 0);
  block.NVal24(kADFS_Parent_Sector).Set(sector);
}

void CADFS_Directory::Set_Attributes(int32_t position, const std::string& attributes) {
  static const char kLetters[] = "RWLD";
  CData_Block block(Data(), position, 0);
  for (int32_t bit = 0; bit < 4; ++bit) {
    for (char c : attributes) {
      // The letter's index in kLetters is also the byte it marks: "l" matches index 2, so an 'M'
      // there (0x4D) becomes 0xCD. Bits are only added, and other characters are ignored.
      if (c == kLetters[bit] || c == kLetters[bit] + ('a' - 'A')) {
        const uint32_t byte = block.NVal8(bit).Get();
        block.NVal8(bit).Set(byte | 0x80);
        break;
      }
    }
  }
}

}  // namespace quelbrin
