// Host file names for files taken out of a disc, safe on every host.
//
// A disc's names may hold characters that some host file system refuses or
// reads otherwise: "/" and "\" separate folders, ":" names a drive or a
// stream on Windows, which also refuses * ? " < > |, control characters and
// a name ending in a dot or a blank, and reserves CON, PRN, AUX, NUL, COM1 to
// COM9 and LPT1 to LPT9 (with any extension). Each such character becomes
// "%XX", its code in hexadecimal, as the .inf sidecars escape names ("%"
// itself too, so that different names stay different); a reserved name gets
// a "_" in front. The name kept is the one the user writes without the drive
// colon: "$.ELITE", "B.GAME", "2.$.ELITE" for the second side, "$.GAMES.ELITE".
//
// macOS and Windows compare names without regard to case, so names that
// would be one file there get "~2", "~3"... behind, in the order given.
// The .inf sidecar beside each keeps the exact name.
#ifndef COMMANDS_HOST_FILE_NAMES_H_
#define COMMANDS_HOST_FILE_NAMES_H_

#include <string>
#include <vector>

// One safe name for each of `names`, no two the same without regard to case.
std::vector<std::string> Host_File_Names(const std::vector<std::string>& names);

#endif  // COMMANDS_HOST_FILE_NAMES_H_
