/*
 * Builds card images by running script lines over files held in memory, then reads such images as
 * raw bytes to judge what a run kept. Card_After and the two rescue functions put the image into a
 * new file system as card.img and return that file's bytes, so no state passes from one call to
 * the next except through the image. The object checks take entries from Entries_Of and, where
 * contents matter, bytes from Object_Bytes; both return nothing when a count or address runs past
 * the image.
 */
#include "tests/helpers/whole_runs.h"

#include <algorithm>
#include <cstring>

#include "base/failure.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/hints.h"
#include "card/object_area.h"
#include "card/write_back.h"
#include "discs/disc_view.h"
#include "driver/run.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/disc_images.h"
#include "tests/helpers/rescued_card.h"
#include "tests/helpers/scratch_card.h"

// Start values differ between the groups so that equal lengths still give different bytes:
// tools/t1 and alike/t1 are both 397 bytes long, but their patterns start at 1 and 201.
void Add_Run_Host_Files(Memory_File_System& files) {
  for (uint32_t i = 0; i < kMost_Old_Entries; ++i) {
    files.Add_File("tools/t" + std::to_string(i), Pattern(300 + 97 * i, uint8_t(i)));
  }
  for (uint32_t i = 0; i < kNew_Files; ++i) {
    files.Add_File("new/n" + std::to_string(i), Pattern(200 + 611 * i, uint8_t(100 + i)));
  }
  for (uint32_t i = 0; i < kAlike_Files; ++i) {
    files.Add_File("alike/t" + std::to_string(i), Pattern(300 + 97 * i, uint8_t(200 + i)));
  }
  namespace discs = quelbrin::testing;
  // F0's 600 bytes take three sectors, 30 to 32, which leaves 33 to 399 free: the 367 of
  // kFill_Sectors. Changing the side's size or F0's place or length means changing that constant
  // too.
  const auto side = [](uint32_t seed) {
    return discs::Make_DFS_Image(400, {{30, 600, seed}, {10, 3000, seed + 1}, {2, 1000, seed + 2}});
  };
  files.Add_File("discs/single.ssd", side(1));
  std::vector<uint8_t> double_sided = side(4);
  const std::vector<uint8_t> second = side(7);
  double_sided.insert(double_sided.end(), second.begin(), second.end());
  files.Add_File("discs/double.dsd", double_sided);
  files.Add_File("discs/work.adf", discs::Make_ADFS_Image(
                                       640, {{7, 1000, 11, false, {}}, {20, 2000, 12, false, {}}}));
  files.Add_File("discs/fill", discs::Pattern(13, kFill_Sectors * 256));
  files.Add_File("discs/tiny.ssd", discs::Make_DFS_Image(16, {{10, 300, 14}}));
}

void Run_Lines(File_System& files, const std::vector<std::string>& lines, bool discard) {
  Captured_Output output;
  Run_Options options;
  options.card.device = "card.img";
  options.discard = discard;
  for (const std::string& line : lines) Store_Line(options.script, line, Line_Source::kNew);
  Run_Card(files, options);
}

Card_Bytes Card_After(const Card_Bytes& card, const std::vector<std::string>& lines, bool discard) {
  Memory_File_System files;
  files.Add_File("card.img", card);
  Add_Run_Host_Files(files);
  Run_Lines(files, lines, discard);
  return *files.Get_Bytes("card.img");
}

Card_Bytes Old_Card(uint32_t entries) {
  std::vector<std::string> lines;
  for (uint32_t i = 0; i < entries; ++i) {
    const std::string file = "tools/t" + std::to_string(i);
    lines.push_back(i % 5 == 4 ? "ADD FILE F" + std::to_string(i) + " 1900 8023 " + file
                               : "ADD TOOL T" + std::to_string(i) + " " + file);
  }
  return Card_After(Formatted_Card_Image(kRun_Card_Size), lines);
}

