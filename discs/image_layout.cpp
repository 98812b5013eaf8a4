#include "discs/image_layout.h"

#include <algorithm>

namespace quelbrin {
namespace {

// The stretch without its first `count` bytes.
Image_Stretch Skip(Image_Stretch stretch, uint64_t count) {
  stretch.length -= count;
  if (stretch.kind == kStretch_Source) stretch.source_position += count;
  if (stretch.kind == kStretch_Block) stretch.block += count;
  return stretch;
}

// Whether `next` holds the bytes that follow those of `stretch`.
bool Continues(const Image_Stretch& stretch, const Image_Stretch& next) {
  if (stretch.kind != next.kind) return false;
  switch (stretch.kind) {
    case kStretch_Source:
      return stretch.source_position + stretch.length == next.source_position;
    case kStretch_Block:
      return stretch.block + stretch.length == next.block;
    default:
      return stretch.fill == next.fill;
  }
}

}  // namespace

Image_Stretch Image_Stretch::Source(uint64_t position, uint64_t length) {
  Image_Stretch stretch;
  stretch.kind = kStretch_Source;
  stretch.length = length;
  stretch.source_position = position;
  return stretch;
}

Image_Stretch Image_Stretch::Block(const uint8_t* block, uint64_t length) {
  Image_Stretch stretch;
  stretch.kind = kStretch_Block;
  stretch.length = length;
  stretch.block = block;
  return stretch;
}

Image_Stretch Image_Stretch::Fill(uint8_t byte, uint64_t length) {
  Image_Stretch stretch;
  stretch.kind = kStretch_Fill;
  stretch.length = length;
  stretch.fill = byte;
  return stretch;
}

Image_Layout::Image_Layout(uint64_t length, uint8_t fill) : length_(length) {
  if (length != 0) stretches_.emplace(0, Image_Stretch::Fill(fill, length));
}

void Image_Layout::Split_At(uint64_t position) {
  if (position >= length_) return;
  auto covering = std::prev(stretches_.upper_bound(position));
  const uint64_t start = covering->first;
  if (start == position) return;
  const uint64_t head = position - start;
  const Image_Stretch tail = Skip(covering->second, head);
  covering->second.length = head;
  stretches_.emplace_hint(std::next(covering), position, tail);
}

void Image_Layout::Place(uint64_t position, Image_Stretch stretch) {
  if (position >= length_ || stretch.length == 0) return;
  stretch.length = std::min(stretch.length, length_ - position);
  const uint64_t end = position + stretch.length;
  Split_At(position);
  Split_At(end);
  auto first = stretches_.find(position);
  stretches_.erase(first, stretches_.lower_bound(end));
  stretches_.emplace(position, stretch);
}

std::vector<Image_Stretch> Image_Layout::Stretches() const {
  std::vector<Image_Stretch> joined;
  for (const auto& [position, stretch] : stretches_) {
    if (!joined.empty() && Continues(joined.back(), stretch)) {
      joined.back().length += stretch.length;
    } else {
      joined.push_back(stretch);
    }
  }
  return joined;
}

}  // namespace quelbrin
