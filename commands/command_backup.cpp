#include "commands/command_backup.h"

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
#include "commands/tokenizer.h"

namespace {

const char kScript_File_Name[] = "script";

// One level only: a missing parent is a failure, not something to create.
void Make_Backup_Directory(const std::string& directory) {
  File_System& file_system = Active_File_System();
  if (file_system.Get_Status(directory).kind == Path_Kind::kDirectory) return;
  if (!file_system.Make_Directory(directory).Ok()) {
    Fatal_Error("cannot create directory '" + Shortened_Name(directory) + "'");
  }
}

// Replacing a file that is the card would destroy what is being backed up.
void Refuse_Card(const Flash_Card& card, const std::string& name) {
  if (Is_Flash_Card_File(card, name)) Fatal_Error(Flash_Card_File_Text(name));
}

// An old script must not outlive the data files it names: it goes before the
// first of them is replaced. No script there is no failure.
void Remove_Old_Script(const std::string& script_name) {
  const Io_Status removed = Active_File_System().Remove(script_name);
  if (removed.error != ENOENT) Check_Written(removed, script_name);
}

}  // namespace

Command_Backup::Command_Backup(Script_Line& line, const Disc_Options& options)
    : Command(line, options), directory_(Read_Directory_Name(line)) {
  Expect_End(line);
}

void Command_Backup::Execute(Run_Context& run) {
  Make_Backup_Directory(directory_);
  const std::string script_name = directory_ + "/" + kScript_File_Name;
  Refuse_Card(run.card, script_name);
  // Opened first, so that a script that cannot be made fails the run before
  // any object is read; written last.
  std::unique_ptr<Replacing_File> script_file = Open_Replacing_File(script_name);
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
    Object_Kind kind;
    if (!Find_Object_Kind(entry.Get_Type_Code(), &kind) || kind == Object_Kind::kMedium) {
      std::cout << "Ignoring unknown" << entry.Describe(" type %tyd object '%nms'") << std::endl;
      return;
    }
    script += Backup_Script_Line(entry, kind, data_name) + '\n';

    std::cout << "Backing up " << Describe_Kind(entry, false) << entry.Describe(" '%nms'")
              << std::endl;
    const std::string data_path = directory_ + "/" + data_name;
    Refuse_Card(run.card, data_path);
    std::unique_ptr<Replacing_File> data = Open_Replacing_File(data_path);
    run.card.Read_Into(entry.Get_Card_Address(), entry.Get_Data_Length(), *data);
    Check_Written(data->Finish(), data_path);
    data_files.push_back(std::move(data));

    switch (Check_Script_Form(entry, kind)) {
      case Script_Fault::kNone:
        break;
      case Script_Fault::kName:
        Warning("object " + data_name + " has a name that a script cannot hold; its data is in '" +
                Shortened_Name(data_path) + "' but no ADD line was written");
        break;
      case Script_Fault::kFS_Number:
        Warning("object " + data_name +
                " is an FS numbered 0, which a script cannot hold; its data is in '" +
                Shortened_Name(data_path) + "' but no ADD line was written");
        break;
    }
  });

  Check_Written(script_file->Write_At(0, script.data(), script.size()), script_name);
  Check_Written(script_file->Finish(), script_name);
  // Every data file and the script reach storage before any takes its name:
  // a crash of the host then never leaves a script naming data it lost.
  Check_Written(Active_File_System().Sync_Directory(directory_), script_name);
  Remove_Old_Script(script_name);
  for (const std::unique_ptr<Replacing_File>& data : data_files) {
    Check_Written(data->Commit(), data->Get_Target());
  }
  Check_Written(script_file->Commit(), script_name);
}
