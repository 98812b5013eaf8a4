// The reference that the tests hold Prepare_Disc_Image (commands/disc_preparation.h)
// to: the object ADD stores for a disc image, made the plain way.
//
// It converts an interleaved image whole in memory, opens the drives with
// their files' contents when executing, and renders them into a buffer as
// large as the object. The calls, options, decisions and messages are those of
// Prepare_Disc_Image, through the same sizing, warning and processing
// (commands/host_drives.h, commands/drive_processing.h), except that every
// call that finds a drive unsound warns. `image` is given only when executing
// and the object is not simply the host file; when empty, the object is the
// host file followed by 0xE5 bytes up to image_size.
#ifndef TESTS_HELPERS_RENDERED_DISC_IMAGE_H_
#define TESTS_HELPERS_RENDERED_DISC_IMAGE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/script_source.h"
#include "commands/disc_options.h"
#include "commands/disc_preparation.h"
#include "discs/disc_format.h"

struct Rendered_Disc_Image {
  uint64_t host_size = 0;
  uint64_t image_size = 0;
  std::vector<uint8_t> image;
};

Rendered_Disc_Image Render_Disc_Image(File_System& files, Disc_Options& options,
                                      const Script_Line& line, const std::string& host_file_name,
                                      uint64_t host_file_size, quelbrin::Disc_Kind kind,
                                      Add_Phase phase);

#endif  // TESTS_HELPERS_RENDERED_DISC_IMAGE_H_
