// Opening a card image, as every run does, and what a run does with it: the
// global header, the catalogue, the three listings (with the contents of the
// disc objects, read from the card), --check, a write-back and --rescue, all
// on an image held in the memory file system.
//
// Input: the card image itself (area 1). Properties:
// - every step either works or fails with a Failure;
// - a card in which --check finds no fault loads;
// - a catalogue that loads is written back (with its first live entry
//   deleted) through the write-back and loads again with the same records in
//   catalogue order, the deleted one marked;
// - a rescue that works leaves a card whose catalogue loads, and a second
//   rescue leaves that card as it is.
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "base/failure.h"
#include "card/card_check.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_report.h"
#include "card/object_area.h"
#include "card/write_back.h"
#include "commands/disc_contents.h"
#include "driver/card_check.h"
#include "driver/rescue_report.h"
#include "fuzz/harness.h"
#include "tests/doubles/memory_file_system.h"

namespace {

constexpr char kTarget[] = "card_image";
constexpr char kCard_Name[] = "card.img";
// A small write buffer: the inputs are small, and a fresh 4 MiB per input
// would only cost time.
constexpr uint32_t kBuffer_Bytes = 0x10000;

// Standard output discards what is written to it while one lives.
class Quiet_Output {
 public:
  Quiet_Output() : saved_(std::cout.rdbuf(nullptr)) {}
  ~Quiet_Output() {
    std::cout.rdbuf(saved_);
    std::cout.clear();
  }

 private:
  std::streambuf* saved_;
};

template <class Work>
bool Works(Work work) {
  try {
    work();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

// The records of a catalogue in vector order, as the card holds them.
std::vector<std::vector<uint8_t>> Records(const Flash_Card_Catalogue& catalogue) {
  std::vector<std::vector<uint8_t>> records;
  catalogue.For_Each([&](const Catalogue_Entry& entry) {
    std::vector<uint8_t> record(kEntry_Record_Size);
    entry.Encode(record.data());
    records.push_back(record);
  });
  return records;
}

bool Loads(Flash_Card& card) {
  return Works([&] {
    Flash_Card_Header header(card);
    Refuse_Unfinished_Write_Back(card, header);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  });
}

// Loading refuses nothing that the check lets pass without a fault.
void Check_Against_Loading(Flash_Card& card) {
  const Card_Check check = Check_Card_Structures(card);
  const bool faultless = std::none_of(
      check.findings.begin(), check.findings.end(),
      [](const Card_Finding& finding) { return Severity_Of(finding) != Finding_Severity::kNote; });
  if (faultless) Fuzz_Check(kTarget, Loads(card), "a card the check finds sound does not load");
}

void List_And_Write_Back(Flash_Card& card) {
  Flash_Card_Header header(card);
  Refuse_Unfinished_Write_Back(card, header);
  Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  const Contents_Reader contents = [&card](const Catalogue_Entry& entry) {
    return Read_Disc_Contents(card, entry);
  };
  List_Catalogue(catalogue);
  Catalogue_Table(catalogue, contents);
  Catalogue_Json(catalogue, contents);

  Catalogue_Entry* live =
      catalogue.Find_First([](const Catalogue_Entry& entry) { return !entry.Is_Vacant(); });
  if (live != nullptr) catalogue.Delete_Entry(*live);
  Object_Area objects(card, catalogue, 0);
  Write_Back write_back(card, header, Old_Catalogue::kKept, Show_Stage);
  write_back.Before_Objects(objects, catalogue);
  write_back.Commit(catalogue, objects);
  const std::vector<std::vector<uint8_t>> written = Records(catalogue);

  Flash_Card_Header reloaded_header(card);
  Refuse_Unfinished_Write_Back(card, reloaded_header);
  Flash_Card_Catalogue reloaded(card, reloaded_header, kCatalogue_Address,
                                reloaded_header.Get_Entry_Count());
  Fuzz_Check(kTarget, Records(reloaded) == written, "the written catalogue reads back otherwise");
}

}  // namespace

void Fuzz_Card_Image(const uint8_t* data, size_t size) {
  Quiet_Output quiet_output;
  Quiet_Errors quiet_errors;
  const std::vector<uint8_t> image(data, data + size);
  {
    Memory_File_System files;
    files.Add_File(kCard_Name, image);
    Flash_Card card(files, kCard_Name, kBuffer_Bytes, 0);
    Works([&] { Check_Card(card); });
    Works([&] { Check_Against_Loading(card); });
    Works([&] { List_And_Write_Back(card); });
  }
  Memory_File_System files;
  files.Add_File(kCard_Name, image);
  Flash_Card card(files, kCard_Name, kBuffer_Bytes, 0);
  if (Works([&] { Run_Rescue(card, Rescue_Mode::kWrite); })) {
    Fuzz_Check(kTarget, Loads(card), "a rescued card does not load");
    const std::vector<uint8_t> rescued = *files.Get_Bytes(kCard_Name);
    Works([&] { Run_Rescue(card, Rescue_Mode::kWrite); });
    Fuzz_Check(kTarget, *files.Get_Bytes(kCard_Name) == rescued,
               "a second rescue changes a rescued card");
  }
}
