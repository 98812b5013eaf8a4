// Opening host files and the card device through the file system handed in,
// failing in the one standard way.
//
// Everything that opens a file goes through these, so a file that cannot be
// opened always ends the run with the same message naming it as the user
// wrote it (cut when very long: Quoted_Name, base/messages.h).
#ifndef BASE_HOST_OPEN_H_
#define BASE_HOST_OPEN_H_

#include <memory>
#include <string>

#include "base/file_system.h"
#include "base/replacing_file.h"

// Opens a host file; on failure the run ends with "cannot open file '<name>'".
std::unique_ptr<File> Open_Host_File(File_System& files, const std::string& name, Open_Mode mode);

// Opens a Replacing_File for the host file `name`, which the caller writes
// whole and then commits; on failure the run ends with
// "cannot open file '<name>'".
std::unique_ptr<Replacing_File> Open_Replacing_File(File_System& files, const std::string& name);

// Ends the run with "cannot write file '<name>'" unless `status` is a success:
// the one message for every failed write, sync, close or rename of an output.
void Check_Written(const Io_Status& status, const std::string& name);

// The host's reason for a failure (an errno value) in a few words, for a
// hint: "no such file or device", "it is read-only", "permission denied".
std::string Host_Reason(int error);

// Ends the run with "cannot access flash card at '<path>'" and a hint that
// gives the host's reason for `error` (or, for EBUSY, what frees the card).
[[noreturn]] void Cannot_Access_Card(const std::string& path, int error);

// Opens the card device (kRead, kRead_Write or kRead_Uncached). A card that
// opens for reading but not for writing (a read-only device, file or mount,
// one this user may not write) ends the run with "the flash card at '<path>'
// cannot be written"; any other failure with Cannot_Access_Card. Each gives
// the host's reason as a hint. A directory opens for reading, and every read
// of it then fails; it is never a card, so it is refused here rather than
// reported as a read failure at address 0.
std::unique_ptr<File> Open_Card_Device(File_System& files, const std::string& path, Open_Mode mode);

// Holds the card device for one run (base/file_system.h, Lock): taken before
// the card is first read and kept until the run ends, so that two runs on one
// card can never interleave their writes. A card that another run holds ends
// this one at once with "the flash card at '<path>' is in use by another run
// of Varnok"; one that cannot be opened, with the message of
// Open_Card_Device. Where the host cannot lock the file at all (some network
// file systems), the run goes on without a hold: the result is then null.
std::unique_ptr<File_Lock> Lock_Card_Device(File_System& files, const std::string& path);

#endif  // BASE_HOST_OPEN_H_
