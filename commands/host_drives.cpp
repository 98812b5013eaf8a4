/*
 * Decides whether a disc image in a host file opens sound under a reading, meaning a format
 * together with a lacing, and words the warning when it does not. Reads_Sound settles the start
 * size and hands it to Open_Host_Drives, which opens the chain; Warn_Unsound tries the remaining
 * readings the same way. The start size has to be settled first, because Open_Host_Drives takes it
 * as given and tests no limits itself.
 */
#include "commands/host_drives.h"

#include <memory>
#include <utility>

#include "base/file_window.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "commands/object_size.h"
#include "commands/tokenizer.h"
#include "discs/interleaved_image.h"

using quelbrin::Disc_Kind;

namespace {

// Whatever is not kADFS gives kADFS, so this swaps back and forth only between the two kinds named
// here. Other_Lacing works the same way.
Disc_Kind Other_Kind(Disc_Kind kind) {
  return kind == Disc_Kind::kADFS ? Disc_Kind::kDFS : Disc_Kind::kADFS;
}

Lacing Other_Lacing(Lacing lacing) {
  return lacing == Lacing::kInterleaved ? Lacing::kSide_After_Side : Lacing::kInterleaved;
}

std::string Disc_Reading(Disc_Kind kind, Lacing lacing) {
  return std::string(quelbrin::Format_Of(kind).name) + " disc with lacing " +
         Lacing_Indicator(lacing);
}

// The first other reading of the image -- the other lacing, the other
// format, or both -- under which every drive opens sound, as a phrase for a
// warning; empty when there is none.
std::string Sound_Reading(File_System& files, const std::string& host_file_name,
                          uint64_t host_file_size, Disc_Kind kind, Lacing lacing) {
  // The order decides which reading is named when several are sound: the format given is kept
  // first and only its lacing changed. For DFS side after side the tries are DFS interleaved, ADFS
  // side after side, ADFS interleaved.
  for (const auto& [other_kind, other_lacing] :
       {std::pair{kind, Other_Lacing(lacing)}, std::pair{Other_Kind(kind), lacing},
        std::pair{Other_Kind(kind), Other_Lacing(lacing)}}) {
    if (Reads_Sound(files, host_file_name, host_file_size, other_kind, other_lacing)) {
      return "reads as a sound " + Disc_Reading(other_kind, other_lacing);
    }
  }
  return "";
}

}  // namespace

void Check_Disc_Image_Size(const Script_Line& line, uint64_t size) {
  Check_Object_Size(line, size, "disc image");
}

uint64_t Disc_Start_Size(const Disc_Options& options, const Script_Line& line, Disc_Kind kind,
                         uint64_t host_size) {
  const quelbrin::Disc_Geometry& geometry = quelbrin::Format_Of(kind).geometry;
  // An interleaved file that holds less than a disc still starts as the whole one: 327680 bytes
  // read as ADFS give 655360.
  if (options.lacing == Lacing::kInterleaved) {
    if (host_size > geometry.disc_bytes) {
      Line_Error(line, std::string("disc file size should not exceed ") + geometry.disc_text);
    }
    return geometry.disc_bytes;
  }
  Check_Disc_Image_Size(line, host_size);
  return host_size;
}

quelbrin::Drive_Chain Open_Host_Drives(File_System& files, const std::string& host_file_name,
                                       uint64_t host_file_size, Disc_Kind kind, Lacing lacing,
                                       uint64_t start_size, uint64_t host_offset) {
  constexpr quelbrin::File_Contents kStructures = quelbrin::File_Contents::kLeft_Out;
  // `host` is declared before `view` so that it is destroyed after it: the window reads through
  // *host. Both stay empty for a side-after-side image at offset 0.
  std::unique_ptr<File> host;
  std::unique_ptr<File> view;
  if (lacing == Lacing::kInterleaved) {
    // The view owns the opened file here, so `host` stays empty. `host_offset` plays no part in
    // this case.
    view = std::make_unique<quelbrin::Interleaved_File>(
        Open_Host_File(files, host_file_name, Open_Mode::kRead), kind, host_file_size);
  } else if (host_offset != 0) {
    host = Open_Host_File(files, host_file_name, Open_Mode::kRead);
    view = std::make_unique<File_Window>(*host, host_offset, host_file_size);
  }
  // Both files are closed when this function returns, so whatever reads through them has to be
  // done by then.
  return quelbrin::Open_Drive_Chain(kind, start_size, [&](uint32_t offset) {
    if (view == nullptr) {
      return quelbrin::Open_Drive(kind, files, host_file_name, offset, kStructures);
    }
    return quelbrin::Open_Drive(kind, *view, start_size, offset, kStructures);
  });
}

bool Reads_Sound(File_System& files, const std::string& host_file_name, uint64_t host_file_size,
                 Disc_Kind kind, Lacing lacing, uint64_t host_offset) {
  const bool interleaved = lacing == Lacing::kInterleaved;
  const uint64_t disc_bytes = quelbrin::Format_Of(kind).geometry.disc_bytes;
  // Rounding comes before the limits, so they see the size that would be stored: 655361 bytes
  // round up past the 655360 of an ADFS disc. A size over the limit gives false here, where
  // Disc_Start_Size fails on the line, since a reading is only being tried.
  const uint64_t host_size = quelbrin::Round_Up_To_Disc_Sector(host_file_size);
  if (interleaved && host_size > disc_bytes) return false;
  if (!interleaved && host_size > kLargest_Object_Size) return false;
  // Without this an empty interleaved file would go on with the start size of a whole disc.
  if (host_size == 0) return false;
  const uint64_t start_size = interleaved ? disc_bytes : host_size;
  return Open_Host_Drives(files, host_file_name, host_file_size, kind, lacing, start_size,
                          host_offset)
             .error == quelbrin::kDrive_Sound;
}

void Warn_Unsound(File_System& files, Disc_Options& options, const Script_Line& line,
                  const std::string& host_file_name, uint64_t host_file_size, Disc_Kind kind,
                  quelbrin::Drive_Error error) {
  // The phrase has no subject of its own: it follows "the image " in a second warning, or "it "
  // behind the semicolon.
  const std::string other =
      Sound_Reading(files, host_file_name, host_file_size, kind, options.lacing);
  if (options.Processes_Drives()) {
    options.Give_Up_Processing();
    Line_Warning(line, "drive processing ignored due to drive error '" +
                           quelbrin::Drive_Error_Text(error) + "'");
    if (!other.empty()) Line_Warning(line, "the image " + other);
    return;
  }
  Line_Warning(line, "the image does not read as a sound " + Disc_Reading(kind, options.lacing) +
                         " (drive error '" + quelbrin::Drive_Error_Text(error) + "'); " +
                         (other.empty() ? "it is stored as it is" : "it " + other));
}
