/*
 * Settles the size of the object to store and describes its bytes as pieces. The image is opened
 * as drives when it needs checking or processing; the drives left after that decide between the
 * processed layout and the plain start image.
 */
#include "commands/disc_preparation.h"

#include <string>
#include <utility>

#include "base/messages.h"
#include "commands/disc_pieces.h"
#include "commands/drive_processing.h"
#include "commands/host_drives.h"
#include "commands/host_files.h"

Disc_Image Prepare_Disc_Image(File_System& files, Disc_Options& options, const Script_Line& line,
                              const std::string& host_file_name, uint64_t host_file_size,
                              quelbrin::Disc_Kind kind, Add_Phase phase, uint64_t host_offset,
                              Unsound_Image unsound) {
  Disc_Image result;
  result.host_size = quelbrin::Round_Up_To_Disc_Sector(host_file_size);
  const uint64_t start_size = Disc_Start_Size(options, line, kind, result.host_size);
  result.image_size = start_size;
  const Start_Image start{host_file_name, host_file_size, kind, options.lacing, host_offset};

  // Every image is opened and checked while its line is read, processed or
  // not; at execution only an image to process is opened again.
  quelbrin::Drive_Chain opened;
  // An empty image has no drives to check, so it ends with no pieces and no warning.
  if ((options.Processes_Drives() || phase == Add_Phase::kReading) && start_size != 0) {
    if (options.lacing == Lacing::kInterleaved) {
      Check_Host_File_Size(files, line, host_file_name, host_file_size);
    }
    opened = Open_Host_Drives(files, host_file_name, host_file_size, kind, options.lacing,
                              start_size, host_offset);
    if (opened.error != quelbrin::kDrive_Sound) {
      // This must come before the warning: the reading call would have switched processing off for
      // an unsound image.
      if (phase == Add_Phase::kExecuting) Host_File_Changed(line, host_file_name);
      if (unsound == Unsound_Image::kRefused) {
        Fatal_Error(std::string("it does not read as a sound ") + quelbrin::Format_Of(kind).name +
                    " disc");
      }
      Warn_Unsound(files, options, line, host_file_name, host_file_size, kind, opened.error);
    }
    // Drives opened only for the check, or given up on by the warning, are dropped here, which
    // selects the unprocessed path below.
    if (!options.Processes_Drives()) opened.drives.clear();
  }
  if (opened.drives.empty()) {
    Add_Start_Image_Pieces(start, 0, start_size, result.pieces);
  } else {
    result.image_size = Process_Drives(opened.drives, options, kind, line);
    Add_Drive_Pieces(start, opened, result.pieces);
    // Moving the vector leaves each drive where it is on the heap, so memory pieces stay valid
    // while the result lives.
    result.drives = std::move(opened.drives);
  }
  result.layout = Layout_Digest(result.pieces);
  return result;
}
