#include "commands/add_folder.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>
#include <set>

#include "base/file_system.h"
#include "base/messages.h"
#include "commands/command_add.h"
#include "commands/disc_preparation.h"
#include "commands/fs_rom.h"
#include "commands/host_files.h"
#include "commands/tokenizer.h"
#include "commands/uef_tape.h"

namespace {

constexpr char kFolder_Keyword[] = "FOLDER";
constexpr size_t kName_Limit = 48;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The extension, lower case and without its dot; empty when there is none.
std::string Extension_Of(const std::string& file) {
  const size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? "" : Lower(file.substr(dot + 1));
}

struct Disc_Reading {
  bool adfs;
  bool interleaved;
};

// The reading an extension names, when it names a disc.
std::optional<Disc_Reading> Extension_Reading(const std::string& extension) {
  if (extension == "ssd" || extension == "img") return Disc_Reading{false, false};
  if (extension == "dsd") return Disc_Reading{false, true};
  if (extension == "adf" || extension == "ads" || extension == "adm" || extension == "hdf") {
    return Disc_Reading{true, false};
  }
  if (extension == "adl") return Disc_Reading{true, true};
  return std::nullopt;
}

// The reading under which the image opens sound: the extension's first,
// then DFS before ADFS, N before I.
std::optional<Disc_Reading> Sound_Reading(File_System& files, const std::string& path,
                                          uint64_t size, std::optional<Disc_Reading> preferred) {
  std::vector<Disc_Reading> readings;
  if (preferred) readings.push_back(*preferred);
  for (const Disc_Reading reading : {Disc_Reading{false, false}, Disc_Reading{false, true},
                                     Disc_Reading{true, false}, Disc_Reading{true, true}}) {
    readings.push_back(reading);
  }
  for (const Disc_Reading& reading : readings) {
    if (Reads_Sound(files, path, size, reading.adfs, reading.interleaved)) return reading;
  }
  return std::nullopt;
}

// The object name a file gives: its name without the extension, every byte
// a name cannot hold made "_", at most 48 characters, unique among `taken`
// (folded to lower case) by a "~N" suffix.
std::string Object_Name_For(const std::string& file, std::set<std::string>& taken) {
  const size_t dot = file.rfind('.');
  std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
  for (char& c : stem) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x21 || byte > 0x7E) c = '_';
  }
  if (stem.empty() || stem == "-") stem = "_";
  std::string name = stem.substr(0, kName_Limit);
  for (int number = 2; taken.contains(Lower(name)); ++number) {
    const std::string suffix = "~" + std::to_string(number);
    name = stem.substr(0, kName_Limit - suffix.size()) + suffix;
  }
  taken.insert(Lower(name));
  return name;
}

// The live object of the card that the new one would duplicate, as a
// phrase ("a medium named 'GAMES'"); empty when there is none.
std::string Held_By_Card(const Flash_Card_Catalogue* catalogue, uint8_t object_type,
                         const std::string& name, uint32_t fs_number) {
  if (catalogue == nullptr) return "";
  std::string holder;
  catalogue->For_Each([&](const Catalogue_Entry& entry) {
    if (!holder.empty() || entry.Is_Vacant() || entry.Get_Object_Type() != object_type) return;
    if (object_type == kType_FS ? entry.Get_Subtype() == fs_number
                                : Lower(entry.Get_Name()) == Lower(name)) {
      holder = object_type == kType_FS
                   ? "an FS #" + std::to_string(fs_number)
                   : std::string(object_type == kType_Tool ? "a tool" : "a medium") + " named '" +
                         entry.Get_Name() + "'";
    }
  });
  return holder;
}

struct Choice {
  std::string line;     // the ADD line, without the file name
  std::string skipped;  // why the file is skipped; empty when placed
  bool warn = false;    // a skip that deserves a warning
};

