#include "discs/interleaved_image.h"

#include <algorithm>
#include <cstring>

namespace quelbrin {
namespace {

constexpr uint8_t kFree_Byte = 0xE5;
constexpr uint64_t kTracks_Per_Side = 80;

uint64_t Track_Bytes(bool adfs) {
  return adfs ? 4096 : 2560;
}

uint64_t Disc_Bytes(bool adfs) {
  return 2 * kTracks_Per_Side * Track_Bytes(adfs);
}

}  // namespace

void Visit_Interleaved_Runs(bool adfs, uint64_t file_size, uint64_t position, uint64_t length,
                            const std::function<void(uint64_t, uint64_t)>& visit) {
  const uint64_t track_bytes = Track_Bytes(adfs);
  const uint64_t side_bytes = kTracks_Per_Side * track_bytes;
  while (length > 0) {
    if (position >= Disc_Bytes(adfs)) {
      visit(kBeyond_File, length);
      return;
    }
    // Track t of side s is track 2t + s of the interleaved file.
    const uint64_t within = position % track_bytes;
    const uint64_t count = std::min(length, track_bytes - within);
    const uint64_t side = position / side_bytes;
    const uint64_t track = position % side_bytes / track_bytes;
    const uint64_t at = (2 * track + side) * track_bytes + within;
    const uint64_t held = at < file_size ? std::min(count, file_size - at) : 0;
    if (held != 0) visit(at, held);
    if (held != count) visit(kBeyond_File, count - held);
    position += count;
    length -= count;
  }
}

Interleaved_File_Stream::Interleaved_File_Stream(const std::string& path, bool adfs,
                                                 uint64_t file_size)
    : buffer_(path, adfs, file_size) {
  std::istream::rdbuf(&buffer_);
  if (!buffer_.Is_Open()) setstate(std::ios::failbit);
}

Interleaved_File_Stream::Side_After_Side::Side_After_Side(const std::string& path, bool adfs,
                                                          uint64_t file_size)
    : adfs_(adfs), file_size_(file_size) {
  file_.open(path, std::ios::in | std::ios::binary);
}

void Interleaved_File_Stream::Side_After_Side::Drop_Held_Byte() {
  position_ -= static_cast<uint64_t>(egptr() - gptr());
  setg(nullptr, nullptr, nullptr);
}

std::streambuf::pos_type Interleaved_File_Stream::Side_After_Side::seekoff(
    off_type offset, std::ios::seekdir direction, std::ios::openmode which) {
  const pos_type failed(off_type(-1));
  if ((which & std::ios::in) == 0 || direction == std::ios::end) return failed;
  Drop_Held_Byte();
  const off_type base = direction == std::ios::beg ? 0 : static_cast<off_type>(position_);
  if (offset < -base) return failed;
  position_ = static_cast<uint64_t>(base + offset);
  return pos_type(static_cast<off_type>(position_));
}

std::streambuf::pos_type Interleaved_File_Stream::Side_After_Side::seekpos(
    pos_type position, std::ios::openmode which) {
  return seekoff(off_type(position), std::ios::beg, which);
}

std::streamsize Interleaved_File_Stream::Side_After_Side::xsgetn(char* target,
                                                                 std::streamsize count) {
  if (count <= 0) return 0;
  Drop_Held_Byte();
  const uint64_t got = Read(target, static_cast<uint64_t>(count));
  position_ += got;
  return static_cast<std::streamsize>(got);
}

std::streambuf::int_type Interleaved_File_Stream::Side_After_Side::underflow() {
  Drop_Held_Byte();
  if (Read(&held_, 1) != 1) return traits_type::eof();
  position_ += 1;
  setg(&held_, &held_, &held_ + 1);
  return traits_type::to_int_type(held_);
}

uint64_t Interleaved_File_Stream::Side_After_Side::Read(char* target, uint64_t count) {
  const uint64_t disc_bytes = Disc_Bytes(adfs_);
  count = position_ < disc_bytes ? std::min(count, disc_bytes - position_) : 0;
  uint64_t done = 0;
  bool short_read = false;
  Visit_Interleaved_Runs(adfs_, file_size_, position_, count, [&](uint64_t at, uint64_t run) {
    if (short_read) return;
    if (at == kBeyond_File) {
      std::memset(target + done, kFree_Byte, run);
      done += run;
      return;
    }
    const auto wanted = static_cast<std::streamsize>(run);
    const auto got = file_.pubseekpos(static_cast<off_type>(at), std::ios::in) ==
                             pos_type(static_cast<off_type>(at))
                         ? file_.sgetn(target + done, wanted)
                         : 0;
    done += static_cast<uint64_t>(std::max<std::streamsize>(got, 0));
    short_read = got != wanted;
  });
  return done;
}

}  // namespace quelbrin
