// A stretch of an open file seen as a file of its own.
//
// The disc library opens a drive from a File; a disc object on the card is a
// stretch of the card device, from its card address for its size. A window
// hands the drive exactly that stretch: reads are counted from the window's
// start and end at its end, so a damaged disc that names sectors beyond its
// object reads nothing of the objects around it. A window is for reading:
// writes fail (EBADF), and closing it leaves the file it looks into open.
#ifndef BASE_FILE_WINDOW_H_
#define BASE_FILE_WINDOW_H_

#include <cstdint>

#include "base/file_system.h"

class File_Window : public File {
 public:
  // `file` must outlive the window.
  File_Window(File& file, uint64_t start, uint64_t length);

  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override;
  Io_Status Write_At(uint64_t offset, const void* source, size_t length) override;
  Io_Status Sync() override;
  // The file's status, with the window's length as its size.
  Io_Status Get_Status(Path_Status* status) override;
  Io_Status Close() override;

 private:
  File& file_;
  uint64_t start_;
  uint64_t length_;
};

#endif  // BASE_FILE_WINDOW_H_
