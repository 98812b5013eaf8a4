// ADD: puts the contents of a host file onto the card as a new object.
//
//   ADD FS <FS number> <file>                 16K ROM; 0 asks for detection
//   ADD TOOL <name> <file>
//   ADD DFS DISC <N|I> <name> <file>          N sides one after the other,
//   ADD ADFS DISC <N|I> <name> <file>         I tracks interleaved
//   ADD TELFS DISC <name> <file>
//   ADD TAPE <name> <file>                    UEF file or raw tape data
//   ADD UE <UE number> <file>                 4K image
//   ADD FILE <name|-> <load|-> <exec|-> <file>  "-": from the information header
//
// (ADD MEDIUM is refused: a medium is always of one kind.) The file name is the
// rest of the line.
//
// The constructor is the reading phase: it examines the host file with the
// recognisers of fs_rom.h, uef_tape.h, file_info.h and disc_preparation.h, and
// builds the entry with its final size, so that every fault of the file stops
// the run before anything is written. Update places the entry below the other
// new objects; Execute writes the object.
//
// Under DO REPLACE (commands/command_do.h), Update marks deleted the live
// object of the same kind and name (FS, UE: number) that the card held before
// the run, instead of refusing the name, and Execute says "Replacing" for
// "Adding"; a dry run's Rehearse names the object replaced. A name held by an
// object of another kind, or by the object of an earlier line of the run, is
// refused as without it; no such object at all makes it a plain ADD.
//
// The host file is read again in Execute. If it is no longer what was read --
// another size, another tape count, a disc image that now processes to another
// size or layout -- the run ends before any byte of the object is written,
// rather than put an object of another size (or garbage) into the room that
// was placed.
#ifndef COMMANDS_COMMAND_ADD_H_
#define COMMANDS_COMMAND_ADD_H_

#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.h"
#include "commands/host_files.h"
#include "commands/uef_tape.h"

// Where the bytes of the object come from when it is written.
enum class Add_Source : int32_t {
  kPlain = 0,       // the host file as it is: FS, TOOL, TELFS DISC, UE
  kDFS_Disc = 1,    // a DFS disc image, possibly converted and processed
  kADFS_Disc = 2,   // an ADFS disc image, likewise
  kBuilt_Tape = 3,  // a tape built in memory: UEF blocks, or an unpacked gzip file
  kRaw_Tape = 4,    // raw tape data, as it is
  kFile = 5,        // the host file behind its information header, if any
};

class Command_Add : public Command {
 public:
  // The host file is read through `files`, which must outlive the command.
  Command_Add(Script_Line& line, const Disc_Options& options, File_System& files);
  // ADD MMB's command for one disc of an MMB file: a DFS disc named `name`
  // from the `size` bytes at `offset` of the host file, as ADD DFS DISC N
  // would add it from a file of its own, but refused when it does not read
  // as a sound DFS disc (commands/disc_preparation.h); `line` is the line
  // made for it.
  Command_Add(const Script_Line& line, const Disc_Options& options, File_System& files,
              const std::string& name, const std::string& host_file_name, uint64_t offset,
              uint64_t size);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  void Rehearse(Run_Context& run) override;
  uint64_t Space_Needed() const override;
  const Catalogue_Entry* Get_New_Entry() const override { return entry_; }

  const std::string& Get_Host_File_Name() const { return host_file_name_; }
  // Gives the new object another name before Update: ADD FOLDER and ADD MMB
  // make a name unique once they know the object.
  void Name_New_Object(const std::string& name) { entry_->Set_Name(name); }
  // Whether `held`, an object on the card of the new object's type and kind,
  // holds what this command would write: the same bytes; for a DFS or ADFS
  // disc, the same disc (commands/disc_contents.h), however DO stored it.
  bool Holds_Same_Object(Flash_Card& card, const Catalogue_Entry& held) const;

 private:
  void Read_FS(Script_Line& line);
  void Read_Plain(Script_Line& line, Object_Kind kind);
  void Read_Disc(Script_Line& line, Object_Kind kind);
  void Read_Tape(Script_Line& line);
  void Read_UE(Script_Line& line);
  void Read_File(Script_Line& line);
  // The tape that a UEF or gzip file gives, in `tape` (kept only when
  // producing): unpacked, and for a UEF file its blocks and the end byte.
  // Returns what was left out of a UEF file.
  Tape_Blocks Build_Tape(const Script_Line& line, std::vector<uint8_t>& tape, Tape_Pass pass) const;
  // Reads the file name (which must exist) and records it and its size.
  void Read_Host_File_Name(Script_Line& line);

  File_System& files_;
  // The new object's entry, held here until Update hands it to the new
  // catalogue; entry_ points to it here, then there.
  std::optional<Catalogue_Entry> new_entry_;
  Catalogue_Entry* entry_ = nullptr;
  std::string host_file_name_;
  // The host file's size and stamp as the reading phase found them.
  uint64_t host_file_size_ = 0;
  Host_File_Stamp host_file_stamp_;
  Add_Source source_ = Add_Source::kPlain;
  // FILE: bytes at the start of the host file that are not part of the object.
  uint32_t header_length_ = 0;
  // DFS and ADFS DISC: the layout of the object as the reading phase found it.
  uint64_t disc_layout_ = 0;
  // Where the object's bytes start in the host file: 0 but for a disc of an
  // MMB file, whose host_file_size_ is the disc's size.
  uint64_t host_offset_ = 0;
  // The card address of the object this one replaces; 0 when none (no object
  // lies at 0, where the card's header is).
  uint32_t replaced_address_ = 0;
};

#endif  // COMMANDS_COMMAND_ADD_H_
