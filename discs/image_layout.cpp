/*
 * Keeps an image as a sorted list of stretches that cover it from its first byte to its last, and
 * lays new stretches over that cover. Place cuts the cover at both ends of the new stretch through
 * Split_At, overwrites the first entry between the cuts and erases the rest. Both look entries up
 * with After, a binary search by position. Stretches reads the cover out and joins neighbours
 * there, since placing leaves them apart.
 */
#include "discs/image_layout.h"

#include <algorithm>

namespace quelbrin {
namespace {

// The stretch without its first `count` bytes.
Image_Stretch Skip(Image_Stretch stretch, uint64_t count) {
  // `count` must not exceed the length, or the subtraction wraps. A fill has no start to move.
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
  // An empty image gets no entry; Split_At and Place then return before they look for a covering
  // one.
  if (length != 0) stretches_.push_back({0, Image_Stretch::Fill(fill, length)});
}

std::vector<Image_Layout::Placed>::iterator Image_Layout::After(uint64_t position) {
  return std::upper_bound(stretches_.begin(), stretches_.end(), position,
                          [](uint64_t at, const Placed& placed) { return at < placed.position; });
}

void Image_Layout::Split_At(uint64_t position) {
  if (position >= length_) return;
  // The first entry begins at 0, so After gives at least the second and stepping back is valid.
  const auto covering = std::prev(After(position));
  if (covering->position == position) return;
  const uint64_t head = position - covering->position;
  // Taken before the head is shortened, as Skip needs the full length. Ten source bytes from 100,
  // cut 4 bytes in, become 4 from 100 and 6 from 104.
  const Image_Stretch tail = Skip(covering->stretch, head);
  covering->stretch.length = head;
  stretches_.insert(std::next(covering), {position, tail});
}

void Image_Layout::Place(uint64_t position, Image_Stretch stretch) {
  if (position >= length_ || stretch.length == 0) return;
  // Compared with the room left instead of adding first, so a huge length cannot wrap.
  stretch.length = std::min(stretch.length, length_ - position);
  const uint64_t end = position + stretch.length;
  Split_At(position);
  Split_At(end);
  // Both splits leave a stretch beginning at `position`, and the ones it
  // covers run up to `end` or the image's end.
  const auto first = std::prev(After(position));
  // No entry begins at the image's end, so there the erase runs to the end of the list.
  const auto beyond = end < length_ ? std::prev(After(end)) : stretches_.end();
  first->stretch = stretch;
  stretches_.erase(std::next(first), beyond);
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
