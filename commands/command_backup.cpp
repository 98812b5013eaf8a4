#include "commands/command_backup.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>
#include <vector>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "card/describe.h"
#include "commands/backup_script.h"
#include "commands/card_file_guard.h"
#include "commands/host_files.h"
#include "commands/tokenizer.h"

namespace {

const char kScript_File_Name[] = "script";

// One level only: a missing parent is a failure, not something to create.
void Make_Backup_Directory(File_System& file_system, const std::string& directory) {
  if (file_system.Get_Status(directory).kind == Path_Kind::kDirectory) return;
  if (!file_system.Make_Directory(directory).Ok()) {
    Fatal_Error("cannot create directory " + Quoted_Name(directory));
  }
}

// Replacing a file that is the card would destroy what is being backed up.
void Refuse_Card(const Flash_Card& card, const std::string& name) {
  if (Is_Flash_Card_File(card, name)) Fatal_Error(Flash_Card_File_Text(name));
}

// An old script must not outlive the data files it names: it goes before the
// first of them is replaced. No script there is no failure.
void Remove_Old_Script(File_System& file_system, const std::string& script_name) {
  const Io_Status removed = file_system.Remove(script_name);
  if (removed.error != ENOENT) Check_Written(removed, script_name);
}

// The most of an old script that is read to tell whether it is one.
constexpr uint64_t kLongest_Old_Script = 16 << 20;

// Whether the text is a script BACKUP wrote: ADD lines naming a data file,
// comment lines for objects no line could restore, nothing else.
bool Is_Backup_Script(const std::vector<uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) return false;  // BACKUP ends every line
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const size_t last_word = line.rfind(' ');
    if (line.rfind("ADD ", 0) != 0 || last_word == std::string::npos ||
        !Is_Backup_Data_Name(std::string_view(line).substr(last_word + 1))) {
      return false;
    }
  }
  return true;
}

// A temporary file that a killed run of Varnok left (base/replacing_file.h).
bool Is_Left_Temporary(const std::string& name) {
  return name.size() > 1 && name[0] == '.' && name.find(".varnok-") != std::string::npos;
}

// Whether the directory entry `name` may be replaced or removed by a
// backup: a data file, a backup's script or a temporary file of Varnok's.
// Entries of those names that are no regular file are left to fail where
// the backup writes them, as is the card itself (Refuse_Card).
bool Is_Backup_File(const Flash_Card& card, const std::string& directory, const std::string& name) {
  if (Is_Backup_Data_Name(name) || Is_Left_Temporary(name)) return true;
  const std::string path = directory + "/" + name;
  if (name != kScript_File_Name) return false;
  return Is_Flash_Card_File(card, path) ||
         card.Get_File_System().Get_Status(path).kind != Path_Kind::kRegular ||
         Is_Backup_Script(Read_Host_File_Start(card.Get_File_System(), path, kLongest_Old_Script));
}

// The names in the directory, all of an earlier backup. Fails on the line
// when it holds anything else, so that no file of the user's own is
// replaced; a directory that does not exist yet holds nothing.
std::vector<std::string> Earlier_Backup_Files(const Flash_Card& card, const Script_Line& line,
                                              const std::string& directory) {
  std::vector<std::string> names;
  File_System& file_system = card.Get_File_System();
  if (file_system.Get_Status(directory).kind != Path_Kind::kDirectory) return names;
  if (!file_system.List_Directory(directory, &names).Ok()) {
    Fatal_Error("cannot read directory " + Quoted_Name(directory));
  }
  for (const std::string& name : names) {
    if (Is_Backup_File(card, directory, name)) continue;
    Line_Error(line,
               "directory " + Quoted_Name(directory) + " holds " + Quoted_Name(name) +
                   ", which no backup wrote",
               "BACKUP fills a new directory or replaces an earlier backup; name another one");
  }
  return names;
}

}  // namespace

Command_Backup::Command_Backup(Script_Line& line, const Disc_Options& options)
    : Command(line, options), directory_(Read_Directory_Name(line)) {
  Expect_End(line);
}

