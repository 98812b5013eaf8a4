#include "driver/run.h"

#include <iostream>
#include <memory>
#include <sstream>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "base/stage.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_report.h"
#include "card/flash_card.h"
#include "card/object_area.h"
#include "card/rescue.h"
#include "card/write_back.h"
#include "commands/command.h"
#include "commands/disc_contents.h"
#include "driver/card_check.h"
#include "driver/program.h"
#include "support/hex_text.h"

namespace {

std::string Hex8(uint64_t value) {
  return quelbrin::Hex_Text(value, 8);
}

// The listings asked for, of `catalogue`: the entry records (-l), the table
// (--list) and the JSON document (--json), each with the disc contents when
// --contents asks for them.
void Print_Listings(const Run_Options& options, const Flash_Card& card,
                    const Flash_Card_Catalogue& catalogue) {
  Contents_Reader contents;
  if (options.contents) {
    contents = [&card](const Catalogue_Entry& entry) { return Read_Disc_Contents(card, entry); };
  }
  if (options.list_records) List_Catalogue(catalogue);
  if (options.list_table) {
    std::cout << "\nCatalogue :\n" << Catalogue_Table(catalogue, contents);
    std::cout.flush();
  }
  if (options.list_json) Document_Output() << Catalogue_Json(catalogue, contents) << std::flush;
}

}  // namespace

std::string Summary_Text(const Summary_Figures& f) {
  const uint64_t old_bytes = uint64_t{f.old_entry_count} * kEntry_Record_Size;
  const uint64_t new_bytes = uint64_t{f.new_entry_count} * kEntry_Record_Size;
  std::ostringstream text;
  text << "\nFlash card info + changes\n=========================\nCatalogue entries : "
       << f.old_entry_count << " (grows to " << f.new_entry_count << ")\n";
  text << "Catalogue at      : " << Hex8(f.catalogue_address) << " + " << Hex8(old_bytes) << " (+ "
       << Hex8(new_bytes - old_bytes) << " -> " << Hex8(f.catalogue_address) << " + "
       << Hex8(new_bytes) << ")\n";
  text << "Objects at        : " << Hex8(f.before_start) << " + " << Hex8(f.before_extent) << " (+ "
       << Hex8(f.after_extent - f.before_extent) << " -> " << Hex8(f.after_start) << " + "
       << Hex8(f.after_extent) << ")\n";
  return text.str();
}

void Run_Card(Run_Options& options) {
  const std::unique_ptr<File_Lock> lock = Lock_Card_Device(options.card.device);
  Flash_Card card(options.card.device, kCard_Buffer_Size, Area_Offset(options.card.area));
  if (options.check) return Check_Card(card);
  if (options.rescue) return Rescue_Card(card, options.dry_run);
  Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size);
  Refuse_Unfinished_Write_Back(card, header);
  auto old_catalogue = std::make_unique<Flash_Card_Catalogue>(card, header, kCatalogue_Address,
                                                              header.Get_Entry_Count());
  if (options.discard) {
    std::cout << "\n!! Discarding old flash card contents, due to '-f' !!" << std::endl;
    header.Set_Entry_Count(0);
    header.Set_Free_Pointer(old_catalogue->Get_Objects_End());
    // The object data stays; only the catalogue forgets it.
    old_catalogue.reset();
    old_catalogue = std::make_unique<Flash_Card_Catalogue>(card, header, kCatalogue_Address,
                                                           header.Get_Entry_Count());
  }
  if (options.Listing_Only()) {
    Print_Listings(options, card, *old_catalogue);
    return;
  }
  const Object_Area before(card, *old_catalogue, 0);

  Command_List commands;
  Show_Stage("Reading commands", "Reading done", [&] {
    for (Script_Line& line : options.script.lines) Read_Command(commands, line);
  });
  Check_Mix(commands);

  Flash_Card_Catalogue new_catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
  Object_Area after(card, *old_catalogue, commands.total);
  Run_Context run{card, *old_catalogue, new_catalogue, after};

  if (!commands.nothing_to_execute) {
    Show_Stage("Updating commands", "Updating done", [&] {
      for (auto& command : commands.commands) command->Update(run);
    });
  }

  Summary_Figures figures;
  figures.old_entry_count = old_catalogue->Get_Entry_Count();
  figures.new_entry_count = new_catalogue.Get_Entry_Count();
  figures.catalogue_address = kCatalogue_Address;
  figures.before_start = before.Get_Start();
  figures.before_extent = before.Get_Extent();
  figures.after_start = after.Get_Start();
  figures.after_extent = after.Get_Extent();
  std::cout << Summary_Text(figures);
  std::cout.flush();

  // Counted in 64 bits on both sides: a total beyond the objects start gives
  // a start of 0, which lies below every catalogue end.
  if (uint64_t{after.Get_Start()} < new_catalogue.Get_Catalogue_End()) {
    Fatal_Error("the new objects do not fit");
  }
  if (options.dry_run) {
    // No listing: DELETE and RENAME change the catalogue only while they
    // execute, so it would not show the card as the run would leave it.
    std::cout << "\nDry run: nothing was written.\n";
    std::cout.flush();
    return;
  }

  Write_Back write_back(card, header, options.discard);
  write_back.Before_Objects(after);
  if (!commands.nothing_to_execute) {
    write_back.Execute([&] {
      Show_Stage("Executing commands", "Executing done", [&] {
        for (auto& command : commands.commands) command->Execute(run);
      });
    });
  }
  write_back.Commit(new_catalogue, after);
  // The host files that EXTRACT and BACKUP wrote reach storage too before
  // the run reports success: their directories, synced together.
  std::string unsynced_target;
  Check_Written(Active_File_System().Sync_Noted(&unsynced_target), unsynced_target);
  Print_Listings(options, card, new_catalogue);
  std::cout << "\nFinished !\n";
  std::cout.flush();
}
