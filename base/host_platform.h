// What differs between host platforms outside the file system
// (base/file_system.h): the program's arguments, its standard streams, and
// how host paths are split and how long they may be.
//
// Everything above base/ calls these and never asks which host it runs on.
// The programs' entry points call Host_Arguments and Prepare_Standard_Streams
// before anything else.
#ifndef BASE_HOST_PLATFORM_H_
#define BASE_HOST_PLATFORM_H_

#include <cstddef>
#include <string>
#include <vector>

#if defined(_WIN32)
// A name of one directory entry, in UTF-16 units, and a whole path (without
// the long-path prefix, which the programs do not use).
inline constexpr size_t kHost_Name_Max = 255;
inline constexpr size_t kHost_Path_Max = 260;
#else
#include <limits.h>
inline constexpr size_t kHost_Name_Max = NAME_MAX;
inline constexpr size_t kHost_Path_Max = PATH_MAX;
#endif

// The program's arguments in UTF-8, the program's name first, as main's
// argc and argv are: POSIX hosts hand them over as bytes, kept as they are;
// Windows hands them over in UTF-16 (the command line), which is converted,
// so that any file name reaches the file system whole.
class Host_Arguments {
 public:
  Host_Arguments(int argc, char** argv);

  int Count() const { return int(arguments_.size()); }
  const char* const* Values() const { return values_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<const char*> values_;  // into arguments_, then a null
};

// Standard input, output and error carry bytes as they are: on Windows they
// are put in binary mode (text mode would turn every "\n" into "\r\n" in a
// listing, a JSON document or a transcript), and a console shows UTF-8.
void Prepare_Standard_Streams();

// Where the last component of a host path starts: after the last "/" (on
// Windows also "\" and the "C:" of a drive), so that "sub/g.ssd",
// "sub\g.ssd" and "C:g.ssd" all name "g.ssd" in their directory.
size_t Host_Name_Start(const std::string& path);

#if defined(_WIN32)
// UTF-8 to UTF-16 and back, for the calls of Windows that take and give
// UTF-16 text. Text that is no UTF-8 gives false and leaves *wide empty.
bool Wide_Text(const std::string& text, std::wstring* wide);
std::string Utf8_Text(const wchar_t* wide, size_t length);
#endif

#endif  // BASE_HOST_PLATFORM_H_
