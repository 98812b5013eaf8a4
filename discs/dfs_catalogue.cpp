/*
 * Decodes and rewrites the bytes of a DFS catalogue in place. An entry has two halves of 8 bytes,
 * one in each sector and at the same offset: the name with its directory, and the addresses,
 * length and start. Whatever moves entries must therefore move both halves alike. Several fields
 * keep their high bits in a byte shared with others, so a setter for one field has to preserve its
 * neighbours' bits. Changing entries does not count the cycle number; that is a separate call.
 */
#include "discs/dfs_catalogue.h"

#include <algorithm>
#include <cstring>

namespace quelbrin {
namespace {

constexpr int32_t kTitle_Low = 0;
constexpr uint32_t kTitle_Low_Width = 8;
constexpr int32_t kTitle_High = 256;
constexpr uint32_t kTitle_High_Width = CDFS_Catalogue::kTitle_Width - kTitle_Low_Width;
// The name halves of the file entries: 7 characters and the directory.
constexpr int32_t kName_Start = 8;
constexpr int32_t kName_Entry_Size = 8;
constexpr uint32_t kName_Width = 7;
constexpr int32_t kCycle_Byte = 260;
constexpr int32_t kEntry_Count_Byte = 261;
constexpr int32_t kCount_High_Byte = 262;  // also holds the boot option
constexpr int32_t kCount_Low_Byte = 263;
constexpr uint32_t kLocked_Bit = 0x80;

}  // namespace

CDFS_Catalogue::iterator::iterator(CDFS_Catalogue& catalogue, int32_t index)
    : CFS_Table_Iterator(catalogue.Data() + kBlock_Start, index) {
  Move_To(index);
}

// The mixed byte holds the high bits of four fields: start in bits 0-1, load in 2-3, length in 4-5
// and exec in 6-7. Mixed bits of 2 and a low byte of 0x10 give sector 0x210, which is 528.
uint32_t CDFS_Catalogue::iterator::Start_Sector() {
  return ((NVal8(kMixed).Get() & 3) << 8) | NVal8(kStart_Low).Get();
}

uint32_t CDFS_Catalogue::iterator::Length() {
  return (((NVal8(kMixed).Get() >> 4) & 3) << 16) | NVal16(kLength).Get();
}

uint32_t CDFS_Catalogue::iterator::Load_Address() {
  return (((NVal8(kMixed).Get() >> 2) & 3) << 16) | NVal16(kLoad).Get();
}

uint32_t CDFS_Catalogue::iterator::Exec_Address() {
  return (((NVal8(kMixed).Get() >> 6) & 3) << 16) | NVal16(kExec).Get();
}

void CDFS_Catalogue::iterator::Set_Start_Sector(uint32_t sector) {
  uint32_t mixed = NVal8(kMixed).Get();
  // The mask 0xFC keeps the high bits of the load address, the length and the exec address.
  NVal8(kMixed).Set((mixed & 0xFC) | ((sector >> 8) & 3));
  NVal8(kStart_Low).Set(sector & 0xFF);
}

CDFS_Catalogue::CDFS_Catalogue(const uint8_t* bytes)
    : CFS_Part(kPart_DFS_Catalogue, kDFS_Catalogue_Bytes, bytes) {}

CDFS_Catalogue::CDFS_Catalogue(uint32_t sectors, const std::string& title, uint32_t boot_option)
    : CFS_Part(kPart_DFS_Catalogue, kDFS_Catalogue_Bytes) {
  CData_Block block(Data(), 0, 0);
  block.String(kTitle_Low).Set(title.substr(0, 8));
  // The title is split 8 and 4 between the two sectors; anything past 12 characters is dropped.
  if (title.size() > 8) block.String(kTitle_High).Set(title.substr(8, 4));
  block.NVal8(kEntry_Count_Byte).Set(0);
  // The sector count has 10 bits: 800 is 0x320, so 3 goes here, beside the boot option in bits
  // 4-5, and 0x20 into the low byte.
  block.NVal8(kCount_High_Byte).Set(((boot_option << 4) & 0x30) | ((sectors >> 8) & 3));
  block.NVal8(kCount_Low_Byte).Set(sectors & 0xFF);
}

int32_t CDFS_Catalogue::Entry_Count() {
  CData_Block block(Data(), 0, 0);
  // The byte holds eight times the number of entries, so 24 means 3 files.
  return static_cast<int32_t>(block.NVal8(kEntry_Count_Byte).Get() / 8);
}

uint32_t CDFS_Catalogue::Get_Sectors() {
  CData_Block block(Data(), 0, 0);
  return ((block.NVal8(kCount_High_Byte).Get() & 3) << 8) | block.NVal8(kCount_Low_Byte).Get();
}

std::string CDFS_Catalogue::Title() {
  return Read_Text_Field(Data() + kTitle_Low, kTitle_Low_Width) +
         Read_Text_Field(Data() + kTitle_High, kTitle_High_Width);
}

std::string CDFS_Catalogue::File_Name(int32_t index) {
  return Read_Text_Field(Data() + kName_Start + kName_Entry_Size * index, kName_Width);
}

char CDFS_Catalogue::File_Directory(int32_t index) {
  // Bit 7 is the lock and not part of the directory's character.
  return char(Data()[kName_Start + kName_Entry_Size * index + kName_Width] & 0x7F);
}

uint32_t CDFS_Catalogue::Boot_Option() {
  CData_Block block(Data(), 0, 0);
  return (block.NVal8(kCount_High_Byte).Get() >> 4) & 3;
}

uint32_t CDFS_Catalogue::Set_Sectors(uint32_t sectors) {
  uint32_t minimum = kDFS_Catalogue_Sectors;
  // The furthest end over all entries is taken, so their order does not matter. If the last file
  // ends at sector 300, a request for 0 gives 300; with no files, the catalogue's own sectors
  // remain.
  for (iterator entry = begin(); entry != end(); ++entry) {
    minimum = std::max(minimum, entry.End_Sector());
  }
  uint32_t result = std::max(sectors, minimum);
  // The cap of a new disc applies unless the files already reach further: a
  // resize must never leave a file hanging off the end of the disc.
  if (result > kDFS_Max_Sectors) result = std::max(kDFS_Max_Sectors, minimum);
  Write_Sectors(result);
  return result;
}

void CDFS_Catalogue::Write_Sectors(uint32_t sectors) {
  CData_Block block(Data(), 0, 0);
  uint32_t high = block.NVal8(kCount_High_Byte).Get();
  // The upper six bits stay, as they include the boot option.
  block.NVal8(kCount_High_Byte).Set((high & 0xFC) | ((sectors >> 8) & 3));
  block.NVal8(kCount_Low_Byte).Set(sectors & 0xFF);
}

DFS_Entry CDFS_Catalogue::Entry(int32_t index) {
  iterator info(*this, index);
  DFS_Entry entry;
  entry.name = File_Name(index);
  entry.directory = File_Directory(index);
  const uint8_t directory_byte = Data()[kName_Start + kName_Entry_Size * index + kName_Width];
  entry.lock = (directory_byte & kLocked_Bit) != 0 ? Lock_State::kLocked : Lock_State::kUnlocked;
  entry.load = info.Load_Address();
  entry.exec = info.Exec_Address();
  entry.length = info.Length();
  entry.start = info.Start_Sector();
  return entry;
}

// Writes all 16 bytes of the slot, so nothing of an earlier entry shows through. Names are padded
// with spaces and cut at 7 characters. Addresses and length keep 18 bits: a load address of
// 0x31900 is stored as 0x1900 with 3 in the mixed byte.
void CDFS_Catalogue::Set_Entry(int32_t index, const DFS_Entry& entry) {
  uint8_t* name = Data() + kName_Start + kName_Entry_Size * index;
  for (uint32_t i = 0; i < kName_Width; ++i) {
    name[i] = i < entry.name.size() ? static_cast<uint8_t>(entry.name[i]) : ' ';
  }
  name[kName_Width] = static_cast<uint8_t>((entry.directory & 0x7F) |
                                           (entry.lock == Lock_State::kLocked ? kLocked_Bit : 0));
  iterator info(*this, index);
  info.NVal16(iterator::kLoad).Set(entry.load & 0xFFFF);
  info.NVal16(iterator::kExec).Set(entry.exec & 0xFFFF);
  info.NVal16(iterator::kLength).Set(entry.length & 0xFFFF);
  info.NVal8(iterator::kMixed)
      .Set((((entry.exec >> 16) & 3) << 6) | (((entry.length >> 16) & 3) << 4) |
           (((entry.load >> 16) & 3) << 2) | ((entry.start >> 8) & 3));
  info.NVal8(iterator::kStart_Low).Set(entry.start & 0xFF);
}

// `index` may run from 0 to the present count, where nothing needs to move. The caller must see to
// it that there is room: 8 + 31 x 8 = 256, so a 32nd name would run into the second sector.
void CDFS_Catalogue::Insert_Entry(int32_t index, const DFS_Entry& entry) {
  // The entries behind move as they are, both halves, every byte kept.
  const int32_t count = Entry_Count();
  for (int32_t half : {kName_Start, iterator::kBlock_Start + kName_Start}) {
    uint8_t* slot = Data() + half + kName_Entry_Size * index;
    // The ranges overlap, which memmove allows and memcpy does not.
    std::memmove(slot + kName_Entry_Size, slot, size_t(count - index) * kName_Entry_Size);
  }
  Set_Entry(index, entry);
  CData_Block(Data(), 0, 0).NVal8(kEntry_Count_Byte).Set(static_cast<uint32_t>(count + 1) * 8);
}

// There must be an entry at `index`. Removing entry 1 of 4 moves entries 2 and 3 down, clears slot
// 3 in both halves and sets the count byte to 24.
void CDFS_Catalogue::Remove_Entry(int32_t index) {
  const int32_t count = Entry_Count();
  const int32_t last = count - 1;
  for (int32_t half : {kName_Start, iterator::kBlock_Start + kName_Start}) {
    uint8_t* slot = Data() + half + kName_Entry_Size * index;
    std::memmove(slot, slot + kName_Entry_Size, size_t(last - index) * kName_Entry_Size);
    std::fill_n(Data() + half + kName_Entry_Size * last, kName_Entry_Size, 0);
  }
  CData_Block(Data(), 0, 0).NVal8(kEntry_Count_Byte).Set(static_cast<uint32_t>(last) * 8);
}

void CDFS_Catalogue::Set_Title(const std::string& title) {
  for (uint32_t i = 0; i < kTitle_Low_Width + kTitle_High_Width; ++i) {
    const uint8_t byte = i < title.size() ? static_cast<uint8_t>(title[i]) : 0;
    // Character 8 goes to the start of the second sector. Unlike a file name, a short title is
    // filled up with zeros, which also wipes the rest of a longer old one.
    Data()[i < kTitle_Low_Width ? kTitle_Low + i : kTitle_High + i - kTitle_Low_Width] = byte;
  }
}

void CDFS_Catalogue::Set_Boot_Option(uint32_t option) {
  CData_Block block(Data(), 0, 0);
  const uint32_t high = block.NVal8(kCount_High_Byte).Get();
  // 0xCF clears bits 4-5 only, so the high bits of the sector count stay.
  block.NVal8(kCount_High_Byte).Set((high & 0xCF) | ((option & 3) << 4));
}

void CDFS_Catalogue::Count_Cycle() {
  CData_Block block(Data(), 0, 0);
  // The number is kept in binary coded decimal: 0x19 is followed by 0x20, not 0x1A.
  const uint32_t next = Next_BCD(block.NVal8(kCycle_Byte).Get());
  block.NVal8(kCycle_Byte).Set(next);
}

}  // namespace quelbrin
