#include "commands/card_check.h"

#include <algorithm>
#include <iostream>

#include "base/host_open.h"
#include "base/messages.h"
#include "base/stage.h"
#include "card/catalogue_check.h"
#include "card/hints.h"
#include "commands/fs_rom.h"
#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"

namespace {

using Entries = std::vector<std::unique_ptr<Catalogue_Entry>>;

// One object's bytes on the card, seen as a read-only file of its own: the
// disc library opens a disc from it as from a host file, reading only the
// sectors it needs.
class Object_File : public File {
 public:
  Object_File(std::unique_ptr<File> device, uint64_t base, uint64_t length)
      : device_(std::move(device)), base_(base), length_(length) {}

  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override {
    *count = 0;
    if (offset >= length_) return Io_Status{};
    return device_->Read_At(base_ + offset, destination,
                            size_t(std::min<uint64_t>(length, length_ - offset)), count);
  }
  Io_Status Write_At(uint64_t, const void*, size_t) override { return Io_Status{EBADF}; }
  Io_Status Sync() override { return Io_Status{EBADF}; }
  Io_Status Get_Status(Path_Status* status) override {
    *status = Path_Status{};
    status->kind = Path_Kind::kRegular;
    status->size = length_;
    status->readable = true;
    return Io_Status{};
  }
  Io_Status Close() override { return device_->Close(); }

 private:
  std::unique_ptr<File> device_;
  uint64_t base_;
  uint64_t length_;
};

void Check_FS(Flash_Card& card, const std::string& entry, const Catalogue_Entry& fs,
              Check_Report& report) {
  const uint32_t number = fs.Get_Subtype();
  if (fs.Get_Size() != kFS_Rom_Size) {
    if (!FS_Number_Fits(number, 0)) {
      report.Fault(entry + " is " + std::to_string(fs.Get_Size()) + " bytes long, not a ROM of " +
                   FS_Name(number));
    }
    return;
  }
  std::vector<uint8_t> rom(kFS_Rom_Size);
  if (!card.Read_If_Present(fs.Get_Card_Address(), rom.data(), uint32_t(rom.size()))) {
    return report.Fault(entry + ": its ROM cannot be read");
  }
  const uint32_t detected = Recognise_FS(rom);
  if (FS_Number_Fits(number, detected)) return;
  report.Fault(entry + " holds " +
               (detected == 0 ? "no known ROM"
                              : "the ROM of FS #" + std::to_string(detected) + " (" +
                                    FS_Name(detected) + ")") +
               ", not " + FS_Name(number));
}

void Check_Disc(Flash_Card& card, const std::string& entry, const Catalogue_Entry& disc, bool adfs,
                Check_Report& report) {
  const uint64_t length = disc.Get_Data_Length();
  // The sides of a disc lie one behind the other: each opens where the one
  // before it ends by its own structures.
  uint32_t side = 0;
  for (uint64_t offset = 0; offset < length; ++side) {
    auto file =
        std::make_unique<Object_File>(Open_Card_Device(card.Get_Device(), Open_Mode::kRead),
                                      card.Get_Area_Offset() + disc.Get_Card_Address(), length);
    std::unique_ptr<quelbrin::CFS_Drive> drive;
    if (adfs) {
      drive = std::make_unique<quelbrin::CADFS_Drive>(*file, length, uint32_t(offset), false);
    } else {
      drive = std::make_unique<quelbrin::CDFS_Drive>(*file, length, uint32_t(offset), false);
    }
    const quelbrin::Drive_Error error = drive->Check();
    if (error != quelbrin::kDrive_Sound) {
      return report.Fault(entry + (side == 0 ? "" : ": its side " + std::to_string(side + 1)) +
                          " does not open sound: " + quelbrin::Drive_Error_Text(error));
    }
    if (drive->Get_Size() == 0) return;
    offset += uint64_t{drive->Get_Size()} * quelbrin::kSector_Bytes;
  }
}

}  // namespace

void Check_Card(Flash_Card& card) {
  Check_Report report;
  Entries entries;
  Show_Stage("Checking flash card", "Checking done", [&] {
    entries = Check_Catalogue(card, report);
    for (uint32_t i = 0; i < entries.size(); ++i) {
      const Catalogue_Entry& entry = *entries[i];
      if (entry.Is_Vacant()) continue;
      Object_Kind kind;
      if (!Find_Object_Kind(entry.Get_Type_Code(), &kind)) continue;
      if (kind == Object_Kind::kFS) Check_FS(card, Entry_Text(i, entry), entry, report);
      if (kind == Object_Kind::kDFS_Disc || kind == Object_Kind::kADFS_Disc) {
        Check_Disc(card, Entry_Text(i, entry), entry, kind == Object_Kind::kADFS_Disc, report);
      }
    }
  });
  const auto count = [](uint32_t number, const char* one, const char* more) {
    return std::to_string(number) + " " + (number == 1 ? one : more);
  };
  const std::string faults = count(report.Get_Faults(), "fault", "faults");
  std::cout << "\nCheck             : " << count(uint32_t(entries.size()), "entry", "entries")
            << ", " << faults << ", " << count(report.Get_Notes(), "note", "notes") << '\n';
  std::cout.flush();
  if (report.Get_Faults() == 0) return;
  Fatal_Error("the flash card at '" + card.Get_Device() + "' has " + faults,
              report.Get_Catalogue_Faults() > 0 ? kHint_Rescue : "");
}
