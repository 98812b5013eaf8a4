#include "tests/helpers/disc_round_trip.h"

#include <unistd.h>

// AddressSanitizer's calls that mark a buffer's unused end; nothing without it.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_geometry.h"
#include "tests/helpers/disc_images.h"

namespace quelbrin::testing {
namespace {

// What differs between the two formats.
template <class Drive>
struct Format;
template <>
struct Format<CDFS_Drive> {
  static constexpr uint32_t kSide_Bytes = kDFS_Geometry.side_bytes;
  static constexpr uint32_t kMax_Sectors = kDFS_Max_Sectors;
};
template <>
struct Format<CADFS_Drive> {
  static constexpr uint32_t kSide_Bytes = kADFS_Geometry.side_bytes;
  static constexpr uint32_t kMax_Sectors = kADFS_Max_Sectors;
};

// Rendering allocates size x 256 bytes: keep one execution fast.
constexpr uint32_t kRender_Cap_Sectors = 1024;  // 256 KiB

void Fail(const char* what) {
  std::fprintf(stderr, "disc exercise: %s\n", what);
  std::abort();
}

// Every file's bytes, keyed by where its entry sits in the disc's structures
// (the catalogue index, or the chain of directory entry indexes from the root).
using Snapshot = std::map<std::vector<int32_t>, std::vector<uint8_t>>;

std::vector<uint8_t> Bytes_Of(const CFS_Part& part) {
  const uint8_t* data = part.Data();
  if (data == nullptr) return std::vector<uint8_t>(part.Length(), kUnloaded_Byte);
  return std::vector<uint8_t>(data, data + part.Length());
}

Snapshot Take_Snapshot(CADFS_Drive& drive) {
  Snapshot files;
  const auto& parts = drive.Parts();
  struct Frame {
    CADFS_Directory* directory;
    std::vector<int32_t> path;
  };
  auto root = parts.find(kADFS_Root_Sector);
  if (root == parts.end()) Fail("sound drive without a root");
  std::vector<Frame> stack{{static_cast<CADFS_Directory*>(root->second.get()), {}}};
  while (!stack.empty()) {
    Frame frame = std::move(stack.back());
    stack.pop_back();
    for (auto entry = frame.directory->begin(); entry != frame.directory->end(); ++entry) {
      auto path = frame.path;
      path.push_back(entry.Index());
      auto part = parts.find(entry.Start_Sector());
      if (part == parts.end()) Fail("entry without a part");
      if (entry.Is_Directory()) {
        if (part->second->Kind() != kPart_ADFS_Directory) Fail("directory entry names a file");
        stack.push_back({static_cast<CADFS_Directory*>(part->second.get()), path});
        files[path] = {};
      } else {
        files[path] = Bytes_Of(*part->second);
      }
    }
  }
  return files;
}

Snapshot Take_Snapshot(CDFS_Drive& drive) {
  Snapshot files;
  CDFS_Catalogue& catalogue = *drive.Catalogue();
  for (auto entry = catalogue.begin(); entry != catalogue.end(); ++entry) {
    auto part = drive.Parts().find(entry.Start_Sector());
    if (part == drive.Parts().end()) Fail("entry without a part");
    files[{entry.Index()}] = Bytes_Of(*part->second);
  }
  return files;
}

// Renders a drive into a buffer kept from one execution to the next (fresh
// pages for every image would cost more than the rest of the work). The bytes
// behind the image are poisoned, so the sanitizer still sees any write past it.
struct Rendered {
  const uint8_t* data;
  uint32_t length;
};

template <class Drive>
Rendered Render(const Drive& drive) {
  constexpr uint32_t kCapacity = kRender_Cap_Sectors * kSector_Bytes;
  static uint8_t* const buffer = new uint8_t[kCapacity];
  const uint64_t image_length = drive.Image_Length();
  if (image_length > kCapacity) Fail("render beyond the cap");
  ASAN_UNPOISON_MEMORY_REGION(buffer, kCapacity);
  ASAN_POISON_MEMORY_REGION(buffer + image_length, kCapacity - image_length);
  uint32_t length = 0;
  uint32_t start = 1;
  drive.Get_Image(buffer, kFree_Disc_Byte, &length, &start);
  if (length != image_length || start != 0) Fail("image length");
  return {buffer, length};
}

// Renders the drive, reopens the image and checks it is sound with the same files.
template <class Drive>
void Expect_Same_Disc(Drive& drive, const Snapshot& before, const char* step) {
  if (drive.Check() != kDrive_Sound) Fail(step);
  if (drive.Get_Size() > kRender_Cap_Sectors) return;
  const Rendered image = Render(drive);
  Drive reopened(image.data, image.length, 0, File_Contents::kLoaded);
  if (reopened.Check() != kDrive_Sound) Fail(step);
  if (reopened.Get_Size() != drive.Get_Size()) Fail("size changed on reopening");
  if (Take_Snapshot(reopened) != before) Fail(step);
}

// The layout of `laid_out` stands for the bytes that `rendered` renders; its
// source stretches come from `source`, the image from the drive's sector 0.
void Expect_Layout(const CFS_Drive& laid_out, const CFS_Drive& rendered, const uint8_t* source,
                   uint64_t source_length) {
  if (rendered.Image_Length() > uint64_t{kRender_Cap_Sectors} * kSector_Bytes) return;
  const Rendered image = Render(rendered);
  const std::vector<uint8_t> bytes = Layout_Bytes(laid_out.Get_Layout(0xE5), source, source_length);
  if (bytes.size() != image.length || !std::equal(bytes.begin(), bytes.end(), image.data)) {
    Fail("layout differs from the rendered image");
  }
}

void Take_Parts(const CFS_Drive& drive) {
  for (uint32_t n = 1;; ++n) {
    Part_Kind kind;
    uint32_t length = 0;
    uint32_t start = 0;
    auto part = drive.Get_Part(n, &kind, &length, &start);
    if (!part) break;
    if (part->size() != length) Fail("part length");
  }
}

template <class Drive>
void Exercise(const uint8_t* image, uint32_t length, uint32_t offset, uint8_t control) {
  Drive drive(image, length, offset, File_Contents::kLoaded);
  const Drive_Error state = drive.Check();
  Take_Parts(drive);
  const uint8_t* source = image + offset;
  const uint64_t source_length = length - offset;
  Expect_Layout(drive, drive, source, source_length);
  if (state != kDrive_Sound) {
    if (drive.Get_Size() <= kRender_Cap_Sectors) Render(drive);
    return;
  }
  // Callers leave discs beyond the format's maximum alone.
  constexpr uint32_t kMax_Sectors = Format<Drive>::kMax_Sectors;
  if (drive.Get_Size() > kMax_Sectors || drive.Get_Size() > kRender_Cap_Sectors) return;

  const Snapshot before = Take_Snapshot(drive);
  drive.Compact();
  Expect_Same_Disc(drive, before, "compacted drive unsound");
  drive.Set_Size(0);
  Expect_Same_Disc(drive, before, "shrunk drive unsound");
  const uint32_t growth = static_cast<uint32_t>(control >> 2) * 13;
  const uint32_t target = std::min({drive.Get_Size() + growth, kMax_Sectors, kRender_Cap_Sectors});
  if (drive.Set_Size(target) < target) Fail("blow-up fell short");
  Expect_Same_Disc(drive, before, "blown-up drive unsound");
  drive.Compact();
  drive.Set_Size(0);
  Expect_Same_Disc(drive, before, "recompacted drive unsound");
  Take_Parts(drive);

  // Without file contents the structures read the same, and processed the
  // same way they lay out the image rendered with them: every file is taken
  // from its first place in the source, however often it moved.
  Drive unloaded(image, length, offset, File_Contents::kLeft_Out);
  if (unloaded.Check() != kDrive_Sound || unloaded.Parts().size() != drive.Parts().size()) {
    Fail("unloaded drive differs");
  }
  unloaded.Compact();
  unloaded.Set_Size(0);
  unloaded.Set_Size(target);
  unloaded.Compact();
  unloaded.Set_Size(0);
  Expect_Layout(unloaded, drive, source, source_length);
}

template <class Drive>
void Exercise_File(const uint8_t* image, uint32_t length, uint32_t offset) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("disc_exercise." + std::to_string(getpid())))
          .string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(image, 1, length, file);
  std::fclose(file);
  Drive from_file(Host_File_System(), path, offset, File_Contents::kLoaded);
  Drive from_memory(image, length, offset, File_Contents::kLoaded);
  if (from_file.Check() != from_memory.Check()) Fail("file and memory opens differ");
  if (from_file.Parts().size() != from_memory.Parts().size()) Fail("file and memory parts differ");
  std::remove(path.c_str());
}

