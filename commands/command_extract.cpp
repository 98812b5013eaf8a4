/*
 * Copies one card object into a host file in one of three forms: the bytes as stored, an
 * interleaved disc, or a UEF file made from a tape. The constructor parses the line; Update finds
 * the object, settles the form and builds a converted form in memory; Execute writes what Update
 * left in the members. Update must therefore run before Bytes_To_Move and Execute, which both
 * dereference target_. Finished files are handed to run.host_files, not put in place here.
 */
#include "commands/command_extract.h"

#include <iostream>
#include <memory>
#include <vector>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "card/describe.h"
#include "commands/card_file_guard.h"
#include "commands/file_info.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"
#include "commands/uef_tape.h"
#include "discs/interleave.h"
#include "support/letter_case.h"

Command_Extract::Command_Extract(Script_Line& line, const Disc_Options& options)
    : Command(line, options) {
  const Object_Kind kind = Read_Object_Type(line);
  // Objects other than discs have no lacing indicator on the line, so the field is given a
  // definite value whatever the copied options held.
  disc_options_.lacing = Lacing::kSide_After_Side;
  if (kind == Object_Kind::kDFS_Disc || kind == Object_Kind::kADFS_Disc) {
    disc_options_.lacing = Read_Lacing(line);
    // disc_kind_ stays empty for an object that is not a disc, and Update and Execute test it
    // before they look at the lacing.
    disc_kind_ =
        kind == Object_Kind::kDFS_Disc ? quelbrin::Disc_Kind::kDFS : quelbrin::Disc_Kind::kADFS;
  }
  search_template_ = Read_Object_Reference(line, kind);
  file_name_ = Read_File_Name(line);
  Expect_End(line);
}

namespace {

constexpr char kUEF_Extension[] = ".uef";

// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the extension. The array's size counts its closing zero, hence the minus 1: for "a.UEF", 5
// - 4 = 1, and the rest from index 1 in lower case is ".uef", a match.
bool Names_UEF_File(const std::string& name) {
  const size_t length = sizeof kUEF_Extension - 1;
  return name.size() >= length &&
         quelbrin::Lower_Case(name.substr(name.size() - length)) == kUEF_Extension;
}

}  // namespace

void Command_Extract::Update(Run_Context& run) {
  target_ = &Find_Entry(run.old_catalogue, *search_template_, Get_Line());
  if (run.inf_sidecars && target_->Get_Object_Type() == kType_File) {
    // A device or fifo is written in place and has no directory entry of
    // its own to put a sidecar beside ("/dev/stdout.inf" would be a new
    // file among the devices, or fail after the copy was written): it gets
    // none, which is said before anything is written.
    const Path_Kind kind = run.card.Get_File_System().Get_Status(file_name_).kind;
    // A missing path counts as a regular file, since the copy will create it.
    if (kind == Path_Kind::kMissing || kind == Path_Kind::kRegular) {
      sidecar_name_ = Inf_Sidecar_Name(file_name_);
    } else if (kind != Path_Kind::kDirectory) {
      // A directory takes neither branch: sidecar_name_ stays empty and no warning is given.
      Line_Warning(Get_Line(), "file " + Quoted_Name(file_name_) +
                                   " is not a regular file, so no .inf file is written beside it");
    }
  }
  // An empty sidecar_name_ means no sidecar and is skipped. The check stands ahead of both
  // conversions, so a refused name costs no reading of the object's data.
  for (const std::string& name : {file_name_, sidecar_name_}) {
    if (!name.empty() && Is_Flash_Card_File(run.card, name)) {
      Line_Error(Get_Line(), Flash_Card_File_Text(name));
    }
  }
  // A line that names a tape left disc_kind_ empty, so after Make_UEF the next test ends Update.
  if (target_->Get_Kind() == Object_Kind::kTape && (run.uef_tapes || Names_UEF_File(file_name_))) {
    tape_output_ = Tape_Output::kUEF_File;
    Make_UEF(run);
  }
  if (!disc_kind_ || disc_options_.lacing != Lacing::kInterleaved) return;
  // A whole double-sided disc is the most that interleaving covers.
  const quelbrin::Disc_Geometry& geometry = quelbrin::Format_Of(*disc_kind_).geometry;
  // Checked before Interleave so that its buffers, each as long as the disc, never exceed one full
  // double-sided disc.
  if (target_->Get_Data_Length() > geometry.disc_bytes) {
    Line_Error(Get_Line(),
               std::string("interleaved disc size should not exceed ") + geometry.disc_text);
  }
  Interleave(run);
}

// Counts the bytes stored on the card, also for a tape whose UEF file has another size.
uint64_t Command_Extract::Bytes_To_Move(const Run_Context& /*run*/) const {
  return target_->Get_Data_Length();
}

