// The edits of files inside a DFS or ADFS disc on the card, in place:
//
//   PUT <disc type> <disc> <name|-> <load|-> <exec|-> <host file>
//   ERASE <disc type> <disc> <name or pattern>
//   RENAME <disc type> <disc> <old name> <new name>
//   ACCESS <disc type> <disc> <name or pattern> [<letters>]
//   TITLE <disc type> <disc> [:<drive>] <title>
//   OPT <disc type> <disc> [:<drive>] <boot option 0 to 3>
//   CDIR ADFS DISC <disc> <directory path>
//
// <disc type> is DFS DISC or ADFS DISC, <disc> its number or name as DELETE
// takes it, and names are in the disc's own syntax (discs/disc_file_name.h):
// $.ELITE, :2.B.GAME, $.GAMES.ELITE. PUT's addresses are hexadecimal, up to
// 8 digits (DFS keeps 18 bits: FFFF1900 is the machine's own memory); "-"
// takes the name or an address from the host file's 22-byte information
// header (commands/file_info.h), or when it has none from its .inf sidecar
// (commands/inf_sidecar.h), whose access byte is taken too. The title is the
// rest of the line, in double quotes where it holds blanks.
//
// The host file is read while the line is read. Each edit is made while
// updating, on the disc as the run's earlier edits leave it (the run's
// Disc_Edit_Batch, commands/disc_edit_batch.h), so a refusal stops the run
// before anything is written: "line N: DFS disc 'GAMES': <the disc's
// reason>". A PUT that finds no run of free sectors large enough compacts
// the side first where a DO COMPACT came before it (the compaction, which
// moves files over used sectors, goes through the card's journal whole);
// else it is refused with the sizes and the ways out. Execute prints what
// the edit does; a dry run prints the same
// with the runs it would write. The batch is written once every command has
// run. These commands form a group of their own.
#ifndef COMMANDS_COMMAND_DISC_EDIT_H_
#define COMMANDS_COMMAND_DISC_EDIT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "commands/command.h"
#include "commands/disc_reference.h"
#include "discs/disc_change.h"

enum class Disc_Edit_Kind {
  kPut,
  kErase,
  kRename,
  kAccess,
  kTitle,
  kBoot_Option,
  kCreate_Directory
};

class Command_Disc_Edit : public Command {
 public:
  Command_Disc_Edit(Script_Line& line, const Disc_Options& options, File_System& files,
                    Disc_Edit_Kind kind);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  void Rehearse(Run_Context& run) override;

 private:
  void Read_Put(Script_Line& line, File_System& files);
  void Read_Drive(Script_Line& line);
  quelbrin::Disc_Change Make_Change(const quelbrin::Disc_View& view) const;
  // What the edit does, as its progress line says it.
  std::string Action() const;

  Disc_Edit_Kind kind_;
  Disc_Reference disc_;
  quelbrin::Disc_File_Name name_;
  quelbrin::Disc_File_Name new_name_;
  std::string text_;  // ACCESS's letters, TITLE's title
  uint32_t drive_ = 0;
  uint32_t number_ = 0;  // OPT's boot option
  uint32_t load_ = 0;
  uint32_t exec_ = 0;
  std::optional<uint32_t> access_;
  std::vector<uint8_t> data_;
  const Catalogue_Entry* target_ = nullptr;  // owned by the new catalogue
  quelbrin::Disc_Change change_;
  bool compacted_ = false;  // DO COMPACT made room for a PUT
};

#endif  // COMMANDS_COMMAND_DISC_EDIT_H_