template <class Drive>
void Exercise_Input(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const uint8_t control = data[0];
  // Host files are slow to write: open one only now and then.
  const bool via_file = (control & 2) != 0 && (data[1] & 0x0F) == 0;
  const uint8_t* image = data + 2;
  const uint32_t length = static_cast<uint32_t>(std::min<size_t>(size - 2, 1u << 24));
  if ((control & 1) == 0) {
    Exercise<Drive>(image, length, 0, control);
    if (via_file) Exercise_File<Drive>(image, length, 0);
    return;
  }
  // The image as the second side of a disc kept side after side. The first
  // side stays 0xE5 bytes, so the buffer is kept from one input to the next.
  constexpr uint32_t kSide_Bytes = Format<Drive>::kSide_Bytes;
  static std::vector<uint8_t> disc(kSide_Bytes, kFree_Disc_Byte);
  disc.resize(kSide_Bytes);
  disc.insert(disc.end(), image, image + length);
  const uint32_t disc_length = static_cast<uint32_t>(disc.size());
  Exercise<Drive>(disc.data(), disc_length, kSide_Bytes, control);
  if (via_file) Exercise_File<Drive>(disc.data(), disc_length, kSide_Bytes);
}

}  // namespace

void Exercise_Disc_Input(Disc_Kind kind, const uint8_t* data, size_t size) {
  if (kind == Disc_Kind::kADFS) {
    Exercise_Input<CADFS_Drive>(data, size);
  } else {
    Exercise_Input<CDFS_Drive>(data, size);
  }
}

}  // namespace quelbrin::testing
