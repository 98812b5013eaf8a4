#include "commands/add_folder.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "base/failure.h"
#include "base/file_system.h"
#include "base/messages.h"
#include "commands/command_add.h"
#include "commands/fs_rom.h"
#include "commands/host_drives.h"
#include "commands/host_files.h"
#include "commands/made_adds.h"
#include "commands/tokenizer.h"
#include "commands/uef_tape.h"
#include "support/letter_case.h"

namespace {

constexpr char kFolder_Keyword[] = "FOLDER";

// The extension, lower case and without its dot; empty when there is none.
std::string Extension_Of(const std::string& file) {
  const size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? "" : quelbrin::Lower_Case(file.substr(dot + 1));
}

using quelbrin::Disc_Kind;

struct Disc_Reading {
  Disc_Kind kind;
  Lacing lacing;

  bool operator==(const Disc_Reading&) const = default;
};

// The reading an extension names, when it names a disc.
std::optional<Disc_Reading> Extension_Reading(const std::string& extension) {
  constexpr Lacing kN = Lacing::kSide_After_Side;
  constexpr Lacing kI = Lacing::kInterleaved;
  if (extension == "ssd" || extension == "img") return Disc_Reading{Disc_Kind::kDFS, kN};
  if (extension == "dsd") return Disc_Reading{Disc_Kind::kDFS, kI};
  if (extension == "adf" || extension == "ads" || extension == "adm" || extension == "hdf") {
    return Disc_Reading{Disc_Kind::kADFS, kN};
  }
  if (extension == "adl") return Disc_Reading{Disc_Kind::kADFS, kI};
  return std::nullopt;
}

// The reading under which the image opens sound: the extension's first,
// then the others, DFS before ADFS, N before I; each is tried once.
std::optional<Disc_Reading> Sound_Reading(File_System& files, const std::string& path,
                                          uint64_t size, std::optional<Disc_Reading> preferred) {
  std::vector<Disc_Reading> readings;
  if (preferred) readings.push_back(*preferred);
  for (const Disc_Kind kind : {Disc_Kind::kDFS, Disc_Kind::kADFS}) {
    for (const Lacing lacing : {Lacing::kSide_After_Side, Lacing::kInterleaved}) {
      const Disc_Reading reading{kind, lacing};
      if (reading != preferred) readings.push_back(reading);
    }
  }
  for (const Disc_Reading& reading : readings) {
    if (Reads_Sound(files, path, size, reading.kind, reading.lacing)) return reading;
  }
  return std::nullopt;
}

// The object name a file gives before it is made unique: its name without
// the extension, every byte a name cannot hold made "_".
std::string Name_Stem_Of(const std::string& file) {
  const size_t dot = file.rfind('.');
  return Object_Name_Stem(dot == std::string::npos || dot == 0 ? file : file.substr(0, dot));
}

// The ADD words for a file ("DFS DISC N", "FS 0"), and whether the object
// is known by a name (an FS ROM is known by its number); nothing when the
// file holds nothing Varnok knows.
enum class Known_By { kName, kNumber };
struct Choice {
  std::string words;
  Known_By known_by = Known_By::kName;
};

std::optional<Choice> Choose(File_System& files, const std::string& file, const std::string& path,
                             uint64_t size) {
  const std::string extension = Extension_Of(file);
  const std::vector<uint8_t> start = Read_Host_File_Start(files, path, kTape_Classify_Length);
  const Tape_Format tape = Classify_Tape(start);
  if (size == kFS_Rom_Size) {
    std::vector<uint8_t> rom;
    Read_Host_File(files, path, rom);
    if (Recognise_FS(rom) != 0) return Choice{"FS 0", Known_By::kNumber};
  }
  if (tape == Tape_Format::kUEF || tape == Tape_Format::kGzip) return Choice{"TAPE"};
  const std::optional<Disc_Reading> by_extension = Extension_Reading(extension);
  std::optional<Disc_Reading> reading = Sound_Reading(files, path, size, by_extension);
  if (!reading) reading = by_extension;
  if (reading) {
    return Choice{std::string(quelbrin::Format_Of(reading->kind).name) + " DISC " +
                  Lacing_Indicator(reading->lacing)};
  }
  if (extension == "rom") return Choice{"TOOL"};
  if (tape == Tape_Format::kRaw && extension == "tape") return Choice{"TAPE"};
  return std::nullopt;
}

}  // namespace

bool Is_Add_Folder(const Script_Line& line) {
  return Next_Word_Is(line, kFolder_Keyword);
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
  Made_Adds adds(list, line, "Folder");
  for (const std::string& file : names) {
    if (file[0] == '.' || Extension_Of(file) == "inf") continue;
    const std::string path = directory + "/" + file;
    if (file_system.Get_Status(path).kind != Path_Kind::kRegular) continue;
    const std::string subject = Quoted_Name(path);
    const std::optional<uint64_t> size = Host_File_Size(file_system, path);
    if (!size) {
      adds.Skip(subject, "it cannot be read");
      continue;
    }
    if (*size == 0) {
      adds.Skip(subject, "it is empty");
      continue;
    }
    std::optional<Choice> choice;
    try {
      choice = Choose(file_system, file, path, *size);
    } catch (const Failure& failure) {
      adds.Skip(subject, failure.Get_Text());
      continue;
    }
    if (!choice) {
      adds.Skip(subject, "it is no disc image, tape or ROM that Varnok knows");
      continue;
    }
    adds.Add(subject, choice->words, choice->known_by == Known_By::kName ? Name_Stem_Of(file) : "",
             path, [&](Script_Line& made) {
               return std::make_unique<Command_Add>(made, list.current_options, file_system);
             });
  }
  if (adds.Get_Placed() == 0)
    Line_Warning(line, "directory " + Quoted_Name(directory) + " holds nothing to add");
}
