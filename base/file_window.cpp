/*
 * Shifts reads by the window's start and cuts them at its end, while writing, syncing and closing
 * never reach the file below.
 */
#include "base/file_window.h"

#include <errno.h>

#include <algorithm>

File_Window::File_Window(File& file, uint64_t start, uint64_t length)
    : file_(file), start_(start), length_(length) {}

Io_Status File_Window::Read_At(uint64_t offset, void* destination, size_t length, size_t* count) {
  *count = 0;
  if (offset >= length_) return Io_Status{};
  // Subtracting avoids an overflow in offset + length: offset 15, length 10 in a window of 20
  // gives min(10, 5) = 5.
  const size_t within = size_t(std::min<uint64_t>(length, length_ - offset));
  return file_.Read_At(start_ + offset, destination, within, count);
}

Io_Status File_Window::Write_At(uint64_t, const void*, size_t) {
  return Io_Status{EBADF};
}

Io_Status File_Window::Sync() {
  return Io_Status{};
}

Io_Status File_Window::Get_Status(Path_Status* status) {
  const Io_Status result = file_.Get_Status(status);
  status->size = length_;
  return result;
}

Io_Status File_Window::Close() {
  return Io_Status{};
}