Choice Choose(const Command_List& list, const std::string& file, const std::string& path,
              std::set<std::string>& media_names, std::set<std::string>& tool_names) {
  const std::optional<uint64_t> size = Host_File_Size(list.files, path);
  if (!size || *size == 0) return {"", "it is empty", true};
  const std::string extension = Extension_Of(file);
  const std::vector<uint8_t> start = Read_Host_File_Start(list.files, path, kTape_Classify_Length);
  const Tape_Format tape = Classify_Tape(start);
  const auto named = [&](uint8_t type, const std::string& words) {
    std::set<std::string>& taken = type == kType_Tool ? tool_names : media_names;
    const std::string name = Object_Name_For(file, taken);
    const std::string holder = Held_By_Card(list.card_catalogue, type, name, 0);
    if (!holder.empty()) return Choice{"", "the card holds " + holder, false};
    return Choice{"ADD " + words + " " + name, "", false};
  };

  if (*size == kFS_Rom_Size) {
    std::vector<uint8_t> rom;
    Read_Host_File(list.files, path, rom);
    const uint32_t number = Recognise_FS(rom);
    if (number != 0) {
      const std::string holder = Held_By_Card(list.card_catalogue, kType_FS, "", number);
      if (!holder.empty()) return {"", "the card holds " + holder, false};
      return {"ADD FS 0", "", false};
    }
  }
  if (tape == Tape_Format::kUEF || tape == Tape_Format::kGzip) return named(kType_Medium, "TAPE");
  const std::optional<Disc_Reading> by_extension = Extension_Reading(extension);
  std::optional<Disc_Reading> reading = Sound_Reading(list.files, path, *size, by_extension);
  if (!reading) reading = by_extension;
  if (reading) {
    return named(kType_Medium, std::string(reading->adfs ? "ADFS" : "DFS") + " DISC " +
                                   (reading->interleaved ? "I" : "N"));
  }
  if (extension == "rom") return named(kType_Tool, "TOOL");
  if (tape == Tape_Format::kRaw && extension == "tape") return named(kType_Medium, "TAPE");
  return {"", "it is no disc image, tape or ROM that Varnok knows", true};
}

}  // namespace

bool Is_Add_Folder(const Script_Line& line) {
  Script_Line probe = line;
  return Match_Keyword(probe, {kFolder_Keyword}) != 0 &&
         (probe.rest.empty() || probe.rest[0] == ' ' || probe.rest[0] == '\t');
}

void Read_Add_Folder(Command_List& list, Script_Line& line) {
  Match_Keyword(line, {kFolder_Keyword});
  const std::string directory = Read_Directory_Name(line);
  Expect_End(line);
  File_System& file_system = list.files;
  std::vector<std::string> names;
  if (file_system.Get_Status(directory).kind != Path_Kind::kDirectory ||
      !file_system.List_Directory(directory, &names).Ok()) {
    Line_Error(line, "directory " + Quoted_Name(directory) + " cannot be read");
  }
  std::set<std::string> media_names, tool_names;
  uint32_t placed = 0;
  for (const std::string& file : names) {
    if (file[0] == '.' || Extension_Of(file) == "inf") continue;
    const std::string path = directory + "/" + file;
    if (file_system.Get_Status(path).kind != Path_Kind::kRegular) continue;
    const Choice choice = Choose(list, file, path, media_names, tool_names);
    if (!choice.skipped.empty()) {
      const std::string text = "skipping " + Quoted_Name(path) + ": " + choice.skipped;
      if (choice.warn) {
        Line_Warning(line, text);
      } else {
        std::cout << "Folder " << Line_Text(line, text) << std::endl;
      }
      continue;
    }
    // A line of its own, numbered as the ADD FOLDER line, so that messages
    // about it point there and, in a long run, quote what was made.
    Script_Line& made = list.made_lines.emplace_back();
    made.source_number = line.source_number;
    made.line_number = line.line_number;
    made.text = choice.line + " " + path;
    made.rest = made.text;
    std::cout << "Folder " << Line_Text(line, made.text) << std::endl;
    Match_Keyword(made, {"ADD"});
    Append_Command(list, Command_Group::kAdd_New,
                   std::make_unique<Command_Add>(made, list.current_options, list.files));
    ++placed;
  }
  if (placed == 0)
    Line_Warning(line, "directory " + Quoted_Name(directory) + " holds nothing to add");
}
