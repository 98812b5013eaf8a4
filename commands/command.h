// The command framework: one object per script command, one list per run.
//
// A run has three command phases, always over the whole list and in this order:
//
//   reading    Read_Command (command_reader.h) turns each script line into a command. The
//              constructor reads and checks every argument (and every host
//              file) and builds all that can be known without the card. DO
//              acts at once on the current disc options and is not kept.
//   updating   Update(run): each command finds or places its catalogue entry
//              in the new catalogue, in memory only.
//   executing  Execute(run): data moves between host files and the card, and
//              each command prints its progress line.
//
// Between updating and executing the driver prints the summary and checks
// that the new objects fit; nothing is written to the card or to a host file
// before the executing phase.
//
// The run's shared objects reach a command as a Run_Context, handed to Update
// and Execute. They do not exist yet while lines are read: the new catalogue
// is loaded after the last line, and the after-record only once the list's
// total is known. A constructor therefore sees only its line and the current
// disc options.
//
// Adding a command: derive from Command, give it a constructor
// (Script_Line&, const Disc_Options&) -- with a File_System& behind them when
// it reads host files while its line is read -- that reads its arguments with
// the readers of commands/tokenizer.h and ends with Expect_End (unless its last
// argument took the rest of the line), and give its keyword a row, with
// Read_As<Your_Class>, in a keyword table of commands/command_reader.cpp.
#ifndef COMMANDS_COMMAND_H_
#define COMMANDS_COMMAND_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/file_system.h"
#include "base/replacing_file.h"
#include "base/script_source.h"
#include "card/catalogue.h"
#include "card/catalogue_entry.h"
#include "card/flash_card.h"
#include "card/object_area.h"
#include "commands/disc_options.h"

// What the driver owns for the whole run and lends to every command. Host
// files are reached through the card's file system
// (Flash_Card::Get_File_System), which is the run's.
class Disc_Edit_Batch;

// Whether GET writes a .inf sidecar beside each file (--no-inf: not).
enum class Get_Sidecars { kWritten, kLeft_Out };

struct Run_Context {
  Flash_Card& card;
  // The catalogue as read at the start (empty after -f). BACKUP and EXTRACT
  // read objects through it; nothing changes it.
  const Flash_Card_Catalogue& old_catalogue;
  // Loaded again after all lines were read; ADD, NEW, DELETE, UNDELETE and
  // RENAME change it, and it alone is flushed and listed.
  Flash_Card_Catalogue& new_catalogue;
  // The objects as they will be: new objects are written through it.
  Object_Area& after_record;
  // EXTRACT's host files, written whole and put in place together once the
  // commands have run (base/replacing_file.h), and BACKUP's, which it puts
  // in place itself: their new names are synced together before the run
  // reports success.
  Replacing_File_Batch& host_files;
  // --inf: EXTRACT of a file also writes the ".inf" sidecar beside it
  // (commands/file_info.h).
  bool inf_sidecars;
  // --uef: EXTRACT of a tape writes a UEF file whatever its name
  // (commands/command_extract.h).
  bool uef_tapes;
  // GET's sidecars (commands/command_get.h).
  Get_Sidecars get_sidecars = Get_Sidecars::kWritten;
  // The edits of files inside discs (commands/disc_edit_batch.h): made
  // while updating, written together after the commands have run; none in a
  // run without them.
  Disc_Edit_Batch* disc_edits = nullptr;
};

class Command {
 public:
  // Takes a copy of the current disc options, so that a DO governs exactly
  // the commands read after it. The line must outlive the command (script
  // lines live for the whole run).
  Command(const Script_Line& line, const Disc_Options& options);
  virtual ~Command();

  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // The base versions do nothing. Failures end the run through Line_Error
  // against Get_Line(), or Fatal_Error where the command says so.
  virtual void Update(Run_Context& run);
  virtual void Execute(Run_Context& run);
  // A dry run's stand-in for Execute, after the fit check: the change Execute
  // makes to the new catalogue (which a dry run never writes), with every
  // check Execute makes; so a dry run refuses what the run would refuse. It
  // prints nothing but the lines that show a change the summary does not:
  // the object an ADD replaces, the one an UNDELETE brings back. The base
  // version does nothing: the other commands change the catalogue in
  // Update, or not at all.
  virtual void Rehearse(Run_Context& run);
  // The card room of the command's new object without its header sector:
  // its size rounded up to a multiple of 512; 0 for commands that add
  // nothing. 64 bits wide so that rounding a size near 4 GiB cannot wrap.
  virtual uint64_t Space_Needed() const;
  // The bytes Execute moves between the card and host files, for the
  // progress line (base/progress.h): Space_Needed unless the command says
  // otherwise. Known after Update.
  virtual uint64_t Bytes_To_Move(const Run_Context& run) const;
  // The entry an ADD or NEW puts on the card, known once its line is read;
  // nullptr for the other commands.
  virtual const Catalogue_Entry* Get_New_Entry() const;

  const Script_Line& Get_Line() const { return *line_; }
  const Disc_Options& Get_Disc_Options() const { return disc_options_; }

 protected:
  Disc_Options disc_options_;

 private:
  const Script_Line* line_;
};

// Which commands may share a run: one group per run, DO anywhere; DELETE and
// UNDELETE, which both set or clear deleted marks, may share one; the edits
// of files inside discs (PUT, ERASE...) form one of their own, and RECLAIM
// too.
enum class Command_Group {
  kNone,
  kAdd_New,
  kDelete,
  kRename,
  kBackup_Extract,
  kUndelete,
  kDisc_Edit,
  kReclaim
};

struct Command_List {
  explicit Command_List(File_System& files) : files(files) {}

  // The run's file system: ADD, ADD FOLDER and ADD MMB read host files
  // through it while their lines are read.
  File_System& files;
  // The run's current disc options: changed only by DO, copied by every command.
  Disc_Options current_options;
  std::vector<std::unique_ptr<Command>> commands;  // reading order; DO never kept
  uint32_t add_new_count = 0;
  uint32_t delete_count = 0;
  uint32_t undelete_count = 0;
  uint32_t rename_count = 0;
  uint32_t backup_extract_count = 0;
  uint32_t disc_edit_count = 0;
  uint32_t reclaim_count = 0;
  // Card room of all ADD and NEW objects, header sectors included. 64 bits:
  // many large objects must fail the fit check, not wrap around into it.
  uint64_t total = 0;
  bool nothing_to_execute = false;
  // The card's catalogue as read, when the run has one: ADD FOLDER skips
  // files whose objects it holds already.
  const Flash_Card_Catalogue* card_catalogue = nullptr;
  // The card itself, for ADD FOLDER and ADD MMB to compare such objects'
  // bytes with a file's.
  Flash_Card* card = nullptr;
  // Lines that ADD FOLDER made, one per file; a deque, so that the commands
  // that point to them stay valid as more are made.
  std::deque<Script_Line> made_lines;
};

// Counts the command in its group, adds the room of ADD and NEW objects
// (Space_Needed plus the header sector) to the total, and appends it.
// Commands of group kNone (DO) are dropped.
void Append_Command(Command_List& list, Command_Group group, std::unique_ptr<Command> command);

// After the last line: warns "no commands to execute" (and sets the flag) when
// nothing was kept, and ends the run when commands of different groups are mixed.
void Check_Mix(Command_List& list);

#endif  // COMMANDS_COMMAND_H_