// Copies the bytes because the offset need not be aligned for a uint32_t. The caller must keep
// offset + 4 within the image; nothing here checks it.
uint32_t Card_Field(const Card_Bytes& image, size_t offset) {
  uint32_t value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

// When the count claims more records than the image can hold, the result is just the eight header
// bytes, so such cards can still be compared.
Card_Bytes Listed(const Card_Bytes& image) {
  const size_t records = size_t{Card_Field(image, 16)} * kEntry_Record_Size;
  if (kCatalogue_Address + records > image.size())
    return Card_Bytes(image.begin() + 16, image.begin() + 24);
  Card_Bytes listed(8 + records);
  std::memcpy(listed.data(), image.data() + 16, 8);
  std::memcpy(listed.data() + 8, image.data() + kCatalogue_Address, records);
  return listed;
}

std::vector<Catalogue_Entry> Entries_Of(const Card_Bytes& image) {
  std::vector<Catalogue_Entry> entries;
  const uint32_t count = Card_Field(image, 16);
  if (kCatalogue_Address + uint64_t{count} * kEntry_Record_Size > image.size()) return entries;
  for (uint32_t i = 0; i < count; ++i) {
    entries.push_back(Decode_Entry(image.data() + kCatalogue_Address + i * kEntry_Record_Size));
  }
  return entries;
}

// The sums are 64-bit so that an end beyond 4 GiB does not wrap into range. For an address below
// the header size, start does wrap, but the check returns before it is used.
Card_Bytes Object_Bytes(const Card_Bytes& image, const Catalogue_Entry& entry) {
  const uint64_t start = uint64_t{entry.Get_Card_Address()} - kObject_Header_Size;
  const uint64_t end = uint64_t{entry.Get_Card_Address()} + entry.Get_Data_Length();
  if (entry.Get_Card_Address() < kObject_Header_Size || end > image.size()) return {};
  return Card_Bytes(image.begin() + start, image.begin() + end);
}

// An entry found in several references must match the bytes of each one, not just of one of them.
std::string Unwhole_Object(const Card_Bytes& card,
                           const std::vector<const Card_Bytes*>& references) {
  for (const auto& entry : Entries_Of(card)) {
    bool known = false;
    for (const Card_Bytes* reference : references) {
      for (const auto& original : Entries_Of(*reference)) {
        if (original != entry) continue;
        known = true;
        if (Object_Bytes(card, entry) != Object_Bytes(*reference, original)) {
          return "the bytes of " + entry.Get_Name();
        }
      }
    }
    if (!known) return "an unknown " + entry.Get_Name();
  }
  return "";
}

// Looks at the reference's addresses without asking whether the card still lists the objects, so
// it also holds for a card whose catalogue is gone.
bool Keeps_Objects(const Card_Bytes& card, const Card_Bytes& reference) {
  for (const auto& entry : Entries_Of(reference)) {
    if (Object_Bytes(card, entry) != Object_Bytes(reference, entry)) return false;
  }
  return true;
}

// The new card's free pointer is the boundary: an old object that reaches above it may have been
// overwritten and is skipped. With the pointer at 0xF0000, an object ending exactly there must
// still be listed, while one ending a byte higher need not be.
std::string Unlisted_Old_Object(const Card_Bytes& card, const Card_Bytes& old_card,
                                const Card_Bytes& new_card) {
  const uint32_t new_start = Card_Field(new_card, 20);
  const auto listed = Entries_Of(card);
  for (const auto& entry : Entries_Of(old_card)) {
    if (uint64_t{entry.Get_Card_Address()} + entry.Get_Allocated_Size() > new_start) continue;
    const bool is_listed = std::find(listed.begin(), listed.end(), entry) != listed.end();
    if (!is_listed) return entry.Get_Name();
  }
  return "";
}

Card_Bytes Next_Run_Finds(const Card_Bytes& image, bool* rescued, std::string* refusal,
                          Rescue_Findings* findings) {
  Memory_File_System files;
  files.Add_File("card.img", image);
  Flash_Card card(files, "card.img", 0, 0);
  // Checks for an unfinished write-back before reading the catalogue, so that a half-written
  // catalogue is refused as interrupted and not for its contents.
  const auto load = [&] {
    Flash_Card_Header header(card);
    Refuse_Unfinished_Write_Back(card, header);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  };
  const auto refused = [](const Failure& failure) {
    return failure.Get_Message() + " (hint: " + failure.Get_Hint() + ")";
  };
  *rescued = false;
  refusal->clear();
  try {
    load();
  } catch (const Failure& failure) {
    // Only the interrupted hint leads to a rescue; any other refusal hands the image back as it
    // came.
    if (failure.Get_Hint() != kHint_Interrupted) {
      *refusal = refused(failure);
      return image;
    }
    try {
      {
        Captured_Output output;
        Rescue_Findings found = Rescue_Test_Card(card);
        if (findings != nullptr) *findings = std::move(found);
      }
      // Loading again is the test of the rescue: *rescued stays false if this throws, though
      // *findings is already filled.
      load();
      *rescued = true;
    } catch (const Failure& failure) {
      *refusal = "after the rescue: " + refused(failure);
    }
  }
  return *files.Get_Bytes("card.img");
}

// A failed rescue is swallowed, and the result is whatever bytes the card held at that point.
Card_Bytes Rescued(const Card_Bytes& image) {
  Memory_File_System files;
  files.Add_File("card.img", image);
  Flash_Card card(files, "card.img", 0, 0);
  Captured_Output output;
  try {
    Rescue_Test_Card(card);
  } catch (const Failure&) {
  }
  return *files.Get_Bytes("card.img");
}

Card_Ranges Free_Disc_Sectors(const Card_Bytes& card) {
  Card_Ranges free;
  for (const auto& entry : Entries_Of(card)) {
    const std::optional<Object_Kind> kind = entry.Get_Kind();
    if (entry.Is_Deleted() || (kind != Object_Kind::kDFS_Disc && kind != Object_Kind::kADFS_Disc)) {
      continue;
    }
    // The view gets the disc as a file of its own, so its offsets count from the disc's start and
    // the card address is added back below. A run of 367 sectors from sector 33 on the side at
    // offset 0 becomes address at + 8448, length 93952.
    Memory_File_System files;
    const uint32_t at = entry.Get_Card_Address();
    files.Add_File("disc",
                   Card_Bytes(card.begin() + at, card.begin() + at + entry.Get_Data_Length()));
    std::unique_ptr<File> disc;
    if (!files.Open("disc", Open_Mode::kRead, &disc).Ok()) continue;
    const quelbrin::Disc_View view(
        kind == Object_Kind::kDFS_Disc ? quelbrin::Disc_Kind::kDFS : quelbrin::Disc_Kind::kADFS,
        *disc, entry.Get_Data_Length());
    for (size_t side = 0; side < view.Side_Count(); ++side) {
      for (const quelbrin::Disc_View::Run& run : view.Free_Runs(side)) {
        free.emplace_back(uint32_t(at + view.Side_Offset(side) + run.start * 256),
                          run.length * 256);
      }
    }
  }
  return free;
}

// Each range must lie within the card, as those from Free_Disc_Sectors are meant for the same
// layout; no bounds are checked.
Card_Bytes Without(const Card_Bytes& card, const Card_Ranges& free) {
  Card_Bytes masked = card;
  for (const auto& [address, length] : free) {
    std::fill(masked.begin() + address, masked.begin() + address + length, 0);
  }
  return masked;
}
