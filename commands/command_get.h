// GET: copies files out of a DFS or ADFS disc on the card into host files.
//
//   GET <DFS DISC | ADFS DISC> <FS number... | disc name> <file or pattern> <host file or folder>
//
//   GET DFS DISC GAMES $.ELITE elite.bin     one file
//   GET DFS DISC GAMES * games/              every file of $ into games/
//   GET DFS DISC GAMES :2.*.* side2/         every file of the second side
//   GET ADFS DISC WORK $.GAMES.* games/
//
// The host name is a folder when it ends in "/" (or "\") or names a folder
// already: every file the pattern names goes into it (the folder made when
// missing, with the folders above it), each under a name made safe for every host
// (commands/host_file_names.h). Otherwise it is the one file's copy, and a
// pattern must name exactly one file. A pattern that names no file fails
// while updating, before any host file is written.
//
// The disc is looked up in the old catalogue and read through its view
// (discs/disc_view.h): only the catalogue, map and directories while
// updating, then each file's own sectors. Every copy gets a sidecar beside
// it, "<host name>.inf" (commands/inf_sidecar.h: the exact name on the disc,
// its addresses as the disc holds them, length, access byte and CRC=),
// unless the run has --no-inf. Copies and sidecars go into the run's batch of
// host files (base/replacing_file.h), put in place together once every
// command has run. GET runs with EXTRACT and BACKUP.
#ifndef COMMANDS_COMMAND_GET_H_
#define COMMANDS_COMMAND_GET_H_

#include <memory>
#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/disc_reference.h"

class Command_Get : public Command {
 public:
  Command_Get(Script_Line& line, const Disc_Options& options);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  uint64_t Bytes_To_Move(const Run_Context& run) const override;

 private:
  struct Copy {
    quelbrin::Disc_Object object;
    uint64_t position;  // of its bytes in the disc object: Execute opens no view
    std::string host_name;
  };

  void Add_Copy(const quelbrin::Disc_View& view, const quelbrin::Disc_Object& object,
                const std::string& host_name);

  Disc_Reference disc_;
  quelbrin::Disc_File_Name pattern_;
  std::string host_name_;
  const Catalogue_Entry* target_ = nullptr;  // owned by the old catalogue
  std::string folder_;                       // empty: one file to host_name_
  std::vector<Copy> copies_;
};

#endif  // COMMANDS_COMMAND_GET_H_
