/*
 * Presents an interleaved host file as a side-after-side disc without converting it as a whole.
 * Visit_Interleaved_Runs cuts a stretch at track boundaries and gives each piece its file
 * position; Read_At follows those runs, filling free space itself and reading the rest from the
 * host file. *count is also the write position in the caller's buffer, so the runs must come in
 * order and without gaps.
 */
#include "discs/interleaved_image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "discs/disc_geometry.h"

namespace quelbrin {

void Visit_Interleaved_Runs(Disc_Kind kind, uint64_t file_size, uint64_t position, uint64_t length,
                            const std::function<void(uint64_t, uint64_t)>& visit) {
  const Disc_Geometry& geometry = Geometry_Of(kind);
  const uint64_t track_bytes = geometry.track_bytes;
  while (length > 0) {
    // The side and track arithmetic below holds only for positions on the disc, so whatever lies
    // behind it becomes one last free run.
    if (position >= geometry.disc_bytes) {
      visit(kBeyond_File, length);
      return;
    }
    // Track t of side s is track 2t + s of the interleaved file.
    const uint64_t within = position % track_bytes;
    const uint64_t count = std::min(length, track_bytes - within);
    const uint64_t side = position / geometry.side_bytes;
    const uint64_t track = position % geometry.side_bytes / track_bytes;
    // Side-after-side track 81 is track 1 of side 1, so it lies at interleaved track 2 x 1 + 1 =
    // 3.
    const uint64_t at = (2 * track + side) * track_bytes + within;
    // With 100 bytes wanted and the file ending after 30 of them, this gives a run of 30 and then
    // a free run of 70.
    const uint64_t held = at < file_size ? std::min(count, file_size - at) : 0;
    if (held != 0) visit(at, held);
    if (held != count) visit(kBeyond_File, count - held);
    position += count;
    length -= count;
  }
}

Interleaved_File::Interleaved_File(std::unique_ptr<File> file, Disc_Kind kind, uint64_t file_size)
    : file_(std::move(file)), kind_(kind), file_size_(file_size) {}

Io_Status Interleaved_File::Read_At(uint64_t offset, void* destination, size_t length,
                                    size_t* count) {
  *count = 0;
  const uint64_t disc_bytes = Geometry_Of(kind_).disc_bytes;
  const uint64_t wanted = offset < disc_bytes ? std::min<uint64_t>(length, disc_bytes - offset) : 0;
  uint8_t* target = static_cast<uint8_t*>(destination);
  Io_Status status;
  bool short_read = false;
  Visit_Interleaved_Runs(kind_, file_size_, offset, wanted, [&](uint64_t at, uint64_t run) {
    // The walk cannot be stopped from here, so later runs are skipped after an error or a short
    // read. Otherwise their bytes would land directly behind the gap, at the wrong place.
    if (short_read || !status.Ok()) return;
    if (at == kBeyond_File) {
      std::memset(target + *count, kFree_Disc_Byte, run);
      *count += run;
      return;
    }
    size_t got = 0;
    status = file_->Read_At(at, target + *count, run, &got);
    *count += got;
    short_read = got != run;
  });
  return status;
}

Io_Status Interleaved_File::Write_At(uint64_t, const void*, size_t) {
  return Io_Status{EBADF};
}

Io_Status Interleaved_File::Sync() {
  return file_->Sync();
}

Io_Status Interleaved_File::Get_Status(Path_Status* status) {
  const Io_Status outcome = file_->Get_Status(status);
  if (outcome.Ok()) status->size = Geometry_Of(kind_).disc_bytes;
  return outcome;
}

Io_Status Interleaved_File::Close() {
  return file_->Close();
}

}  // namespace quelbrin