void Command_Extract::Execute(Run_Context& run) {
  std::cout << "Extracting " << Describe_Kind(*target_, Kind_Text::kWord)
            << target_->Describe(" '%nms'") << std::endl;
  const uint32_t length = target_->Get_Data_Length();
  if (tape_output_ == Tape_Output::kUEF_File) {
    std::cout << "<as a UEF file of " << uef_file_.size() << " bytes, " << uef_blocks_
              << (uef_blocks_ == 1 ? " tape block>" : " tape blocks>") << std::endl;
    // The file is written in full before the move into run.host_files, which takes its ownership;
    // it cannot be written through this pointer afterwards.
    std::unique_ptr<Replacing_File> file =
        Open_Replacing_File(run.card.Get_File_System(), file_name_);
    Check_Written(file->Write_At(0, uef_file_.data(), uef_file_.size()), file_name_);
    Check_Written(run.host_files.Add(std::move(file)), file_name_);
    return;
  }
  if (!disc_kind_ || disc_options_.lacing != Lacing::kInterleaved) {
    // Like a BACKUP's data file: replaced only once every byte has arrived,
    // so a card read or a host write that fails part-way leaves an existing
    // file as it was.
    std::unique_ptr<Replacing_File> file =
        Open_Replacing_File(run.card.Get_File_System(), file_name_);
    run.card.Read_Into(target_->Get_Card_Address(), length, *file);
    Check_Written(run.host_files.Add(std::move(file)), file_name_);
    // Only this branch needs the sidecar: Update names one for a FILE alone, and a FILE is neither
    // interleaved nor turned into a UEF file.
    if (!sidecar_name_.empty()) Write_Sidecar(run);
    return;
  }
  std::unique_ptr<Replacing_File> file =
      Open_Replacing_File(run.card.Get_File_System(), file_name_);
  // length is also the size of interleaved_, as Interleave sized it from the same catalogue entry.
  Check_Written(file->Write_At(0, interleaved_.data(), length), file_name_);
  Check_Written(run.host_files.Add(std::move(file)), file_name_);
}

// Converts the disc in memory and then converts it back to prove that nothing was lost. The disc
// is held whole because its tracks change places, with up to three buffers of its length alive at
// once. Only interleaved_ outlives the call, for Execute to write.
void Command_Extract::Interleave(Run_Context& run) {
  const quelbrin::Disc_Kind kind = *disc_kind_;
  const uint32_t length = target_->Get_Data_Length();
  std::vector<uint8_t> stored(length);
  run.card.Read(target_->Get_Card_Address(), stored.data(), length);
  interleaved_.resize(length);
  quelbrin::Interleave_Disc(kind, stored.data(), length, interleaved_.data(), length);
  // Converted back, the file gives the disc again exactly when it dropped
  // nothing but free space.
  std::vector<uint8_t> again(length);
  quelbrin::Deinterleave_Disc(kind, interleaved_.data(), length, again.data(), length);
  if (again == stored) return;
  Line_Error(Get_Line(),
             "an interleaved file of the disc's " + std::to_string(length) +
                 " bytes cannot hold all its tracks",
             "use lacing N, which writes the disc whole as the card holds it");
}

void Command_Extract::Make_UEF(Run_Context& run) {
  const uint32_t length = target_->Get_Data_Length();
  std::vector<uint8_t> tape(length);
  run.card.Read(target_->Get_Card_Address(), tape.data(), length);
  UEF_File uef = Make_UEF_File(tape);
  // With no tape block converted there is nothing for the UEF file to hold, so the line fails
  // before uef_file_ is set.
  if (uef.data_chunks == 0) {
    Line_Error(Get_Line(),
               "the tape does not begin with a tape block (the byte '*'), so a UEF file cannot "
               "hold it",
               "extract it to a name that does not end in .uef, which gets its bytes as stored");
  }
  // A missing end byte is only warned about, because the blocks themselves were converted.
  if (!uef.had_end_byte) {
    Line_Warning(Get_Line(),
                 "the tape does not end with the byte 0x7A that ends a stored tape; "
                 "ADD TAPE adds one when it reads the UEF file back");
  }
  uef_file_ = std::move(uef.bytes);
  uef_blocks_ = uef.data_chunks;
}

// Needs a sidecar_name_ that is not empty. The text comes from the catalogue entry, not from the
// copy just written, and Execute calls this after adding the copy to the batch.
void Command_Extract::Write_Sidecar(Run_Context& run) {
  const Catalogue_Entry& file = *target_;
  const std::string text = Format_Inf_Sidecar(
      {file.Get_Name(), file.Get_Load_Address(), file.Get_Exec_Address(), file.Get_Data_Length()});
  std::unique_ptr<Replacing_File> sidecar =
      Open_Replacing_File(run.card.Get_File_System(), sidecar_name_);
  Check_Written(sidecar->Write_At(0, text.data(), text.size()), sidecar_name_);
  Check_Written(run.host_files.Add(std::move(sidecar)), sidecar_name_);
}
