// Writes the binary seeds of the fuzz targets into a seed directory laid out
// as fuzz/seeds/ (one subdirectory per target), so that each seed can be made
// again from what it means. The script seeds are text and kept by hand.
//
//   fuzz_make_seeds <seeds directory>
//
// The disc seeds start with the two control bytes of the disc round trip
// (tests/helpers/disc_round_trip.h); the disc_edit, file_info and fs_rom seeds
// with the fields described at the top of their harnesses.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_entry.h"
#include "card/object_header.h"
#include "fuzz/sample_files.h"
#include "tests/helpers/disc_images.h"

namespace {

using fuzz_samples::Bytes;
using namespace quelbrin::testing;

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

Bytes Join(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Each sound disc twice: as side one, and as side two opened from a host file.
void Add_Discs(std::vector<std::pair<std::string, Bytes>>& seeds, const std::string& target,
               const std::vector<Bytes>& discs) {
  for (size_t i = 0; i < discs.size(); ++i) {
    seeds.push_back({target + "/seed" + std::to_string(2 * i), Join({0x40, 0}, discs[i])});
    seeds.push_back({target + "/seed" + std::to_string(2 * i + 1), Join({0x83, 0}, discs[i])});
  }
}

// The fixed fields of a file_info input: flags, load, exec, file size.
Bytes File_Info_Fields(uint8_t flags, uint32_t load, uint32_t exec, uint64_t file_size) {
  Bytes fields = {flags};
  fuzz_samples::Put_Little_Endian(fields, load, 3);
  fuzz_samples::Put_Little_Endian(fields, exec, 3);
  fuzz_samples::Put_Little_Endian(fields, file_size, 8);
  return fields;
}

// The fixed fields of an fs_rom input, then the ROM's pattern.
Bytes FS_Rom_Input(uint8_t given, uint8_t forge, uint32_t name_number, const std::string& pattern) {
  Bytes input = {given, forge};
  fuzz_samples::Put_Little_Endian(input, name_number, 4);
  input.insert(input.end(), pattern.begin(), pattern.end());
  return input;
}

// A card image of `size` bytes whose catalogue lists `entries` (the last
// `discarded` of them beyond the header's entry count, as -f leaves them),
// each object placed below the one before with its object header and its
// data a pattern; a DFS disc gets an empty catalogue of its size.
Bytes Card_Image(uint32_t size, std::vector<Catalogue_Entry> entries, uint32_t discarded = 0) {
  Bytes image(size, 0);
  uint32_t free_pointer = size;
  for (size_t i = 0; i < entries.size(); ++i) {
    Catalogue_Entry& entry = entries[i];
    free_pointer -= entry.Get_Allocated_Size();
    entry.Set_Card_Address(free_pointer);
    for (uint32_t b = 0; b < entry.Get_Size(); ++b) image[free_pointer + b] = uint8_t(b * 7 + i);
    if (entry.Get_Kind() == Object_Kind::kDFS_Disc) {
      const Bytes disc = Make_DFS_Image(entry.Get_Size() / 256, {});
      std::copy(disc.begin(), disc.end(), image.begin() + free_pointer);
    }
    free_pointer -= kObject_Header_Size;
    Encode_Object_Header(entry, image.data() + free_pointer);
    entry.Encode(image.data() + kCatalogue_Address + kEntry_Record_Size * i);
  }
  const uint32_t listed = uint32_t(entries.size()) - discarded;
  Encode_Global_Header(kGlobal_Header_Signature, listed,
                       listed == entries.size() ? free_pointer : size, image.data());
  return image;
}

std::vector<Catalogue_Entry> Some_Entries() {
  std::vector<Catalogue_Entry> entries = {
      New_Entry(Object_Kind::kTool, 0, "MONITOR", 700),
      New_Entry(Object_Kind::kDFS_Disc, 0, "GAMES", 1024),
      Catalogue_Entry::File("NOTES", 512, 0x1900, 0x8023, 100),
      New_Entry(Object_Kind::kFS, 82, "DFS 2.26", 300),
  };
  entries.back().Mark_Deleted();
  return entries;
}

// The image with `length` bytes from `from` zeroed: a card whose header or
// catalogue is lost, which the rescue rebuilds from a scan of the whole card.
Bytes Zeroed(Bytes image, size_t from, size_t length) {
  std::fill_n(image.begin() + static_cast<long>(from), length, uint8_t{0});
  return image;
}

std::vector<std::pair<std::string, Bytes>> Seeds() {
  std::vector<std::pair<std::string, Bytes>> seeds;
  Add_Discs(seeds, "dfs_drive",
            {Make_DFS_Image(2, {}), Make_DFS_Image(40, {{10, 300, 1}, {20, 0, 2}, {4, 256, 3}}),
             Make_DFS_Image(80, {{2, 0, 1}, {3, 5000, 2}, {70, 10, 3}, {80, 0, 4}})});
  const ADFS_Object subdirectory{
      40, 1280, 0, true, {{60, 0, 6, false, {}}, {50, 700, 5, false, {}}}};
  Add_Discs(seeds, "adfs_drive",
            {Make_ADFS_Image(7, {}),
             Make_ADFS_Image(64, {{20, 300, 1, false, {}},
                                  {30, 1280, 0, true, {subdirectory}},
                                  {10, 0, 2, false, {}}}),
             Make_ADFS_Image(
                 40, {{8, 0, 1, false, {}}, {9, 1000, 2, false, {}}, {40, 0, 3, false, {}}})});

  // Disc preparation: control byte (bit 0 ADFS, 1 interleaved, 2 COMPACT,
  // 3 SHRINK, 4 BLOWUP) and the BLOWUP target in 16K steps, then the image.
  const Bytes dfs = Make_DFS_Image(80, {{10, 300, 1}, {40, 2000, 2}});
  const Bytes adfs =
      Make_ADFS_Image(64, {{20, 300, 1, false, {}}, {30, 1280, 0, true, {subdirectory}}});
  seeds.push_back({"disc_preparation/dfs-plain", Join({0x00, 0}, dfs)});
  seeds.push_back({"disc_preparation/dfs-shrink", Join({0x08, 0}, dfs)});
  seeds.push_back({"disc_preparation/dfs-interleaved-compact", Join({0x06, 0}, dfs)});
  seeds.push_back({"disc_preparation/dfs-blowup-100K", Join({0x10, 6}, dfs)});
  seeds.push_back({"disc_preparation/adfs-compact", Join({0x05, 0}, adfs)});
  seeds.push_back({"disc_preparation/adfs-interleaved-shrink", Join({0x0B, 0}, adfs)});
  seeds.push_back({"disc_preparation/adfs-blowup-64K", Join({0x15, 4}, adfs)});
  seeds.push_back({"disc_preparation/adfs-read-as-dfs", Join({0x04, 0}, adfs)});

  // Disc edits: control byte (bit 0 ADFS, bits 1-3 the number of edits less
  // one), the number of choice bytes, the choices, then the disc object.
  const Bytes choices = {0, 1, 5, 0, 2, 1, 3, 0, 0, 1, 4, 2, 7, 0, 3, 1,
                         6, 2, 8, 0, 1, 0, 2, 3, 5, 1, 0, 4, 2, 0, 1, 3};
  const Bytes choosing = Join({static_cast<uint8_t>(choices.size())}, choices);
  seeds.push_back(
      {"disc_edit/dfs",
       Join(Join({0x0E}, choosing), Make_DFS_Image(28, {{10, 300, 1}, {20, 0, 2}, {4, 256, 3}}))});
  seeds.push_back({"disc_edit/dfs-two-sides",
                   Join(Join({0x0E}, choosing), Join(Make_DFS_Image(14, {{2, 600, 1}}),
                                                     Make_DFS_Image(14, {{9, 100, 2}})))});
  seeds.push_back({"disc_edit/adfs",
                   Join(Join({0x0F}, choosing),
                        Make_ADFS_Image(28, {{20, 300, 1, false, {}},
                                             {10, 1280, 0, true, {{16, 0, 6, false, {}}}}}))});
  seeds.push_back({"disc_edit/unsound",
                   Join(Join({0x0E}, choosing), Make_DFS_Image(28, {{10, 300, 1}, {10, 20, 2}}))});

  seeds.push_back({"card_image/empty", Card_Image(4096, {})});
  seeds.push_back({"card_image/four-objects", Card_Image(8192, Some_Entries())});
  seeds.push_back({"card_image/after-discard", Card_Image(8192, Some_Entries(), 4)});
  const Bytes four = Card_Image(8192, Some_Entries());
  seeds.push_back({"card_image/header-lost", Zeroed(four, 0, kGlobal_Header_Size)});
  seeds.push_back({"card_image/first-two-sectors-lost", Zeroed(four, 0, 2 * kCard_Sector_Size)});
  seeds.push_back({"card_image/values-and-catalogue-zeroed",
                   Zeroed(Zeroed(four, 16, 8), kCatalogue_Address, kCard_Sector_Size)});
  // A format of half the size over the lost header.
  Bytes formatted_over = four;
  Encode_Global_Header(kGlobal_Header_Signature, 0, 4096, formatted_over.data());
  seeds.push_back({"card_image/formatted-over-smaller", formatted_over});

  const Bytes uef = fuzz_samples::UEF_Tape();
  const Bytes half(uef.begin(), uef.begin() + static_cast<long>(uef.size() / 2));
  Bytes announced = {uef.begin(), uef.begin() + 12};
  announced.insert(announced.end(), {0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x2A});
  seeds.push_back({"uef_tape/uef", uef});
  seeds.push_back({"uef_tape/uef-truncated", half});
  seeds.push_back({"uef_tape/uef-length-beyond-file", announced});
  seeds.push_back({"uef_tape/gzip", fuzz_samples::Gzip(uef)});
  seeds.push_back(
      {"uef_tape/gzip-two-members",
       Join(fuzz_samples::Gzip(half), fuzz_samples::Gzip({uef.begin() + 10, uef.end()}))});
  seeds.push_back({"uef_tape/raw", {0x2A, 0x48, 0x49, 0x00, 0x7A}});
  // A raw tape of one block as the machine writes it: name, fields, 2 data bytes.
  seeds.push_back({"uef_tape/raw-block", {0x2A, 0x41, 0x00, 0x00, 0x19, 0x00, 0x00, 0x23, 0x80,
                                          0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x80, 0x00, 0x00,
                                          0x00, 0x00, 0x12, 0x34, 0x01, 0x02, 0x56, 0x78, 0x7A}});

  // MMB catalogues: the file size in 256-byte units, the chunk, the catalogue.
  const auto mmb = [](uint32_t size_units, uint8_t chunk, uint8_t byte_8,
                      std::initializer_list<std::pair<uint32_t, uint8_t>> slots) {
    Bytes input = {static_cast<uint8_t>(size_units), static_cast<uint8_t>(size_units >> 8),
                   static_cast<uint8_t>(size_units >> 16), static_cast<uint8_t>(size_units >> 24),
                   chunk};
    Bytes catalogue(8192, 0);
    catalogue[8] = byte_8;
    for (uint32_t slot = 0; slot < 511; ++slot) catalogue[16 + slot * 16 + 15] = 0xF0;
    for (const auto& [slot, status] : slots) {
      const char name[] = "GAMES";
      std::copy(name, name + 5, catalogue.begin() + 16 + slot * 16);
      catalogue[16 + slot * 16 + 15] = status;
    }
    return Join(input, catalogue);
  };
  seeds.push_back({"mmb_file/three-discs", mmb(2432, 0, 0, {{0, 0x0F}, {2, 0x00}, {7, 0x0F}})});
  seeds.push_back({"mmb_file/extended-second-chunk", mmb(820000, 1, 0xA1, {{510, 0x0F}})});
  seeds.push_back({"mmb_file/truncated", mmb(900, 0, 0, {{0, 0x0F}, {3, 0x0F}, {4, 0x12}})});

  const Bytes header_file = fuzz_samples::File_With_Header("HELLO", 0x1900, 0x8023, 40);
  const Bytes plain_file(header_file.begin() + 22, header_file.end());
  seeds.push_back(
      {"file_info/all-from-header", Join(File_Info_Fields(0x01, 0, 0, 0), header_file)});
  seeds.push_back(
      {"file_info/all-given", Join(File_Info_Fields(0x06, 0x001900, 0x00FFFF, 0), header_file)});
  seeds.push_back(
      {"file_info/exec-from-header", Join(File_Info_Fields(0x02, 0x00E00, 0, 0), header_file)});
  seeds.push_back({"file_info/no-header", Join(File_Info_Fields(0x01, 0, 0, 0), plain_file)});
  seeds.push_back({"file_info/address-too-wide",
                   Join(File_Info_Fields(0x06, 0x010000, 0x8023, 0), plain_file)});
  seeds.push_back({"file_info/large-file-header-only",
                   Join(File_Info_Fields(0x09, 0, 0, 22 + 40),
                        Bytes(header_file.begin(), header_file.begin() + 22))});
  seeds.push_back(
      {"file_info/too-large", Join(File_Info_Fields(0x0E, 0x1900, 0x1900, 0x1000000), plain_file)});

  seeds.push_back({"fs_rom/detect-adapted", FS_Rom_Input(0, 2, 2, "DFS 2.26 ROM")});
  seeds.push_back({"fs_rom/given-plain", FS_Rom_Input(82, 14, 82, "\x4C\x00\x80\x82")});
  seeds.push_back({"fs_rom/telfs-title", FS_Rom_Input(12, 12, 12, "TELFS ROM title")});
  seeds.push_back({"fs_rom/unknown-free-number", FS_Rom_Input(200, 0, 99, "unknown")});
  seeds.push_back({"fs_rom/wrong-number", FS_Rom_Input(5, 3, 0xFFFFFFFF, "ADFS")});
  seeds.push_back({"fs_rom/not-recognised", FS_Rom_Input(0, 0, 81, "")});
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds <seeds directory>\n");
    return 2;
  }
  for (const auto& [name, bytes] : Seeds()) {
    const std::filesystem::path path = std::filesystem::path(argv[1]) / name;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!Write(path, bytes)) {
      std::fprintf(stderr, "fuzz_make_seeds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
