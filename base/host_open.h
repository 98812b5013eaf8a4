// Opening host files and the card device, failing in the one standard way.
//
// Every Part that opens a file goes through these, so a file that cannot be
// opened always ends the run with the same message naming it exactly as the
// user wrote it.
#ifndef BASE_HOST_OPEN_H_
#define BASE_HOST_OPEN_H_

#include <cstdio>
#include <fstream>
#include <string>

// Opens a host file with a stdio mode text ("rb", "wb", ...); on failure the
// run ends with "cannot open file '<name>'". The caller closes the file.
FILE* Open_File(const std::string& name, const char* mode);

// Opens the caller's stream; on failure the same fatal error as Open_File.
void Open_Stream(std::ofstream& stream, const std::string& name, std::ios::openmode mode);

// Opens the card device's path ("rb" or "rb+"); on failure the run ends with
// "cannot access flash card at '<path>'".
FILE* Open_Card(const std::string& path, const char* mode);

#endif  // BASE_HOST_OPEN_H_
