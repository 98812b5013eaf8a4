// The global header: the first sector of every area of the card.
//
// It marks the area as formatted and holds the two numbers that the rest of
// the area hangs on: how many catalogue entries follow it, and the free
// pointer, the card address of the lowest byte in use by objects (on a card
// without objects, the top of the object area as it was formatted).
//
//   Offset  Width   Field
//   0       8       signature "DunraCat", no terminator
//   8       8       zero
//   16      u32     entry count: 64-byte catalogue entries at card address 512
//   20      u32     free pointer
//   24      488     zero; while a transaction runs, possibly its note
//                   (card/header_note.h), which the next flush removes
//
// Flash_Card_Header reads the sector once, refuses a wrong signature (but for
// the rescue, which rebuilds a card whose header is lost), and
// writes the sector back (directly, never through the write buffer, and
// synced at once: the header is what commits a run) only when a value changed
// or the card holds a marker in its place. A flush that changes a value keeps
// only the three fields; every other byte of the sector becomes zero. A
// sector whose values end as they were read gets back exactly the bytes it
// was read with, and a marker keeps them around its two values, so that a
// run that changes neither value leaves the whole sector as it found it.
// Encode_Global_Header is the one encoder of the sector, shared with the card
// formatter.
//
// A transaction in progress (card/card_transaction.h, which writes every
// marker) marks the card by a header of no entries: Write_Marker and
// Write_Noted put one there, and the next flush replaces it. Either may carry a note in the spare
// bytes from offset 24 on; a sector read with a note is rewritten without it at the next flush.
#ifndef CARD_CARD_HEADER_H_
#define CARD_CARD_HEADER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/stage.h"
#include "card/flash_card.h"
#include "card/header_note.h"

constexpr uint32_t kGlobal_Header_Address = 0;
constexpr uint32_t kGlobal_Header_Size = 512;
constexpr char kGlobal_Header_Signature[] = "DunraCat";  // 8 bytes on the card
constexpr uint32_t kGlobal_Signature_Length = 8;

// Fills the 512-byte sector with zero and puts the fields in. The signature's
// first 8 bytes are stored (shorter ones are zero-padded).
void Encode_Global_Header(const std::string& signature, uint32_t entry_count, uint32_t free_pointer,
                          uint8_t* sector);

// Whether the sector starts with exactly the 8 bytes "DunraCat".
bool Has_Global_Header_Signature(const uint8_t* sector);

// The two values of a header sector.
struct Header_Fields {
  uint32_t entry_count = 0;
  uint32_t free_pointer = 0;
};

// What a header whose sector cannot be read or lacks the signature is.
enum class Lost_Header {
  kRefused,   // the fatal error "Flash card global header has wrong signature"
  kAccepted,  // a lost header: read as one of no entries and a free pointer of 0,
              // with the signature, so that whatever is written gets one
};

class Flash_Card_Header {
 public:
  // Reads the header.
  explicit Flash_Card_Header(Flash_Card& card, uint32_t address = kGlobal_Header_Address,
                             uint32_t size = kGlobal_Header_Size,
                             Lost_Header lost = Lost_Header::kRefused);

  uint32_t Get_Entry_Count() const { return entry_count_; }
  uint32_t Get_Free_Pointer() const { return free_pointer_; }
  bool Is_Changed() const { return changed_; }
  // With Lost_Header::kAccepted: whether the sector was lost, and why.
  bool Is_Lost() const { return lost_ != Lost::kNo; }
  bool Is_Unreadable() const { return lost_ == Lost::kUnreadable; }
  // The sector as it was read.
  const std::vector<uint8_t>& Get_Read_Sector() const { return read_sector_; }
  // The values of the sector on the card, as read or last written (a
  // marker's among them).
  Header_Fields Get_On_Card() const { return on_card_; }

  // Each marks the header changed only if the value differs.
  void Set_Entry_Count(uint32_t count);
  void Set_Free_Pointer(uint32_t pointer);

  // Writes the header framed by `frame` as a stage of the run, then syncs.
  void Flush(const Stage_Frame& frame);
  // Flushes when a value changed; writes without a stage when only a marker
  // must be replaced.
  void Flush_If_Changed(const Stage_Frame& frame);
  // Writes a header of no entries with `free_pointer` over the sector as
  // read, then syncs; the values stay as they are. `note`, when given, goes
  // to the spare bytes from kHeader_Note_Offset.
  void Write_Marker(uint32_t free_pointer, const std::vector<uint8_t>* note = nullptr);
  // Writes a header of no entries with `free_pointer` and `note` in the
  // spare bytes, encoded afresh where the values differ from those read,
  // then syncs; the next flush replaces the sector.
  void Write_Noted(uint32_t free_pointer, const std::vector<uint8_t>& note);

 private:
  // Writes the values without a stage, then syncs.
  void Flush_Quietly();
  // What a written sector starts from.
  enum class Base {
    kRead_Or_Encoded,  // as read where the values are those read, else encoded
    kRead,             // as read (a note it had cleared), the values put in
  };
  // Writes the sector from `base`, then `note`, if any, then syncs.
  void Write(uint32_t entry_count, uint32_t free_pointer, Base base = Base::kRead_Or_Encoded,
             const std::vector<uint8_t>* note = nullptr);
  enum class Lost { kNo, kUnsigned, kUnreadable };

  Flash_Card& card_;
  Lost lost_ = Lost::kNo;
  // The sector as it was read, and its values then.
  std::vector<uint8_t> read_sector_;
  uint32_t read_entry_count_ = 0;
  uint32_t read_free_pointer_ = 0;
  bool read_noted_ = false;
  bool changed_ = false;
  bool marked_ = false;
  std::string signature_;
  uint32_t entry_count_ = 0;
  uint32_t free_pointer_ = 0;
  Header_Fields on_card_;
  uint32_t address_;
  uint32_t size_;
};

#endif  // CARD_CARD_HEADER_H_
