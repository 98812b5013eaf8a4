// Reading a disc image's drives from its host file, as ADD does, through the
// file system handed in.
//
// The image ADD starts from is laid out side after side: the host file itself,
// rounded up to whole disc sectors with free space, or for an interleaved file
// (lacing I) the whole double-sided disc that it converts to, read through a
// side-after-side view of the file (discs/interleaved_image.h) and never
// converted in memory. Its drives lie one behind the other
// (discs/drive_chain.h) and are opened with their structures only: the files'
// contents stay in the host file.
//
// An image whose drives do not all open sound is stored as it is. Many such
// images were only given the wrong reading -- interleaved images given N
// (.adl files, whose root directory lies in the first track either way), or
// images of the other format -- so the warning names another reading under
// which the file is sound, when there is one.
#ifndef COMMANDS_HOST_DRIVES_H_
#define COMMANDS_HOST_DRIVES_H_

#include <cstdint>
#include <string>

#include "base/file_system.h"
#include "base/script_source.h"
#include "commands/disc_options.h"
#include "discs/disc_format.h"
#include "discs/drive_chain.h"

// Fails on the line, "disc image is too large for the card", for an image of
// `size` bytes that no entry can describe.
void Check_Disc_Image_Size(const Script_Line& line, uint64_t size);

// The size of the start image for a host file of `host_size` bytes rounded
// up to whole disc sectors: that size, or a whole double-sided disc for an
// interleaved file, which must not hold more. Fails on the line for a size
// that cannot be stored.
uint64_t Disc_Start_Size(const Disc_Options& options, const Script_Line& line,
                         quelbrin::Disc_Kind kind, uint64_t host_size);

// Opens and checks the drives of the start image of `start_size` bytes for
// the host file of `files` as the reading phase found it, `host_file_size` bytes, read as
// `kind` with `lacing`; structures only. An interleaved file that is
// processed must still have that size: the view takes the bytes behind it for
// free space, so a file of another size would read as another image. An
// image that is part of a larger host file (a disc of an MMB file) starts at
// `host_offset` and is read through a window of its own size.
quelbrin::Drive_Chain Open_Host_Drives(File_System& files, const std::string& host_file_name,
                                       uint64_t host_file_size, quelbrin::Disc_Kind kind,
                                       Lacing lacing, uint64_t start_size,
                                       uint64_t host_offset = 0);

// Whether the host file, read as `kind` with `lacing`, opens sound
// in every drive: what the warnings and ADD FOLDER choose a reading by. An
// empty file, or one too large for the reading, does not. `host_offset` as
// for Open_Host_Drives.
bool Reads_Sound(File_System& files, const std::string& host_file_name, uint64_t host_file_size,
                 quelbrin::Disc_Kind kind, Lacing lacing, uint64_t host_offset = 0);

// Warns about an image whose drives do not all open sound (`error` is the
// chain's), naming a sound reading if there is one, and gives up any
// processing in `options`: such an image is stored as it is.
void Warn_Unsound(File_System& files, Disc_Options& options, const Script_Line& line,
                  const std::string& host_file_name, uint64_t host_file_size,
                  quelbrin::Disc_Kind kind, quelbrin::Drive_Error error);

#endif  // COMMANDS_HOST_DRIVES_H_
