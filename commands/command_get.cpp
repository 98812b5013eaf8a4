/*
 * Copies the files that a pattern names on a stored disc into host files, with sidecars unless the
 * run leaves them out. Update opens the disc, resolves the pattern and fills copies_ with each
 * file's details, byte position and host name. Execute then works from that list alone, making
 * folders, reading each file and adding its copy to run.host_files. It relies on target_, folder_
 * and copies_, so Update must have run first.
 */
#include "commands/command_get.h"

#include <iostream>

#include "base/host_open.h"
#include "base/messages.h"
#include "commands/card_file_guard.h"
#include "commands/file_info.h"
#include "commands/host_file_names.h"
#include "commands/inf_sidecar.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"
#include "support/tape_crc.h"

namespace {

// Both separators count on every host. The empty test comes first because back() needs at least
// one character.
bool Ends_In_Separator(const std::string& name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

}  // namespace

// The disc reference is read in the initializer list because it stands first on the line, and its
// kind decides the syntax in which the pattern is then read.
Command_Get::Command_Get(Script_Line& line, const Disc_Options& options)
    : Command(line, options), disc_(Read_Disc_Reference(line)) {
  pattern_ =
      Read_Disc_File_Name(line, disc_.kind, quelbrin::Name_Use::kPattern, "file name or pattern");
  host_name_ = Read_File_Name(line);
}

void Command_Get::Update(Run_Context& run) {
  target_ = &Find_Entry(run.old_catalogue, disc_.search_template, Get_Line());
  const Opened_Disc disc = Open_Disc(run.card, *target_, disc_.kind);
  quelbrin::Disc_View::Found found = disc.view->Find(pattern_);
  if (found.refusal.Refused()) Refuse_On_Disc(Get_Line(), *target_, found.refusal);
  std::vector<quelbrin::Disc_Object> files;
  for (quelbrin::Disc_Object& object : found.objects) {
    // Directories that match are dropped without a message as long as a file matches too. Moving
    // the objects out is fine because found.objects is not used again.
    if (!object.is_directory) files.push_back(std::move(object));
  }
  const std::string pattern_text = quelbrin::Name_Text(disc_.kind, pattern_);
  if (files.empty()) {
    Refuse_On_Disc(Get_Line(), *target_,
                   {quelbrin::kRefused_Not_Found,
                    Quoted_Name(pattern_text) + " names directories only, no file"});
  }
  File_System& host = run.card.Get_File_System();
  // A closing separator makes the name a folder without asking the host, so a folder that does not
  // exist yet can be given; without one, only an existing directory counts.
  if (Ends_In_Separator(host_name_) || host.Get_Status(host_name_).kind == Path_Kind::kDirectory) {
    folder_ = host_name_;
    // The closing separator lets folder_ be joined directly to a file name, and Execute's loop
    // needs it to reach the last folder level.
    if (!Ends_In_Separator(folder_)) folder_ += '/';
    std::vector<std::string> names;
    for (const quelbrin::Disc_Object& file : files) {
      std::string text = quelbrin::Name_Text(disc_.kind, file.name);
      // ":2.B.GAME" becomes "2.B.GAME": the colon goes but the drive number stays, which keeps
      // files of the same name on different drives apart.
      if (!text.empty() && text[0] == ':') text.erase(0, 1);
      names.push_back(text);
    }
    // The names are made safe as one list, and the result is used by index: safe[i] must belong to
    // files[i].
    const std::vector<std::string> safe = Host_File_Names(names);
    for (size_t i = 0; i < files.size(); ++i) Add_Copy(*disc.view, files[i], folder_ + safe[i]);
  } else if (files.size() != 1) {
    Line_Error(Get_Line(),
               Disc_Phrase(*target_) + ": " + Quoted_Name(pattern_text) + " names " +
                   std::to_string(files.size()) + " files, which cannot go into one file",
               "give a folder (a name ending in /) to get each into a file of its own");
  } else {
    Add_Copy(*disc.view, files[0], host_name_);
  }
  for (const Copy& copy : copies_) {
    // The sidecar's name is tested along with the copy's, even in a run that writes no sidecars.
    for (const std::string& name : {copy.host_name, Inf_Sidecar_Name(copy.host_name)}) {
      if (Is_Flash_Card_File(run.card, name)) Line_Error(Get_Line(), Flash_Card_File_Text(name));
    }
  }
}

void Command_Get::Add_Copy(const quelbrin::Disc_View& view, const quelbrin::Disc_Object& object,
                           const std::string& host_name) {
  copies_.push_back({object, view.Sector_Position(object.side, object.start_sector), host_name});
}

uint64_t Command_Get::Bytes_To_Move(const Run_Context& /*run*/) const {
  uint64_t bytes = 0;
  // Lengths are summed in 64 bits; sidecars are not counted.
  for (const Copy& copy : copies_) bytes += copy.object.length;
  return bytes;
}

void Command_Get::Execute(Run_Context& run) {
  File_System& host = run.card.Get_File_System();
  // The folder, and any folders above it that are missing.
  for (size_t end = folder_.find_first_of("/\\", 1); end != std::string::npos;
       end = folder_.find_first_of("/\\", end + 1)) {
    // The search goes from left to right, so a parent is made before its child: "out/a/" gives
    // "out" at index 3, then "out/a" at index 5. Starting at index 1 keeps a leading "/" from
    // giving an empty level, and an empty folder_ gives no pass at all.
    const std::string level = folder_.substr(0, end);
    if (host.Get_Status(level).kind == Path_Kind::kMissing) {
      Check_Written(host.Make_Directory(level), level);
    }
  }
  // The view covers just the disc object, so each copy's position counts from the start of the
  // disc, not of the card.
  const std::unique_ptr<File> disc =
      run.card.Open_View(target_->Get_Card_Address(), target_->Get_Data_Length());
  for (const Copy& copy : copies_) {
    const std::string name = quelbrin::Name_Text(disc_.kind, copy.object.name);
    std::cout << "Getting " << name << " from " << Disc_Phrase(*target_) << std::endl;
    const std::optional<std::vector<uint8_t>> data =
        quelbrin::Read_Disc_Bytes(*disc, copy.position, copy.object.length);
    // Each file is read whole before its host file is opened, so a failed read leaves no temporary
    // file for that copy.
    if (!data) {
      Line_Error(Get_Line(), Disc_Phrase(*target_) + ": cannot read " + Quoted_Name(name));
    }
    std::unique_ptr<Replacing_File> file = Open_Replacing_File(host, copy.host_name);
    Check_Written(file->Write_At(0, data->data(), data->size()), copy.host_name);
    Check_Written(run.host_files.Add(std::move(file)), copy.host_name);
    if (run.get_sidecars == Get_Sidecars::kLeft_Out) continue;
    // The sidecar keeps the name on its drive, without the drive.
    quelbrin::Disc_File_Name on_drive = copy.object.name;
    on_drive.drive = 0;
    Inf_Record record;
    record.name = quelbrin::Name_Text(disc_.kind, on_drive);
    record.load_address = copy.object.load;
    record.exec_address = copy.object.exec;
    record.length = copy.object.length;
    record.access = uint8_t(copy.object.access);
    // Taken over the same bytes that went into the host copy.
    record.crc = quelbrin::Tape_Crc(*data);
    const std::string text = Format_Inf_Record(record);
    const std::string sidecar_name = Inf_Sidecar_Name(copy.host_name);
    std::unique_ptr<Replacing_File> sidecar = Open_Replacing_File(host, sidecar_name);
    Check_Written(sidecar->Write_At(0, text.data(), text.size()), sidecar_name);
    Check_Written(run.host_files.Add(std::move(sidecar)), sidecar_name);
  }
}
