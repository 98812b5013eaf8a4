// Catalogue entries: the 64-byte records that describe every object on the
// card, and the in-memory value that the catalogue and the commands use.
//
//   Offset  Width   Field
//   0       u8      object type (Object_Type; 6 to 255 unknown)
//   1       u8      subtype: FS number, UE number, medium kind; 0 for tool, file
//   2       u8      flags: bit 0 = deleted; other bits carried through as read
//   3       u8      zero
//   4       u32     card address of the object's data (object header just below)
//   8       u32     size in bytes; the object occupies it rounded up to 512
//   12      4       zero
//   16      48      name, zero-padded; a 48-character name has no terminator
//
// A file (type 5) keeps its information at the end of the record, so its name
// has at most 37 characters and byte 53 stays zero:
//
//   54      u16     load address
//   56      u8      zero
//   57      u16     exec address
//   59      u8      zero
//   60      u24     length in use (the rest of the room, the size, is idle)
//   63      u8      zero
//
// The same record is copied into the object header in front of each object.
// Decode and Encode keep every field they know, so an entry that is loaded and
// flushed again is unchanged apart from the always-zero bytes and name bytes
// after the first zero; an entry of an unknown type keeps the common fields.
#ifndef CARD_CATALOGUE_ENTRY_H_
#define CARD_CATALOGUE_ENTRY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t kEntry_Record_Size = 64;
constexpr uint32_t kEntry_Name_Length = 48;
constexpr uint32_t kFile_Name_Length = 37;
constexpr uint8_t kEntry_Flag_Deleted = 0x01;

enum Object_Type : uint8_t {
  kType_None = 0,
  kType_FS = 1,
  kType_Tool = 2,
  kType_Medium = 3,
  kType_UE = 4,
  kType_File = 5
};

// The subtype of a medium. kMedium_Any occurs only in search templates.
enum Medium_Kind : uint8_t {
  kMedium_Any = 0,
  kMedium_DFS_Disc = 1,
  kMedium_ADFS_Disc = 2,
  kMedium_Tape = 3,
  kMedium_TELFS_Disc = 4
};

// What the commands and descriptions switch on. Note that TELFS DISC is 5 and
// TAPE 6, while the keyword list has TAPE before TELFS DISC.
enum class Object_Kind : int32_t {
  kFS = 0,
  kTool = 1,
  kMedium = 2,
  kDFS_Disc = 3,
  kADFS_Disc = 4,
  kTELFS_Disc = 5,
  kTape = 6,
  kUE = 7,
  kFile = 8
};

struct Object_Type_Keyword {
  const char* keyword;
  Object_Kind kind;
  uint8_t object_type;
  uint8_t subtype;  // the medium kind for media, else 0
};

// In the order in which the keywords are listed and matched: FS, TOOL,
// MEDIUM, DFS DISC, ADFS DISC, TAPE, TELFS DISC, UE, FILE.
extern const std::vector<Object_Type_Keyword> kObject_Type_Keywords;
// The keyword entry of the kind.
const Object_Type_Keyword& Keyword_Of(Object_Kind kind);

// FS and UE objects are known by their number, which is their subtype; every
// other object by its name.
bool Is_Known_By_Number(uint8_t object_type);

// Names are compared with the letters A-Z taken as a-z and nothing else
// folded, in catalogue order and in every lookup.
inline uint8_t Fold_Name_Byte(char c) {
  const uint8_t byte = uint8_t(c);
  return byte >= 'A' && byte <= 'Z' ? uint8_t(byte + ('a' - 'A')) : byte;
}

// One object's record, as a value: entries are copied and compared like the
// records they stand for. What an entry does follows its type byte alone; a
// file (type 5) also carries the file information of the record's tail.
class Catalogue_Entry {
 public:
  // Flags and card address start at 0; a file's information at 0 too.
  Catalogue_Entry(uint8_t object_type, uint8_t subtype, const std::string& name, uint32_t size);
  // A file: the room is the entry's size; the length is kept to 24 bits.
  static Catalogue_Entry File(const std::string& name, uint32_t room, uint16_t load, uint16_t exec,
                              uint32_t length);

  // Both take a 64-byte record. Decode replaces every field; the record's
  // type byte decides whether the file information is read.
  void Decode(const uint8_t* record);
  void Encode(uint8_t* record) const;
  // The bytes of the object that are in use: the size, or a file's length.
  uint32_t Get_Data_Length() const;
  // The template with every placeholder the entry knows replaced by the
  // entry's value; see describe.h.
  std::string Describe(const std::string& template_text) const;

  uint8_t Get_Object_Type() const { return object_type_; }
  uint8_t Get_Subtype() const { return subtype_; }
  uint8_t Get_Flags() const { return flags_; }
  const std::string& Get_Name() const { return name_; }
  uint32_t Get_Size() const { return size_; }
  // The kind the commands and listings name the entry by: its object type,
  // and for a medium its subtype too (a medium of subtype 0 is MEDIUM, as a
  // search template for any medium is). None for type 0, types 6 to 255 and
  // media of unknown kind.
  std::optional<Object_Kind> Get_Kind() const;
  bool Is_File() const { return object_type_ == kType_File; }
  // Deleted (flags bit 0) or of type 0.
  bool Is_Vacant() const;
  bool Is_Deleted() const { return (flags_ & kEntry_Flag_Deleted) != 0; }
  uint32_t Get_Card_Address() const { return card_address_; }
  void Set_Card_Address(uint32_t address) { card_address_ = address; }
  // The size rounded up to a multiple of 512, in unsigned 32-bit arithmetic:
  // a size above 0xFFFFFE00 wraps to 0, as it does on the card's computer.
  uint32_t Get_Allocated_Size() const;
  void Mark_Deleted() { flags_ |= kEntry_Flag_Deleted; }
  // The whole flags byte, as a record of the same object holds it.
  void Set_Flags(uint8_t flags) { flags_ = flags; }
  void Set_Name(const std::string& name) { name_ = name; }

  // A file's information; 0 for every other type.
  uint16_t Get_Load_Address() const { return load_address_; }
  uint16_t Get_Exec_Address() const { return exec_address_; }
  uint32_t Get_Length() const { return length_; }

  // Every field alike. Entries decoded from records are equal exactly when
  // the records are, but for the bytes a record always holds zero.
  bool operator==(const Catalogue_Entry&) const = default;

 private:
  uint8_t object_type_;
  uint8_t subtype_;
  uint8_t flags_ = 0;
  uint32_t card_address_ = 0;
  std::string name_;
  uint32_t size_;
  uint16_t load_address_ = 0;
  uint16_t exec_address_ = 0;
  uint32_t length_ = 0;
};

// The entry decoded from the 64-byte record.
Catalogue_Entry Decode_Entry(const uint8_t* record);

// A new entry (or search template) of the kind: the object type and subtype
// follow from the kind, except that `number` is the subtype of FS and UE (a
// template of any medium has subtype kMedium_Any).
// A file gets `size` as its room and load, exec and length 0.
Catalogue_Entry New_Entry(Object_Kind kind, uint8_t number, const std::string& name, uint32_t size);

#endif  // CARD_CATALOGUE_ENTRY_H_
