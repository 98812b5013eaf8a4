#include "commands/command_backup.h"

#include <iostream>
#include <memory>

#include "base/file_system.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "card/describe.h"
#include "commands/backup_script.h"
#include "commands/output_file.h"
#include "commands/tokenizer.h"

namespace {

const char kScript_File_Name[] = "script";

// One level only: a missing parent is a failure, not something to create.
void Make_Backup_Directory(const std::string& directory) {
  File_System& file_system = Active_File_System();
  if (file_system.Get_Status(directory).kind == Path_Kind::kDirectory) return;
  if (!file_system.Make_Directory(directory).Ok()) {
    Fatal_Error("cannot create directory '" + directory + "'");
  }
}

// Replacing a file that is the card would destroy what is being backed up.
void Refuse_Card(const Flash_Card& card, const std::string& name) {
  if (Is_Flash_Card_File(card, name)) Fatal_Error(Flash_Card_File_Text(name));
}

void Check_Written(const Io_Status& status, const std::string& name) {
  if (!status.Ok()) Fatal_Error("cannot write file '" + name + "'");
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
  std::unique_ptr<File> script = Open_Host_File(script_name, Open_Mode::kCreate_Write);
  uint64_t script_length = 0;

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
    // Written at once, so that the lines written so far stay when a failure
    // further on ends the run.
    const std::string script_line = Backup_Script_Line(entry, kind, data_name) + '\n';
    Check_Written(script->Write_At(script_length, script_line.data(), script_line.size()),
                  script_name);
    script_length += script_line.size();

    std::cout << "Backing up " << Describe_Kind(entry, false) << entry.Describe(" '%nms'")
              << std::endl;
    const std::string data_path = directory_ + "/" + data_name;
    const uint32_t length = entry.Get_Data_Length();
    Refuse_Card(run.card, data_path);
    run.card.Scatter_Read(entry.Get_Card_Address(), length,
                          {Data_Piece::Host_File(data_path, 0, length)});

    switch (Check_Script_Form(entry, kind)) {
      case Script_Fault::kNone:
        break;
      case Script_Fault::kName:
        Warning("object " + data_name + " has a name that a script cannot hold; its data is in '" +
                data_path + "' but no ADD line was written");
        break;
      case Script_Fault::kFS_Number:
        Warning("object " + data_name +
                " is an FS numbered 0, which a script cannot hold; its data is in '" + data_path +
                "' but no ADD line was written");
        break;
    }
  });

  Check_Written(script->Close(), script_name);
}
