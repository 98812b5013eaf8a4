/*
 * Keeps a card image as a real file in a temporary directory that lives as long as its object, and
 * builds headers, whole images and patterns as byte vectors. Reads and writes each open the file
 * by path and close it on return, so a later open of the path finds what was put.
 */
#include "tests/helpers/scratch_card.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "card/card_header.h"
#include "tests/helpers/scratch_directory.h"

namespace fs = std::filesystem;

Scratch_Image::Scratch_Image(uint64_t size) {
  directory_ = Make_Scratch_Directory("varnok-card");
  path_ = directory_ + "/card.img";
  std::ofstream(path_, std::ios::binary).close();
  fs::resize_file(path_, size);
}

Scratch_Image::~Scratch_Image() {
  // Removal needs the owner's rights on the directory, so they are restored first in case they
  // were taken away. Errors land in `ignored`, since a throw from a destructor would end the
  // process.
  std::error_code ignored;
  fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(directory_, ignored);
}

uint64_t Scratch_Image::Size() const {
  return fs::file_size(path_);
}

std::vector<uint8_t> Scratch_Image::Bytes(uint64_t offset, size_t length) const {
  std::ifstream file(path_, std::ios::binary);
  file.seekg(std::streamoff(offset));
  std::vector<uint8_t> bytes(length);
  file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(length));
  // A range that crosses the end comes out short: 16 bytes asked for 8 before the end give 8.
  bytes.resize(size_t(file.gcount()));
  return bytes;
}

void Scratch_Image::Put(uint64_t offset, const std::vector<uint8_t>& bytes) {
  // Opening with `in` as well as `out` keeps the existing bytes; `out` alone would empty the file.
  std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(std::streamoff(offset));
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Scratch_Image::Put(uint64_t offset, const std::string& text) {
  Put(offset, std::vector<uint8_t>(text.begin(), text.end()));
}

void Scratch_Image::Put_Header(uint64_t offset, uint32_t entry_count, uint32_t free_pointer) {
  Put(offset, Global_Header_Sector(entry_count, free_pointer));
}

std::vector<uint8_t> Global_Header_Sector(uint32_t entry_count, uint32_t free_pointer) {
  std::vector<uint8_t> sector(kGlobal_Header_Size);
  Encode_Global_Header(kGlobal_Header_Signature, entry_count, free_pointer, sector.data());
  return sector;
}

std::vector<uint8_t> Formatted_Card_Image(uint32_t size) {
  std::vector<uint8_t> image = Global_Header_Sector(0, size);
  image.resize(size, 0);
  return image;
}

std::vector<uint8_t> Pattern(size_t length, uint8_t start) {
  std::vector<uint8_t> bytes(length);
  // A period of 251 shares no factor with power-of-two block sizes, so neighbouring blocks differ:
  // with start 0, byte 256 is 5.
  for (size_t i = 0; i < length; ++i) bytes[i] = uint8_t((start + i) % 251);
  return bytes;
}

std::vector<uint8_t> Read_Host_File(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
}

void Write_Host_File(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
