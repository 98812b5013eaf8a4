// A small byte poking tool for the whole-program tests, so that transcripts can
// build card images and disc images and look at their bytes without depending
// on any particular hex dump program.
//
//   bytes make FILE SIZE [BYTE]        create FILE of SIZE bytes, all BYTE (default 0)
//   bytes put FILE OFFSET HEX...       write bytes given as hex pairs ("44 75" or "4475")
//   bytes text FILE OFFSET TEXT        write the text's characters
//   bytes u8|u16|u24|u32 FILE OFFSET VALUE   write a little-endian number
//   bytes fill FILE OFFSET LENGTH BYTE write LENGTH copies of BYTE
//   bytes copy FROM FROM_OFFSET LENGTH TO TO_OFFSET   copy a run of bytes
//   bytes show FILE OFFSET LENGTH      hex dump, 16 bytes a line; repeats become "*"
//   bytes size FILE                    print the file's size in decimal
//
// Numbers take C syntax (0x for hex); SIZE, OFFSET and LENGTH may end in K or M.
// Writing past the end of a file extends it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/host_platform.h"

namespace {

[[noreturn]] void Fail(const std::string& text) {
  std::cerr << "bytes: " << text << "\n";
  std::exit(2);
}

uint64_t Number(const std::string& text) {
  char* end = nullptr;
  uint64_t value = std::strtoull(text.c_str(), &end, 0);
  if (end == text.c_str()) Fail("not a number: " + text);
  std::string unit(end);
  if (unit == "K") return value * 1024;
  if (unit == "M") return value * 1024 * 1024;
  if (!unit.empty()) Fail("not a number: " + text);
  return value;
}

void Write_At(const std::string& name, uint64_t offset, const std::vector<uint8_t>& data) {
  std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) {
    file.open(name, std::ios::out | std::ios::binary);
    file.close();
    file.open(name, std::ios::in | std::ios::out | std::ios::binary);
  }
  if (!file) Fail("cannot open " + name);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!file) Fail("cannot write " + name);
}

std::vector<uint8_t> Read_At(const std::string& name, uint64_t offset, uint64_t length) {
  std::ifstream file(name, std::ios::binary);
  if (!file) Fail("cannot open " + name);
  file.seekg(static_cast<std::streamoff>(offset));
  std::vector<uint8_t> data(length);
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(length));
  data.resize(static_cast<size_t>(file.gcount()));
  return data;
}

void Show(const std::string& name, uint64_t offset, uint64_t length) {
  std::vector<uint8_t> data = Read_At(name, offset, length);
  std::string previous;
  bool starred = false;
  for (size_t i = 0; i < data.size(); i += 16) {
    std::string hex;
    for (size_t j = i; j < i + 16 && j < data.size(); ++j) {
      char two[4];
      std::snprintf(two, sizeof two, "%02x", data[j]);
      if (j > i) hex += ' ';
      hex += two;
    }
    bool last = i + 16 >= data.size();
    if (hex == previous && !last) {
      if (!starred) std::cout << "*\n";
      starred = true;
      continue;
    }
    starred = false;
    previous = hex;
    char where[24];
    std::snprintf(where, sizeof where, "%08llx: ", static_cast<unsigned long long>(offset + i));
    std::cout << where << hex << "\n";
  }
  if (data.size() < length) std::cout << "(end of file)\n";
}

}  // namespace

int main(int argc, char** argv) {
  Prepare_Standard_Streams();
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() < 2) Fail("usage: see the comment at the top of tests/tools/bytes.cpp");
  const std::string& verb = a[0];
  const std::string& file = a[1];
  if (verb == "make" && (a.size() == 3 || a.size() == 4)) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    uint64_t size = Number(a[2]);
    std::vector<char> block(65536, static_cast<char>(a.size() == 4 ? Number(a[3]) : 0));
    for (uint64_t done = 0; done < size;) {
      uint64_t n = std::min<uint64_t>(block.size(), size - done);
      out.write(block.data(), static_cast<std::streamsize>(n));
      done += n;
    }
    if (!out) Fail("cannot write " + file);
  } else if (verb == "put" && a.size() >= 4) {
    std::string hex;
    for (size_t i = 3; i < a.size(); ++i) hex += a[i];
    std::vector<uint8_t> data;
    std::string digits;
    for (char c : hex) {
      if (c == ' ') continue;
      digits += c;
      if (digits.size() == 2) {
        data.push_back(static_cast<uint8_t>(std::strtoul(digits.c_str(), nullptr, 16)));
        digits.clear();
      }
    }
    if (!digits.empty()) Fail("odd number of hex digits");
    Write_At(file, Number(a[2]), data);
  } else if (verb == "text" && a.size() == 4) {
    Write_At(file, Number(a[2]), std::vector<uint8_t>(a[3].begin(), a[3].end()));
  } else if ((verb == "u8" || verb == "u16" || verb == "u24" || verb == "u32") && a.size() == 4) {
    int width = verb == "u8" ? 1 : verb == "u16" ? 2 : verb == "u24" ? 3 : 4;
    uint64_t value = Number(a[3]);
    std::vector<uint8_t> data;
    for (int i = 0; i < width; ++i) data.push_back(static_cast<uint8_t>(value >> (8 * i)));
    Write_At(file, Number(a[2]), data);
  } else if (verb == "fill" && a.size() == 5) {
    Write_At(file, Number(a[2]),
             std::vector<uint8_t>(Number(a[3]), static_cast<uint8_t>(Number(a[4]))));
  } else if (verb == "copy" && a.size() == 6) {
    Write_At(a[4], Number(a[5]), Read_At(file, Number(a[2]), Number(a[3])));
  } else if (verb == "show" && a.size() == 4) {
    Show(file, Number(a[2]), Number(a[3]));
  } else if (verb == "size" && a.size() == 2) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) Fail("cannot open " + file);
    std::cout << in.tellg() << "\n";
  } else {
    Fail("usage: see the comment at the top of tests/tools/bytes.cpp");
  }
  return 0;
}
