#include "card/block_reader.h"

#include <algorithm>

#include "base/progress.h"

namespace {

constexpr uint64_t kSector = kCard_Sector_Size;

}  // namespace

Card_Block_Reader::Card_Block_Reader(const Flash_Card& card, uint64_t from, uint64_t to)
    : at_((from + kSector - 1) / kSector * kSector),
      to_(std::min(to, kArea_Span) / kSector * kSector) {
  if (at_ < to_) {
    file_ = card.Open_View(0, kArea_Span);
    buffer_.resize(size_t(std::min<uint64_t>(kScan_Block, to_ - at_)));
  }
}

bool Card_Block_Reader::Next(Card_Block* block) {
  if (at_ >= to_) return false;
  // After a failed read, sector by sector through what it asked for, so
  // that only the sectors that fail are lost.
  const size_t asked =
      at_ < careful_end_ ? kSector : size_t(std::min<uint64_t>(buffer_.size(), to_ - at_));
  size_t count = 0;
  const Io_Status read = file_->Read_At(at_, buffer_.data(), asked, &count);
  count -= count % kSector;
  if (count == 0) {
    if (read.Ok()) {
      to_ = at_;  // the card ends here
      return false;
    }
    if (asked > kSector) {
      careful_end_ = at_ + asked;
      return Next(block);
    }
    *block = Card_Block{uint32_t(at_), nullptr, 0, true};
    at_ += kSector;
    return true;
  }
  *block = Card_Block{uint32_t(at_), buffer_.data(), uint32_t(count), false};
  at_ += count;
  Progress_Advance(count);
  return true;
}
