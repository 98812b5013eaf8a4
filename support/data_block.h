// Typed little-endian field access over a caller's byte buffer.
//
// Every on-card and on-disc record (global header, catalogue entries, object
// headers, DFS catalogues, ADFS maps and directories) is read and written
// through a CData_Block. The block owns no memory and knows no length: it only
// turns "field at offset N" or "next field at the cursor" into an address, so
// callers must keep every field inside the memory they attached.
//
// A field is used in two steps: a selector (NVal16(6), String(16), Bytes(64,0),
// ...) picks the field and returns the accessor of that width; one access (Get,
// Set, Data, Fill, Copy_From) then reads or writes it. A busy guard makes sure
// each selection is used by exactly one access: selecting again before the
// access throws reference_busy, which signals a programming error and is never
// caught.
//
// Indexed selectors count from the movable base position (iterators move it
// from entry to entry); sequential selectors read at the cursor, which counts
// from the start of the buffer and advances by the size of each field.
#ifndef SUPPORT_DATA_BLOCK_H_
#define SUPPORT_DATA_BLOCK_H_

#include <cstdint>
#include <string>

namespace quelbrin {

class CData_Access {
 public:
  virtual const uint8_t* Read_Pointer(uint64_t count) = 0;
  virtual uint8_t* Write_Pointer(uint64_t count) = 0;

 protected:
  ~CData_Access() = default;
};

class CData_NVal8 : public CData_Access {
 public:
  uint32_t Get();
  CData_NVal8& Set(uint32_t value);

 protected:
  ~CData_NVal8() = default;
};

class CData_NVal16 : public CData_Access {
 public:
  uint32_t Get();
  CData_NVal16& Set(uint32_t value);

 protected:
  ~CData_NVal16() = default;
};

class CData_NVal24 : public CData_Access {
 public:
  uint32_t Get();
  CData_NVal24& Set(uint32_t value);

 protected:
  ~CData_NVal24() = default;
};

class CData_NVal32 : public CData_Access {
 public:
  uint32_t Get();
  CData_NVal32& Set(uint32_t value);

 protected:
  ~CData_NVal32() = default;
};

class CData_String : public CData_Access {
 public:
  // Exactly `length` bytes, zero bytes included; nothing is trimmed.
  std::string Get(uint32_t length);
  // Copies the text's bytes; writes no terminator and no padding.
  CData_String& Set(const std::string& text);

 protected:
  ~CData_String() = default;
};

class CData_Bytes : public CData_Access {
 public:
  const uint8_t* Data();
  void Fill(uint8_t byte);
  void Copy_From(const void* source);

 protected:
  ~CData_Bytes() = default;
  uint64_t length_ = 0;
};

class CData_Block : public CData_NVal8,
                    public CData_NVal16,
                    public CData_NVal24,
                    public CData_NVal32,
                    public CData_String,
                    public CData_Bytes {
 public:
  class reference_busy {};

  CData_Block() = default;
  CData_Block(uint8_t* buffer, int32_t base_position, int32_t cursor);
  CData_Block(const uint8_t* buffer, int32_t base_position, int32_t cursor);
  virtual ~CData_Block() = default;

  int32_t& Base_Position() { return base_position_; }
  int32_t& Cursor() { return cursor_; }

  CData_NVal8& NVal8();
  CData_NVal16& NVal16();
  CData_NVal24& NVal24();
  CData_NVal32& NVal32();
  CData_NVal8& NVal8(int32_t offset);
  CData_NVal16& NVal16(int32_t offset);
  CData_NVal24& NVal24(int32_t offset);
  CData_NVal32& NVal32(int32_t offset);
  CData_String& String();
  CData_String& String(int32_t offset);
  CData_Bytes& Bytes(uint64_t length);
  CData_Bytes& Bytes(uint64_t length, int32_t offset);

  const uint8_t* Read_Pointer(uint64_t count) override;
  uint8_t* Write_Pointer(uint64_t count) override;

 private:
  void Select_Indexed(int32_t offset);
  void Select_Sequential();
  int64_t Take_Position(uint64_t count);

  bool busy_ = false;
  int32_t index_ = 0;
  int32_t base_position_ = 0;
  int32_t cursor_ = 0;
  const uint8_t* read_data_ = nullptr;
  uint8_t* write_data_ = nullptr;
  bool sequential_ = false;
};

}  // namespace quelbrin

#endif  // SUPPORT_DATA_BLOCK_H_
