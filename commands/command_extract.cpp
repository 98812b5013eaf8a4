#include "commands/command_extract.h"

#include <iostream>
#include <memory>
#include <vector>

#include "base/host_open.h"
#include "base/messages.h"
#include "card/describe.h"
#include "commands/card_file_guard.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"
#include "discs/disc_geometry.h"
#include "discs/interleave.h"

Command_Extract::Command_Extract(Script_Line& line, const Disc_Options& options)
    : Command(line, options) {
  const Object_Kind kind = Read_Object_Type(line);
  disc_options_.interleaved = false;
  if (kind == Object_Kind::kDFS_Disc || kind == Object_Kind::kADFS_Disc) {
    disc_options_.interleaved = Read_Lacing(line);
    disc_kind_ = kind == Object_Kind::kDFS_Disc ? Disc_Kind::kDFS : Disc_Kind::kADFS;
  }
  search_template_ = Read_Object_Reference(line, kind);
  file_name_ = Read_File_Name(line);
  Expect_End(line);
}

void Command_Extract::Update(Run_Context& run) {
  target_ = &Find_Entry(run.old_catalogue, *search_template_, Get_Line());
  if (Is_Flash_Card_File(run.card, file_name_)) {
    Line_Error(Get_Line(), Flash_Card_File_Text(file_name_));
  }
  if (disc_kind_ == Disc_Kind::kNone || !disc_options_.interleaved) return;
  // A whole double-sided disc is the most that interleaving covers.
  const quelbrin::Disc_Geometry& geometry = quelbrin::Geometry_Of(disc_kind_ == Disc_Kind::kADFS);
  if (target_->Get_Data_Length() > geometry.disc_bytes) {
    Line_Error(Get_Line(),
               std::string("interleaved disc size should not exceed ") + geometry.disc_text);
  }
}

void Command_Extract::Execute(Run_Context& run) {
  std::cout << "Extracting " << Describe_Kind(*target_, false) << target_->Describe(" '%nms'")
            << std::endl;
  const uint32_t length = target_->Get_Data_Length();
  if (disc_kind_ == Disc_Kind::kNone || !disc_options_.interleaved) {
    // Like a BACKUP's data file: replaced only once every byte has arrived,
    // so a card read or a host write that fails part-way leaves an existing
    // file as it was.
    std::unique_ptr<Replacing_File> file = Open_Replacing_File(file_name_);
    run.card.Read_Into(target_->Get_Card_Address(), length, *file);
    Check_Written(file->Commit(), file_name_);
    return;
  }
  Write_Interleaved(run, length);
}

void Command_Extract::Write_Interleaved(Run_Context& run, uint32_t length) const {
  std::vector<uint8_t> stored(length);
  run.card.Read(target_->Get_Card_Address(), stored.data(), length);
  std::vector<uint8_t> interleaved(length);
  quelbrin::Interleave_Disc(disc_kind_ == Disc_Kind::kADFS, stored.data(), length,
                            interleaved.data(), length);
  std::unique_ptr<Replacing_File> file = Open_Replacing_File(file_name_);
  Check_Written(file->Write_At(0, interleaved.data(), length), file_name_);
  Check_Written(file->Commit(), file_name_);
}