uint64_t Command_Backup::Bytes_To_Move(const Run_Context& run) const {
  uint64_t bytes = 0;
  run.old_catalogue.For_Each([&](const Catalogue_Entry& entry) {
    if (!entry.Is_Vacant()) bytes += entry.Get_Data_Length();
  });
  return bytes;
}

void Command_Backup::Update(Run_Context& run) {
  Earlier_Backup_Files(run.card, Get_Line(), directory_);
}

void Command_Backup::Execute(Run_Context& run) {
  // Looked at again: the directory may have changed since the line was checked.
  File_System& file_system = run.card.Get_File_System();
  const std::vector<std::string> earlier = Earlier_Backup_Files(run.card, Get_Line(), directory_);
  Make_Backup_Directory(file_system, directory_);
  const std::string script_name = directory_ + "/" + kScript_File_Name;
  Refuse_Card(run.card, script_name);
  // Opened first, so that a script that cannot be made fails the run before
  // any object is read; written last.
  std::unique_ptr<Replacing_File> script_file = Open_Replacing_File(file_system, script_name);
  std::string script;
  // Written whole under temporary names; none replaces its target before
  // every object has been read.
  std::vector<std::unique_ptr<Replacing_File>> data_files;

  uint32_t position = 0;
  run.old_catalogue.For_Each([&](const Catalogue_Entry& entry) {
    const std::string data_name = Backup_Data_Name(position++);
    if (entry.Is_Vacant()) {
      std::cout << "Ignoring deleted" << entry.Describe(" type %tyd object '%nms'") << std::endl;
      return;
    }
    const std::optional<Object_Kind> kind = entry.Get_Kind();
    if (!kind || *kind == Object_Kind::kMedium) {
      std::cout << "Ignoring unknown" << entry.Describe(" type %tyd object '%nms'") << std::endl;
      return;
    }
    script += Backup_Script_Line(entry, *kind, data_name) + '\n';

    std::cout << "Backing up " << Describe_Kind(entry, Kind_Text::kWord)
              << entry.Describe(" '%nms'") << std::endl;
    const std::string data_path = directory_ + "/" + data_name;
    Refuse_Card(run.card, data_path);
    std::unique_ptr<Replacing_File> data = Open_Replacing_File(file_system, data_path);
    data->Sync_Later();
    run.card.Read_Into(entry.Get_Card_Address(), entry.Get_Data_Length(), *data);
    Check_Written(data->Finish(), data_path);
    data_files.push_back(std::move(data));

    switch (Check_Script_Form(entry, *kind)) {
      case Script_Fault::kNone:
        break;
      case Script_Fault::kName:
        Warning("object " + data_name + " has a name that a script cannot hold; its data is in " +
                Quoted_Name(data_path) + " but no ADD line was written");
        break;
      case Script_Fault::kFS_Number:
        Warning("object " + data_name +
                " is an FS numbered 0, which a script cannot hold; its data is in " +
                Quoted_Name(data_path) + " but no ADD line was written");
        break;
    }
  });

  Check_Written(script_file->Write_At(0, script.data(), script.size()), script_name);
  script_file->Sync_Later();
  Check_Written(script_file->Finish(), script_name);
  // Every data file and the script reach storage, in one flush, before any
  // takes its name: a crash of the host then never leaves a script naming
  // data it lost, nor a name of an empty or partial file.
  Check_Written(file_system.Sync_Directory(directory_), script_name);
  Remove_Old_Script(file_system, script_name);
  // The earlier backup's data files that this one does not replace go too,
  // so the directory holds exactly the new backup.
  for (const std::string& name : earlier) {
    if (!Is_Backup_Data_Name(name)) continue;
    const std::string path = directory_ + "/" + name;
    const bool replaced = std::any_of(
        data_files.begin(), data_files.end(),
        [&](const std::unique_ptr<Replacing_File>& data) { return data->Get_Target() == path; });
    if (!replaced) Check_Written(file_system.Remove(path), path);
  }
  // Their new names wait, with those of the run's other host files, for the
  // run's last flush.
  for (const std::unique_ptr<Replacing_File>& data : data_files) {
    Check_Written(data->Commit(), data->Get_Target());
    run.host_files.Note_Committed(*data);
  }
  Check_Written(script_file->Commit(), script_name);
  run.host_files.Note_Committed(*script_file);
}
