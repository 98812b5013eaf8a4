#include "card/catalogue_entry.h"

#include "card/flash_card.h"
#include "support/data_block.h"

using quelbrin::CData_Block;

namespace {

constexpr int32_t kType_Offset = 0;
constexpr int32_t kSubtype_Offset = 1;
constexpr int32_t kFlags_Offset = 2;
constexpr int32_t kAddress_Offset = 4;
constexpr int32_t kSize_Offset = 8;
constexpr int32_t kName_Offset = 16;
// These three lie inside the 48-byte name field, which runs from byte 16 to byte 63; only file
// entries use them.
constexpr int32_t kLoad_Offset = 54;
constexpr int32_t kExec_Offset = 57;
constexpr int32_t kLength_Offset = 60;
constexpr uint32_t kMaximum_File_Length = 0xFFFFFF;

}  // namespace

// Both lookups below scan this table from the top and take the first match. Each Object_Kind has
// one row, and the type codes of the rows differ, so a kind or code leads to a single row.
const std::vector<Object_Type_Keyword> kObject_Type_Keywords = {
    {"FS", Object_Kind::kFS, kType_FS, 0},
    {"TOOL", Object_Kind::kTool, kType_Tool, 0},
    {"MEDIUM", Object_Kind::kMedium, kType_Medium, kMedium_Any},
    {"DFS DISC", Object_Kind::kDFS_Disc, kType_Medium, kMedium_DFS_Disc},
    {"ADFS DISC", Object_Kind::kADFS_Disc, kType_Medium, kMedium_ADFS_Disc},
    {"TAPE", Object_Kind::kTape, kType_Medium, kMedium_Tape},
    {"TELFS DISC", Object_Kind::kTELFS_Disc, kType_Medium, kMedium_TELFS_Disc},
    {"UE", Object_Kind::kUE, kType_UE, 0},
    {"FILE", Object_Kind::kFile, kType_File, 0},
};

namespace {}  // namespace

const Object_Type_Keyword& Keyword_Of(Object_Kind kind) {
  for (const Object_Type_Keyword& keyword : kObject_Type_Keywords) {
    if (keyword.kind == kind) return keyword;
  }
  // Every kind has its keyword: the table lists them all.
  return kObject_Type_Keywords.front();
}

bool Is_Known_By_Number(uint8_t object_type) {
  return object_type == kType_FS || object_type == kType_UE;
}

Catalogue_Entry::Catalogue_Entry(uint8_t object_type, uint8_t subtype, const std::string& name,
                                 uint32_t size)
    : object_type_(object_type), subtype_(subtype), name_(name), size_(size) {}

Catalogue_Entry Catalogue_Entry::File(const std::string& name, uint32_t room, uint16_t load,
                                      uint16_t exec, uint32_t length) {
  Catalogue_Entry file(kType_File, 0, name, room);
  file.load_address_ = load;
  file.exec_address_ = exec;
  file.length_ = length & kMaximum_File_Length;
  return file;
}

void Catalogue_Entry::Decode(const uint8_t* record) {
  CData_Block block(record, 0, 0);
  object_type_ = uint8_t(block.NVal8(kType_Offset).Get());
  subtype_ = uint8_t(block.NVal8(kSubtype_Offset).Get());
  flags_ = uint8_t(block.NVal8(kFlags_Offset).Get());
  card_address_ = block.NVal32(kAddress_Offset).Get();
  size_ = block.NVal32(kSize_Offset).Get();
  std::string name = block.String(kName_Offset).Get(kEntry_Name_Length);
  name_ = name.substr(0, name.find('\0'));
  load_address_ = 0;
  exec_address_ = 0;
  length_ = 0;
  if (!Is_File()) return;
  // Byte 53 ends every file name; a damaged record without that zero must not
  // make the load and exec address part of the name.
  if (name_.size() > kFile_Name_Length) name_.resize(kFile_Name_Length);
  load_address_ = uint16_t(block.NVal16(kLoad_Offset).Get());
  exec_address_ = uint16_t(block.NVal16(kExec_Offset).Get());
  length_ = block.NVal24(kLength_Offset).Get();
}

void Catalogue_Entry::Encode(uint8_t* record) const {
  CData_Block block(record, 0, 0);
  block.Bytes(kEntry_Record_Size, 0).Fill(0);
  block.NVal8(kType_Offset).Set(object_type_);
  block.NVal8(kSubtype_Offset).Set(subtype_);
  block.NVal8(kFlags_Offset).Set(flags_);
  block.NVal32(kAddress_Offset).Set(card_address_);
  block.NVal32(kSize_Offset).Set(size_);
  // Never beyond the record, whatever a caller stored as the name.
  block.String(kName_Offset).Set(name_.substr(0, kEntry_Name_Length));
  if (!Is_File()) return;
  // The file information overlays the end of the name field: a longer name
  // is cut to the 37 characters a file may have, keeping byte 53 zero.
  block.Bytes(kEntry_Name_Length - kFile_Name_Length, kName_Offset + kFile_Name_Length).Fill(0);
  block.NVal16(kLoad_Offset).Set(load_address_);
  block.NVal16(kExec_Offset).Set(exec_address_);
  block.NVal24(kLength_Offset).Set(length_);
}

uint32_t Catalogue_Entry::Get_Data_Length() const {
  return Is_File() ? length_ : size_;
}

std::optional<Object_Kind> Catalogue_Entry::Get_Kind() const {
  for (const Object_Type_Keyword& keyword : kObject_Type_Keywords) {
    if (keyword.object_type == object_type_ &&
        (object_type_ != kType_Medium || keyword.subtype == subtype_)) {
      return keyword.kind;
    }
  }
  return std::nullopt;
}

bool Catalogue_Entry::Is_Vacant() const {
  return object_type_ == kType_None || Is_Deleted();
}

uint32_t Catalogue_Entry::Get_Allocated_Size() const {
  constexpr uint32_t kLow_Bits = kCard_Sector_Size - 1;
  return (size_ + kLow_Bits) & ~kLow_Bits;
}

Catalogue_Entry Decode_Entry(const uint8_t* record) {
  Catalogue_Entry entry(kType_None, 0, "", 0);
  entry.Decode(record);
  return entry;
}

Catalogue_Entry New_Entry(Object_Kind kind, uint8_t number, const std::string& name,
                          uint32_t size) {
  if (kind == Object_Kind::kFile) return Catalogue_Entry::File(name, size, 0, 0, 0);
  const Object_Type_Keyword& keyword = Keyword_Of(kind);
  const uint8_t subtype = Is_Known_By_Number(keyword.object_type) ? number : keyword.subtype;
  return Catalogue_Entry(keyword.object_type, subtype, name, size);
}
