/*
 * Builds, reads and compares the sector that carries a copy of an object's catalogue record. The
 * functions work on the caller's block and keep no state between calls. Object_Header_Record tests
 * the signature before decoding, and Decode_Object_Header adds the address checks on top. Encoding
 * zeroes the tag, so a tag has to be set afterwards.
 */
#include "card/object_header.h"

#include <cstring>

#include "card/catalogue_rules.h"
#include "support/data_block.h"
#include "support/hex_text.h"

using quelbrin::CData_Block;

namespace {

constexpr int32_t kSignature_Offset = 0;
constexpr int32_t kTag_Offset = 8;
constexpr int32_t kEntry_Offset = 16;

}  // namespace

void Encode_Object_Header(const Catalogue_Entry& entry, uint8_t* block) {
  CData_Block header(block, 0, 0);
  header.Bytes(kObject_Header_Size, 0).Fill(0);
  header.String(kSignature_Offset).Set(kObject_Header_Signature);
  entry.Encode(block + kEntry_Offset);
}

uint32_t Object_Header_Tag(const uint8_t* block) {
  return CData_Block(block, 0, 0).NVal32(kTag_Offset).Get();
}

void Set_Object_Header_Tag(uint8_t* block, uint32_t tag) {
  CData_Block(block, 0, 0).NVal32(kTag_Offset).Set(tag);
}

// Writes neither signature nor tag, so a block without the signature is still rejected by
// Object_Header_Record afterwards.
void Set_Object_Header_Record(uint8_t* block, const Catalogue_Entry& entry) {
  entry.Encode(block + kEntry_Offset);
}

std::vector<std::string> Object_Record_Differences(const Catalogue_Entry& header,
                                                   const Catalogue_Entry& record) {
  std::vector<std::string> found;
  const auto compare = [&](const char* field, uint64_t in_header, uint64_t in_record, int digits) {
    if (in_header == in_record) return;
    found.push_back(std::string(field) + " " + quelbrin::Hex_Text(in_header, digits) +
                    " (the catalogue " + quelbrin::Hex_Text(in_record, digits) + ")");
  };
  compare("type", header.Get_Object_Type(), record.Get_Object_Type(), 2);
  compare("subtype", header.Get_Subtype(), record.Get_Subtype(), 2);
  compare("card address", header.Get_Card_Address(), record.Get_Card_Address(), 8);
  compare("size", header.Get_Size(), record.Get_Size(), 8);
  // When only one of the two records is a file, these three fields are left out of the comparison.
  if (header.Is_File() && record.Is_File()) {
    compare("load address", header.Get_Load_Address(), record.Get_Load_Address(), 4);
    compare("exec address", header.Get_Exec_Address(), record.Get_Exec_Address(), 4);
    compare("length", header.Get_Length(), record.Get_Length(), 6);
  }
  return found;
}

std::optional<Catalogue_Entry> Object_Header_Record(const uint8_t* block) {
  // sizeof counts the terminating zero, so 9 - 1 = 8 bytes are compared.
  if (std::memcmp(block + kSignature_Offset, kObject_Header_Signature,
                  sizeof kObject_Header_Signature - 1) != 0) {
    return std::nullopt;
  }
  return Decode_Entry(block + kEntry_Offset);
}

std::optional<Catalogue_Entry> Decode_Object_Header(const uint8_t* block, uint32_t header_address) {
  std::optional<Catalogue_Entry> entry = Object_Header_Record(block);
  if (!entry) return std::nullopt;
  const uint64_t address = entry->Get_Card_Address();
  // The sum is taken in 64 bits: a header at 0x2000 needs card address 0x2200, while one at
  // 0xFFFFFE00 gives 0x100000000, which matches no 32-bit address instead of wrapping to 0.
  if (address != uint64_t{header_address} + kObject_Header_Size ||
      Object_Room(entry->Get_Size()) + header_address > kArea_Span) {
    return std::nullopt;
  }
  return entry;
}
