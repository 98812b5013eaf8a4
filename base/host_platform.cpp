#include "base/host_platform.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

bool Wide_Text(const std::string& text, std::wstring* wide) {
  wide->clear();
  if (text.empty()) return true;
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
  if (length <= 0) return false;
  wide->resize(size_t(length));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), wide->data(),
                      length);
  return true;
}

std::string Utf8_Text(const wchar_t* wide, size_t length) {
  if (length == 0) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, int(length), nullptr, 0, nullptr, nullptr);
  std::string text(size_t(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide, int(length), text.data(), size, nullptr, nullptr);
  }
  return text;
}

namespace {

// The arguments as Windows holds them, in UTF-16.
std::vector<std::string> Arguments_Of(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    // Split otherwise than the C runtime split them, which its rules allow
    // only for unusual program names: the runtime's own arguments, in the
    // ANSI code page, are what there is.
    if (wide != nullptr) LocalFree(wide);
    return std::vector<std::string>(argv, argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8_Text(wide[i], std::wcslen(wide[i])));
  LocalFree(wide);
  return arguments;
}

UINT console_code_page = 0;

void Restore_Console_Code_Page() {
  SetConsoleOutputCP(console_code_page);
}

}  // namespace

void Prepare_Standard_Streams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // A console shows the bytes in its code page; names on the card and host
  // paths are UTF-8. The console's own code page is put back at the end, as
  // it belongs to the window, not to this program.
  DWORD mode;
  const bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
                       GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode);
  if (console && GetConsoleOutputCP() != CP_UTF8) {
    console_code_page = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(Restore_Console_Code_Page);
  }
}

size_t Host_Name_Start(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  if (separator != std::string::npos) return separator + 1;
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive ? 2 : 0;
}

#else

namespace {

std::vector<std::string> Arguments_Of(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace

void Prepare_Standard_Streams() {}

size_t Host_Name_Start(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

#endif

Host_Arguments::Host_Arguments(int argc, char** argv) : arguments_(Arguments_Of(argc, argv)) {
  for (const std::string& argument : arguments_) values_.push_back(argument.c_str());
  values_.push_back(nullptr);
}
