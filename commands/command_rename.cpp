/*
 * Reads both names of a RENAME under one object kind, finds the target entry while updating, and
 * checks the new name and renames while executing or rehearsing. Update must run first, since the
 * later steps use its pointer untested.
 */
#include "commands/command_rename.h"

#include <iostream>

#include "base/messages.h"
#include "card/describe.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"

Command_Rename::Command_Rename(Script_Line& line, const Disc_Options& options)
    : Command(line, options) {
  const Object_Kind kind = Read_Object_Type(line);
  if (kind == Object_Kind::kFS || kind == Object_Kind::kUE) {
    Line_Error(line, "object type for RENAME may not be FS or UE");
  }
  search_template_ = Read_Object_Reference(line, kind);
  new_name_template_ = Read_Object_Reference(line, kind);
  // Taken from the parsed reference, so the name stored has passed the same reading as the old
  // one.
  new_name_ = new_name_template_->Describe("%nms");
  Expect_End(line);
}

void Command_Rename::Update(Run_Context& run) {
  target_ = &Find_Entry(run.new_catalogue, *search_template_, Get_Line());
}

void Command_Rename::Execute(Run_Context& run) {
  Check_Name_Free(run.new_catalogue, *new_name_template_, Get_Line());
  std::cout << "Renaming " << Describe_Kind(*target_, Kind_Text::kWord)
            << target_->Describe(" '%nms' to '") << new_name_ << "'" << std::endl;
  run.new_catalogue.Rename_Entry(*target_, new_name_);
}

// Renames as Execute does, so that later lines rehearse against the names they would meet.
void Command_Rename::Rehearse(Run_Context& run) {
  Check_Name_Free(run.new_catalogue, *new_name_template_, Get_Line());
  run.new_catalogue.Rename_Entry(*target_, new_name_);
}
