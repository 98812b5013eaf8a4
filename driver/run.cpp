#include "driver/run.h"

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "base/progress.h"
#include "base/replacing_file.h"
#include "base/stage.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_report.h"
#include "card/describe.h"
#include "card/flash_card.h"
#include "card/object_area.h"
#include "card/reclaim.h"
#include "card/write_back.h"
#include "commands/command.h"
#include "commands/command_reader.h"
#include "commands/disc_contents.h"
#include "commands/disc_edit_batch.h"
#include "driver/card_check.h"
#include "driver/program.h"
#include "driver/rescue_report.h"
#include "support/hex_text.h"

namespace {

using quelbrin::Hex8;

// The listings asked for, of `catalogue`: the entry records (-l), the table
// (--list) and the JSON document (--json), each with the disc contents when
// --contents asks for them.
void Print_Listings(const Run_Options& options, const Flash_Card& card,
                    const Flash_Card_Catalogue& catalogue) {
  Contents_Reader contents;
  if (options.contents) {
    const Disc_Layout layout = options.layout ? Disc_Layout::kShown : Disc_Layout::kLeft_Out;
    contents = [&card, layout](const Catalogue_Entry& entry) {
      return Read_Disc_Contents(card, entry, layout);
    };
  }
  if (options.list_records) List_Catalogue(catalogue);
  if (options.list_table) {
    std::cout << "\nCatalogue :\n" << Catalogue_Table(catalogue, contents);
    std::cout.flush();
  }
  if (options.list_json) Document_Output() << Catalogue_Json(catalogue, contents) << std::flush;
}

// What a run that does not fit needs and what the card has: the new objects
// and catalogue entries against the free room, and the room that deleted
// objects still hold, which RECLAIM frees.
std::string Fit_Hint(const Flash_Card_Catalogue& old_catalogue,
                     const Flash_Card_Catalogue& new_catalogue, const Object_Area& before,
                     const Object_Area& after) {
  const Catalogue_Figures figures = Count_Catalogue(old_catalogue);
  const uint64_t needed = uint64_t{after.Get_Extent()} - before.Get_Extent() +
                          new_catalogue.Get_Catalogue_Bytes() - old_catalogue.Get_Catalogue_Bytes();
  std::string hint = "the run needs " + std::to_string(Kilobytes_Up(needed)) + "K, the card has " +
                     std::to_string(figures.free_bytes / 1024) + "K free";
  if (figures.deleted_bytes == 0) return hint;
  return hint + "\ndeleted objects hold " + std::to_string(Kilobytes_Up(figures.deleted_bytes)) +
         "K: RECLAIM, in a run of its own, makes it free";
}

// A run writes the card unless it only extracts and backs up: so it is asked
// to before anything is updated or executed (an ADD, DELETE or RENAME that
// a read-only card would stop after "Executing done").
bool Writes_Card(const Command_List& commands) {
  return commands.commands.size() > commands.backup_extract_count;
}

// --verify: every sector the run wrote read back from the card itself.
void Verify_Card(const Run_Options& options, Flash_Card& card) {
  if (!options.verify || !card.Has_Unverified_Writes()) return;
  Show_Stage("Verifying what was written", "Verifying done", [&] {
    const uint64_t sectors = card.Verify_Written();
    std::cout << "Read back " << sectors << " sectors of the card as written\n";
  });
}

// A run of RECLAIM: the plan against the card as it is, printed; then, unless
// -n, the moves, each through a transaction of its own (card/reclaim.h).
void Run_Reclaim(const Run_Options& options, Flash_Card& card, Flash_Card_Header& header,
                 const Flash_Card_Catalogue& catalogue) {
  const Reclaim_Plan plan = Plan_Reclaim(catalogue);
  if (plan.Is_Empty()) {
    std::cout << "\nNothing to reclaim: the card holds no deleted objects\n";
    if (options.dry_run)
      std::cout << "\nDry run: nothing was written.\n";
    else
      std::cout << "\nFinished !\n";
    std::cout.flush();
    return;
  }
  std::cout << "\nReclaiming " << Kilobytes_Up(plan.gained) << "K: " << plan.moves.size()
            << (plan.moves.size() == 1 ? " object moves" : " objects move") << " up ("
            << Kilobytes_Up(plan.bytes_moved) << "K), " << plan.dropped.size()
            << (plan.dropped.size() == 1 ? " deleted entry leaves" : " deleted entries leave")
            << " the catalogue (UNDELETE cannot bring "
            << (plan.dropped.size() == 1 ? "it" : "them") << " back)\n";
  for (const Catalogue_Entry& entry : plan.dropped) {
    std::cout << "Drops " << Describe_Kind(entry, Kind_Text::kPhrase) << " (deleted) at "
              << Hex8(entry.Get_Card_Address()) << "\n";
  }
  for (const Reclaim_Move& move : plan.moves) {
    std::cout << "Moves " << Describe_Kind(move.entry, Kind_Text::kPhrase) << " from "
              << Hex8(move.entry.Get_Card_Address()) << " to " << Hex8(move.to) << "\n";
  }
  std::cout.flush();
  if (const std::optional<uint64_t> shortfall = Journal_Shortfall(catalogue, plan)) {
    Fatal_Error("the free space cannot hold the journal of a move",
                "RECLAIM journals in the free space each object that moves over its own old "
                "bytes, which needs " +
                    std::to_string(Kilobytes_Up(*shortfall)) +
                    "K more: BACKUP the card and run the backup's script with -f instead");
  }
  if (options.dry_run) {
    std::cout << "\nDry run: nothing was written.\n";
    std::cout.flush();
    return;
  }
  Show_Stage("Reclaiming deleted room", "Reclaiming done", [&] {
    const Progress_Scope progress("Moving", plan.bytes_moved);
    Reclaim(card, header, catalogue, plan);
  });
  Verify_Card(options, card);
  const Flash_Card_Catalogue reclaimed(card, header, kCatalogue_Address, header.Get_Entry_Count());
  Print_Listings(options, card, reclaimed);
  std::cout << "\nFinished !\n";
  std::cout.flush();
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

void Run_Card(File_System& files, Run_Options& options) {
  Set_Progress_Mode(options.progress);
  Set_Line_Echo(options.script.lines.size() > kLong_Run_Lines);
  const std::unique_ptr<File_Lock> lock = Lock_Card_Device(files, options.card.device);
  Flash_Card card(files, options.card.device, kCard_Buffer_Size, Area_Offset(options.card.area));
  if (options.verify) card.Remember_Writes();
  if (options.check) return Check_Card(card);
  if (options.rescue) {
    if (!options.dry_run) card.Open_For_Writing();
    Run_Rescue(card, options.dry_run ? Rescue_Mode::kDry_Run : Rescue_Mode::kWrite);
    return Verify_Card(options, card);
  }
  Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size);
  Refuse_Unfinished_Write_Back(card, header);
  auto old_catalogue = std::make_unique<Flash_Card_Catalogue>(card, header, kCatalogue_Address,
                                                              header.Get_Entry_Count());
  if (options.discard) {
    if (!options.dry_run) card.Open_For_Writing();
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

  Command_List commands(files);
  commands.card_catalogue = old_catalogue.get();
  commands.card = &card;
  Show_Stage("Reading commands", "Reading done", [&] {
    for (Script_Line& line : options.script.lines) Read_Command(commands, line);
  });
  Check_Mix(commands);
  if (!options.dry_run && Writes_Card(commands)) card.Open_For_Writing();
  if (commands.reclaim_count > 0) return Run_Reclaim(options, card, header, *old_catalogue);

  Flash_Card_Catalogue new_catalogue(*old_catalogue);
  Object_Area after(card, *old_catalogue, commands.total);
  Replacing_File_Batch host_files;
  Run_Context run{card,       *old_catalogue,       new_catalogue,    after,
                  host_files, options.inf_sidecars, options.uef_tapes};
  if (options.no_inf) run.get_sidecars = Get_Sidecars::kLeft_Out;
  Disc_Edit_Batch disc_edits;
  run.disc_edits = &disc_edits;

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
    Fatal_Error("the new objects do not fit",
                Fit_Hint(*old_catalogue, new_catalogue, before, after));
  }
  if (options.dry_run) {
    // DELETE, RENAME and UNDELETE change the catalogue while they execute: carried out
    // on the catalogue in memory, which is never written, they meet every
    // refusal the run would meet. No listing: the run's is not this one.
    if (!commands.nothing_to_execute) {
      for (auto& command : commands.commands) command->Rehearse(run);
    }
    std::cout << "\nDry run: nothing was written.\n";
    std::cout.flush();
    return;
  }

  Write_Back write_back(
      card, header, options.discard ? Old_Catalogue::kDiscarded : Old_Catalogue::kKept, Show_Stage);
  write_back.Before_Objects(after, new_catalogue);
  if (!commands.nothing_to_execute) {
    uint64_t bytes = 0;
    for (const auto& command : commands.commands) bytes += command->Bytes_To_Move(run);
    write_back.Execute([&] {
      Show_Stage("Executing commands", "Executing done", [&] {
        const Progress_Scope progress(commands.add_new_count > 0 ? "Writing" : "Reading", bytes);
        try {
          for (auto& command : commands.commands) command->Execute(run);
        } catch (const Failure&) {
          // The copies made before the failure are kept, whole, as they
          // always were; the failure is what the run reports.
          std::string ignored;
          static_cast<void>(host_files.Commit(&ignored));
          throw;
        }
      });
    });
  }
  // The edits of files inside discs, over every disc of the run, as one.
  disc_edits.Commit(card, header, new_catalogue.Get_Catalogue_End(), Show_Stage);
  write_back.Commit(new_catalogue, after);
  Verify_Card(options, card);
  // The host files that EXTRACT and BACKUP wrote reach storage too before
  // the run reports success: their data before their names, then their
  // directories, synced together.
  std::string unsynced_target;
  Check_Written(host_files.Commit(&unsynced_target), unsynced_target);
  Check_Written(host_files.Sync_Names(&unsynced_target), unsynced_target);
  Print_Listings(options, card, new_catalogue);
  std::cout << "\nFinished !\n";
  std::cout.flush();
}
