/*
 * Serves a drive's byte ranges from memory or from a host file, counted from the drive's offset.
 * Read checks the range first and touches the bytes last. It never charges the budget: the caller
 * claims that itself through Take_Budget.
 */
#include "discs/image_source.h"

namespace quelbrin {

Image_Source::Image_Source(const uint8_t* memory, uint64_t length, uint32_t offset,
                           File_Contents contents)
    : memory_(memory), length_(length), offset_(offset), contents_(contents) {}

Image_Source::Image_Source(File* file, uint64_t length, uint32_t offset, File_Contents contents)
    : file_(file), length_(length), offset_(offset), contents_(contents) {}

bool Image_Source::Covers(uint64_t position, uint64_t size) const {
  // Positions are below 2^40 and sizes below 2^32: the sum cannot wrap.
  return position + size + offset_ <= length_;
}

bool Image_Source::Read(uint64_t position, uint64_t size, Read_Kind kind, const uint8_t** bytes) {
  *bytes = nullptr;
  if (!Covers(position, size)) return false;
  // Comes after the range check, so left-out contents that lie outside the source still fail.
  if (contents_ == File_Contents::kLeft_Out && kind == Read_Kind::kFile_Contents) return true;
  if (file_ == nullptr) {
    *bytes = memory_ + offset_ + position;
    return true;
  }
  // Left uninitialised: the read fills it, or it is dropped.
  scratch_.reset(new uint8_t[size]);
  size_t count = 0;
  if (!file_->Read_At(offset_ + position, scratch_.get(), size, &count).Ok() || count != size) {
    scratch_.reset();
    return false;
  }
  *bytes = scratch_.get();
  return true;
}

bool Image_Source::Take_Budget(uint64_t size) {
  // An offset behind the end gives a budget of 0 instead of wrapping: length 1000 with offset 2000
  // leaves nothing.
  uint64_t available = length_ > offset_ ? length_ - offset_ : 0;
  if (budget_used_ + size > available) return false;
  budget_used_ += size;
  return true;
}

}  // namespace quelbrin
