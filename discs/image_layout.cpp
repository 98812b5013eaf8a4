/*
 * Keeps an image as a sorted run of pieces without gaps, starting from a single fill. Placing a
 * piece first cuts the run at both its ends, so that whole pieces can then be replaced; joining
 * neighbours waits until the list is read out.
 */
#include "discs/image_layout.h"

#include <algorithm>

namespace quelbrin {

Image_Layout::Image_Layout(uint64_t length, uint8_t fill) : length_(length) {
  if (length != 0) placed_.push_back({0, Data_Piece::Fill(fill, length)});
}

std::vector<Image_Layout::Placed>::iterator Image_Layout::After(uint64_t position) {
  return std::upper_bound(placed_.begin(), placed_.end(), position,
                          [](uint64_t at, const Placed& placed) { return at < placed.position; });
}

void Image_Layout::Split_At(uint64_t position) {
  if (position >= length_) return;
  // Some piece begins at 0 and position is below length_, so a predecessor exists.
  const auto covering = std::prev(After(position));
  if (covering->position == position) return;
  const uint64_t head = position - covering->position;
  // Taken before the head is shortened, while the piece still has its full length.
  Data_Piece tail = covering->piece.Without_First(head);
  covering->piece.length = head;
  placed_.insert(std::next(covering), {position, std::move(tail)});
}

void Image_Layout::Place(uint64_t position, Data_Piece piece) {
  if (position >= length_ || piece.length == 0) return;
  // Subtracting cannot overflow, where position + piece.length could.
  piece.length = std::min(piece.length, length_ - position);
  const uint64_t end = position + piece.length;
  Split_At(position);
  Split_At(end);
  // Both splits leave a piece beginning at `position`, and the ones it covers
  // run up to `end` or the image's end.
  const auto first = std::prev(After(position));
  const auto beyond = end < length_ ? std::prev(After(end)) : placed_.end();
  // Reuses the first covered entry, whose position is already right, and drops the others.
  first->piece = std::move(piece);
  placed_.erase(std::next(first), beyond);
}

std::vector<Data_Piece> Image_Layout::Pieces() const {
  std::vector<Data_Piece> joined;
  for (const auto& [position, piece] : placed_) {
    if (!joined.empty() && joined.back().Continued_By(piece)) {
      joined.back().length += piece.length;
    } else {
      joined.push_back(piece);
    }
  }
  return joined;
}

}  // namespace quelbrin
