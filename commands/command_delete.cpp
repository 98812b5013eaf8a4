/*
 * Resolves a typed object reference in two stages, template at parsing and live entry in Update,
 * then sends both a real run and a rehearsal through the same marking call.
 */
#include "commands/command_delete.h"

#include <iostream>

#include "card/describe.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"

Command_Delete::Command_Delete(Script_Line& line, const Disc_Options& options)
    : Command(line, options) {
  search_template_ = Read_Object_Reference(line, Read_Object_Type(line));
  Expect_End(line);
}

// Execute and Rehearse dereference the pointer stored here, so Update must run first.
void Command_Delete::Update(Run_Context& run) {
  target_ = &Find_Entry(run.new_catalogue, *search_template_, Get_Line());
}

void Command_Delete::Execute(Run_Context& run) {
  // The name as stored on the card, not as typed.
  std::cout << "Deleting " << Describe_Kind(*target_, Kind_Text::kWord)
            << target_->Describe(" '%nms'") << std::endl;
  Rehearse(run);
}

void Command_Delete::Rehearse(Run_Context& run) {
  run.new_catalogue.Delete_Entry(*target_);
}
