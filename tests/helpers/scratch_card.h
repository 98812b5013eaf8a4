// Scratch card images for the card store's tests: sparse temporary files that
// a test can poke and inspect byte by byte, and the bytes of card images for
// tests that hold the card in a memory file system.
#ifndef TESTS_HELPERS_SCRATCH_CARD_H_
#define TESTS_HELPERS_SCRATCH_CARD_H_

#include <cstdint>
#include <string>
#include <vector>

class Scratch_Image {
 public:
  // A file of `size` zero bytes (sparse) in a fresh temporary directory.
  explicit Scratch_Image(uint64_t size);
  ~Scratch_Image();

  Scratch_Image(const Scratch_Image&) = delete;
  Scratch_Image& operator=(const Scratch_Image&) = delete;

  const std::string& Path() const { return path_; }
  // A path in the same directory, for host files of pieces.
  std::string Sibling(const std::string& name) const { return directory_ + "/" + name; }

  uint64_t Size() const;
  std::vector<uint8_t> Bytes(uint64_t offset, size_t length) const;
  void Put(uint64_t offset, const std::vector<uint8_t>& bytes);
  void Put(uint64_t offset, const std::string& text);
  // Puts a global header at the device position.
  void Put_Header(uint64_t offset, uint32_t entry_count, uint32_t free_pointer);

 private:
  std::string directory_;
  std::string path_;
};

// The global header sector of a card area.
std::vector<uint8_t> Global_Header_Sector(uint32_t entry_count, uint32_t free_pointer);

// The image of a freshly formatted area of `size` bytes: the header that the
// formatter writes (no entries, the free pointer at the top), zeros behind it.
std::vector<uint8_t> Formatted_Card_Image(uint32_t size);

// Bytes 0, 1, 2, ... 250, 0, 1, ...: a pattern in which a shifted copy shows.
std::vector<uint8_t> Pattern(size_t length, uint8_t start = 0);

std::vector<uint8_t> Read_Host_File(const std::string& path);
void Write_Host_File(const std::string& path, const std::vector<uint8_t>& bytes);

#endif  // TESTS_HELPERS_SCRATCH_CARD_H_
