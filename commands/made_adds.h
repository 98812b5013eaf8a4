// The ADD commands that one line makes for many objects: ADD FOLDER (one per
// file of a directory) and ADD MMB (one per disc of an MMB file).
//
// Such a line never stops the run for one object. Every object it cannot add
// -- a file that does not read, a tape with no blocks, a ROM whose FS number
// another object has, a disc that does not open -- is skipped with a warning
// that names it and says why; the others are added.
//
// Names are made, not typed, so they are made to fit: every byte a name
// cannot hold becomes "_", the name is cut to 48 characters, and where it is
// taken -- by any live named object on the card, tool, medium or file, or by
// any ADD or NEW of the run read so far, whichever line made it -- "~2",
// "~3", ... is added (the name cut further to keep 48). An object is skipped
// as already there only when the card holds it under one of those names,
// of the same type and kind, with the same bytes (Command_Add::
// Holds_Same_Object), so that adding a folder again adds only what is new,
// and a newer version of a file goes on beside the old one. An FS ROM is
// known by its number: one the card holds with the same bytes is skipped as
// already there; one whose number the card holds with other bytes, or that
// an earlier line of the run adds already, is skipped with a warning.
//
// Under DO REPLACE an object whose name (or FS number) the card holds for
// an object of the same kind with other bytes takes that name and replaces
// it (commands/command_add.h), where without it the name gets its "~N" and
// the FS ROM is skipped; the same bytes are still skipped as already there.
//
// Each command made is printed as the line made for it, and each silent
// skip likewise, while the line is read, so -n shows the whole plan:
//
//   Folder line 1.1: ADD DFS DISC I ELITE discs/elite.dsd
//   Folder line 1.1: skipping 'discs/games.ssd': the card holds a medium named 'GAMES'
#ifndef COMMANDS_MADE_ADDS_H_
#define COMMANDS_MADE_ADDS_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/script_source.h"
#include "commands/command.h"
#include "commands/command_add.h"

// `text` with every byte that an object name cannot hold (a blank, a control
// or non-ASCII byte) made "_"; "_" for an empty text or "-".
std::string Object_Name_Stem(const std::string& text);

class Made_Adds {
 public:
  // Builds the command of one object from the line made for it; it may fail
  // (throw a Failure), which skips the object.
  using Maker = std::function<std::unique_ptr<Command_Add>(Script_Line& made)>;

  // `label` begins every line printed ("Folder", "MMB").
  Made_Adds(Command_List& list, const Script_Line& line, std::string label);

  // One object. `subject` names it in messages ("'discs/elite.dsd'");
  // the line made is "ADD <words> <name> <tail>", without the name for an
  // FS ROM (empty `stem`). The command is made with the stem cut to 48 as
  // its name and named again once the name is settled.
  void Add(const std::string& subject, const std::string& words, const std::string& stem,
           const std::string& tail, const Maker& make);
  // Skips an object with a warning.
  void Skip(const std::string& subject, const std::string& why) const;

  uint32_t Get_Placed() const { return placed_; }

 private:
  // The first name the stem gives that the card and the run leave free, or
  // nothing when the card holds this very object under one of them (said).
  bool Settle_Name(const std::string& subject, const std::string& stem, Command_Add& command,
                   std::string* name) const;
  // Whether an FS ROM's number is free; skips it (said) when not.
  bool FS_Number_Free(const std::string& subject, Command_Add& command) const;
  void Say(const std::string& text) const;

  Command_List& list_;
  const Script_Line& line_;
  std::string label_;
  uint32_t placed_ = 0;
};

#endif  // COMMANDS_MADE_ADDS_H_
