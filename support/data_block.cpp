/*
 * Turns a selected field into an address and moves its bytes in or out, lowest byte first. A
 * selector on CData_Block stores where the field lies and sets busy_; the accessor it returns then
 * calls Read_Pointer or Write_Pointer, which CData_Block overrides for its accessor bases. Both go
 * through Take_Position, which clears busy_ and, for sequential fields, moves the cursor. The
 * accessors of a block thus share one pending selection.
 */
#include "support/data_block.h"

#include <cstring>

namespace quelbrin {

uint32_t CData_NVal8::Get() {
  return Read_Pointer(1)[0];
}

CData_NVal8& CData_NVal8::Set(uint32_t value) {
  Write_Pointer(1)[0] = static_cast<uint8_t>(value);
  return *this;
}

uint32_t CData_NVal16::Get() {
  // Fetched once and kept: the call uses up the selection, and in sequential use a second call
  // would address the next field.
  const uint8_t* p = Read_Pointer(2);
  return p[0] | (uint32_t{p[1]} << 8);
}

CData_NVal16& CData_NVal16::Set(uint32_t value) {
  uint8_t* p = Write_Pointer(2);
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  return *this;
}

uint32_t CData_NVal24::Get() {
  const uint8_t* p = Read_Pointer(3);
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

CData_NVal24& CData_NVal24::Set(uint32_t value) {
  uint8_t* p = Write_Pointer(3);
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  return *this;
}

uint32_t CData_NVal32::Get() {
  const uint8_t* p = Read_Pointer(4);
  // Each byte is widened before the shift, so a top byte of 0x80 or more never lands in the sign
  // bit of an int.
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

CData_NVal32& CData_NVal32::Set(uint32_t value) {
  uint8_t* p = Write_Pointer(4);
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
  return *this;
}

std::string CData_String::Get(uint32_t length) {
  const uint8_t* p = Read_Pointer(length);
  return std::string(reinterpret_cast<const char*>(p), length);
}

CData_String& CData_String::Set(const std::string& text) {
  uint8_t* p = Write_Pointer(text.size());
  // memcpy must not be given a null pointer even for zero bytes, and an empty text can meet a
  // block without a buffer.
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  return *this;
}

const uint8_t* CData_Bytes::Data() {
  return Read_Pointer(length_);
}

void CData_Bytes::Fill(uint8_t byte) {
  uint64_t length = length_;
  uint8_t* p = Write_Pointer(length);
  if (length != 0) std::memset(p, byte, length);
}

void CData_Bytes::Copy_From(const void* source) {
  uint64_t length = length_;
  uint8_t* p = Write_Pointer(length);
  if (length != 0) std::memcpy(p, source, length);
}

CData_Block::CData_Block(uint8_t* buffer, int32_t base_position, int32_t cursor)
    : base_position_(base_position), cursor_(cursor), read_data_(buffer), write_data_(buffer) {}

// write_data_ stays null here, so fields of such a block may only be read.
CData_Block::CData_Block(const uint8_t* buffer, int32_t base_position, int32_t cursor)
    : base_position_(base_position), cursor_(cursor), read_data_(buffer) {}

// busy_ stays set until Take_Position runs, so a selector whose accessor goes unused makes the
// next selector throw.
void CData_Block::Select_Indexed(int32_t offset) {
  index_ = offset;
  sequential_ = false;
  if (busy_) throw reference_busy();
  busy_ = true;
}

void CData_Block::Select_Sequential() {
  sequential_ = true;
  if (busy_) throw reference_busy();
  busy_ = true;
}

CData_NVal8& CData_Block::NVal8() {
  Select_Sequential();
  return *this;
}
CData_NVal16& CData_Block::NVal16() {
  Select_Sequential();
  return *this;
}
CData_NVal24& CData_Block::NVal24() {
  Select_Sequential();
  return *this;
}
CData_NVal32& CData_Block::NVal32() {
  Select_Sequential();
  return *this;
}
CData_NVal8& CData_Block::NVal8(int32_t offset) {
  Select_Indexed(offset);
  return *this;
}
CData_NVal16& CData_Block::NVal16(int32_t offset) {
  Select_Indexed(offset);
  return *this;
}
CData_NVal24& CData_Block::NVal24(int32_t offset) {
  Select_Indexed(offset);
  return *this;
}
CData_NVal32& CData_Block::NVal32(int32_t offset) {
  Select_Indexed(offset);
  return *this;
}
CData_String& CData_Block::String() {
  Select_Sequential();
  return *this;
}
CData_String& CData_Block::String(int32_t offset) {
  Select_Indexed(offset);
  return *this;
}
CData_Bytes& CData_Block::Bytes(uint64_t length) {
  // Kept in the block because Data, Fill and Copy_From take no length of their own.
  length_ = length;
  Select_Sequential();
  return *this;
}
CData_Bytes& CData_Block::Bytes(uint64_t length, int32_t offset) {
  length_ = length;
  Select_Indexed(offset);
  return *this;
}

// Positions are computed in 64 bits so that no offset arithmetic can overflow;
// keeping the result inside the attached buffer is the caller's contract.
int64_t CData_Block::Take_Position(uint64_t count) {
  int64_t position;
  if (sequential_) {
    position = cursor_;
    // With the cursor at 10, a 16-bit field is addressed at 10 and the next one at 12.
    cursor_ = static_cast<int32_t>(cursor_ + static_cast<int64_t>(count));
  } else {
    // Base 256 with index 6 gives 262; the cursor stays where it was.
    position = int64_t{base_position_} + index_;
  }
  busy_ = false;
  return position;
}

const uint8_t* CData_Block::Read_Pointer(uint64_t count) {
  return read_data_ + Take_Position(count);
}

uint8_t* CData_Block::Write_Pointer(uint64_t count) {
  return write_data_ + Take_Position(count);
}

}  // namespace quelbrin
