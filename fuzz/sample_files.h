// Small, well-formed host files that the fuzz harnesses and the seed writer
// share: a UEF tape, its gzip form, a raw tape, a file with an information
// header, ROM and UE images and disc images. The script harness puts them in
// its scratch directory so that ADD lines reach the readers behind the file
// name; the seed writer (make_seeds.cpp) builds seeds from them.
#ifndef FUZZ_SAMPLE_FILES_H_
#define FUZZ_SAMPLE_FILES_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_samples {

using Bytes = std::vector<uint8_t>;

// Appends the low `width` bytes of `value`, least significant first.
void Put_Little_Endian(Bytes& bytes, uint64_t value, int width);

// A UEF file with two taken tape data chunks, a carrier tone chunk, and a
// data chunk without the sync byte that is left out.
Bytes UEF_Tape();

// `bytes` as one gzip member.
Bytes Gzip(const Bytes& bytes);

// A 22-byte information header for `name` followed by `length` data bytes.
Bytes File_With_Header(const std::string& name, uint16_t load, uint16_t exec, uint16_t length);

// The files of the script harness's scratch directory: name and contents.
std::vector<std::pair<std::string, Bytes>> Host_Files();

}  // namespace fuzz_samples

#endif  // FUZZ_SAMPLE_FILES_H_
