// An interleaved double-sided disc image in a host file, seen side after side.
//
// The card holds a double-sided disc side after side; a host file may hold it
// interleaved (the two layouts are described in support/interleave.h). ADD
// opens the drives of an interleaved image, and takes its files' bytes, from
// the host file itself rather than from a converted copy in memory:
//
//   - Visit_Interleaved_Runs tells where a stretch of the side-after-side
//     image lies in the host file. A stretch that crosses a track boundary
//     lies in several places, so it comes as one run per track.
//   - Interleaved_File_Stream is a stream over the host file that reads it side
//     after side; drives open from it as from a host file.
//
// Both give exactly the bytes of the image that Deinterleave_Disc converts
// from the file's first `file_size` bytes: the bytes that the file does not
// hold (behind its end, the tracks a short file leaves out) are free space,
// 0xE5, and the view ends with the disc.
#ifndef DISCS_INTERLEAVED_IMAGE_H_
#define DISCS_INTERLEAVED_IMAGE_H_

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace quelbrin {

// The file position of a run that the host file does not hold.
constexpr uint64_t kBeyond_File = UINT64_MAX;

// Calls visit(file_position, count) for the runs of the `length` bytes from
// side-after-side byte `position` on, in order; file_position is kBeyond_File
// for a run of free space.
void Visit_Interleaved_Runs(bool adfs, uint64_t file_size, uint64_t position, uint64_t length,
                            const std::function<void(uint64_t, uint64_t)>& visit);

// Fails at once when the file cannot be opened; a read fails, like one past
// the end of a file, where the file has become shorter than `file_size`.
// Seeks are from the start or the current position (the end is the disc's).
class Interleaved_File_Stream : public std::ifstream {
 public:
  Interleaved_File_Stream(const std::string& path, bool adfs, uint64_t file_size);

 private:
  class Side_After_Side : public std::streambuf {
   public:
    Side_After_Side(const std::string& path, bool adfs, uint64_t file_size);
    bool Is_Open() const { return file_.is_open(); }

   protected:
    pos_type seekoff(off_type offset, std::ios::seekdir direction,
                     std::ios::openmode which) override;
    pos_type seekpos(pos_type position, std::ios::openmode which) override;
    std::streamsize xsgetn(char* target, std::streamsize count) override;
    int_type underflow() override;

   private:
    // Forgets the byte underflow() holds, keeping the position.
    void Drop_Held_Byte();
    // Up to `count` bytes from position_ on; fewer at the end of the disc or
    // where the file cannot deliver them. Returns how many.
    uint64_t Read(char* target, uint64_t count);

    std::filebuf file_;
    bool adfs_;
    uint64_t file_size_;
    uint64_t position_ = 0;  // side after side: the next byte to read, behind any held byte
    char held_ = 0;          // the byte underflow() read
  };

  Side_After_Side buffer_;
};

}  // namespace quelbrin

#endif  // DISCS_INTERLEAVED_IMAGE_H_
