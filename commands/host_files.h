// Host files that ADD reads: their sizes and their whole contents, through
// the file system handed in.
//
// A host file counts only when it is a regular file that this process can
// read. Everything else -- a missing name, a directory, a device, a fifo, a
// file without read permission, a path through an unsearchable directory --
// has no size, so a script that names it is refused while its line is read,
// before anything is written to the card.
#ifndef COMMANDS_HOST_FILES_H_
#define COMMANDS_HOST_FILES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/script_source.h"

// The size in bytes, or nothing when the name is not a readable regular file.
// Never fails and never throws.
std::optional<uint64_t> Host_File_Size(File_System& files, const std::string& name);

// What the reading phase found of a host file: enough to tell whether the
// file has been changed since.
struct Host_File_Stamp {
  uint64_t size = 0;
  int64_t modified_ns = 0;  // the modification time, nanoseconds since the epoch
};
// The stamp, or nothing when the name is not a readable regular file; one
// look at the file.
std::optional<Host_File_Stamp> Host_File_Stamp_Of(File_System& files, const std::string& name);

// As Host_File_Size, but a missing size ends the run with
// "cannot find file '<name>'" (no line context: it means a file that passed
// its line's check has gone away since).
uint64_t Host_File_Size_Or_Fail(File_System& files, const std::string& name);

// Reads the whole file into the buffer, which is resized to the file's size.
// Failures end the run: "cannot find file", "cannot open file", or
// "cannot read file" when fewer bytes arrive than the size promised.
void Read_Host_File(File_System& files, const std::string& name, std::vector<uint8_t>& buffer);

// The file's first `count` bytes, or all of it when it is shorter: enough to
// recognise a file without holding the whole of a large one. Fails as
// Read_Host_File does.
std::vector<uint8_t> Read_Host_File_Start(File_System& files, const std::string& name,
                                          uint64_t count);

// A command reads its host file twice: while its line is read, to size the
// object, and while it executes, to write it. A file that differs in between
// would put other bytes on the card than were placed there, or fewer, so the
// run ends with "file '<name>' changed while Varnok was running" against the
// command's line. Nothing of that object has been written when this is called,
// and the catalogue and header are not flushed after it.
[[noreturn]] void Host_File_Changed(const Script_Line& line, const std::string& name);

// Host_File_Changed unless the file still has `size` bytes ("cannot find file"
// when it has gone).
void Check_Host_File_Size(File_System& files, const Script_Line& line, const std::string& name,
                          uint64_t size);
// Host_File_Changed unless the file still has the size and modification time
// of `stamp`: a file rewritten with the same size (as an editor or a copy
// does) is caught before any byte of its object is written. One look at the
// file.
void Check_Host_File_Unchanged(File_System& files, const Script_Line& line, const std::string& name,
                               const Host_File_Stamp& stamp);

#endif  // COMMANDS_HOST_FILES_H_
