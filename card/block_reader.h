// Reads a stretch of the card from start to end in large blocks, for work
// that looks at every sector of it (the rescue's scan for object headers).
//
// The card's open device is read through a view of the area
// (Flash_Card::Open_View), in order, kScan_Block bytes at a time, so the
// host's read-ahead keeps it streaming at the speed the device reads.
// Each block is whole 512-byte sectors from a sector boundary, and the reader
// reports the bytes it delivers to the progress line (base/progress.h).
//
// Where the card stops being there (the end of an image file, of a device,
// of the area) the reader ends after the last whole sector. A sector that
// cannot be read is handed over as a block of its own, marked unreadable
// and with no data, and reading goes on behind it; the sectors before it
// arrive first, in the blocks they belong to.
#ifndef CARD_BLOCK_READER_H_
#define CARD_BLOCK_READER_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "base/file_system.h"
#include "card/flash_card.h"

// Large enough that a read costs little beside the bytes it moves, small
// enough to stay in the processor's caches while it is looked at.
constexpr uint32_t kScan_Block = 0x40000;

struct Card_Block {
  uint32_t address = 0;  // card address of the first byte
  const uint8_t* data = nullptr;
  uint32_t length = 0;  // whole sectors; 0 for an unreadable sector
  bool unreadable = false;
};

class Card_Block_Reader {
 public:
  // `from` is rounded up and `to` down to sector boundaries.
  Card_Block_Reader(const Flash_Card& card, uint64_t from, uint64_t to);

  // The next block, or false when the stretch or the card has ended. The
  // block's data stays valid until the next call.
  bool Next(Card_Block* block);

 private:
  std::unique_ptr<File> file_;  // the area, from card address 0
  uint64_t at_;
  uint64_t to_;
  uint64_t careful_end_ = 0;
  std::vector<uint8_t> buffer_;
};

#endif  // CARD_BLOCK_READER_H_
