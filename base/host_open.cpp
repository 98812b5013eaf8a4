#include "base/host_open.h"

#include "base/messages.h"

FILE* Open_File(const std::string& name, const char* mode) {
  FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) Fatal_Error("cannot open file '" + name + "'");
  return file;
}

void Open_Stream(std::ofstream& stream, const std::string& name, std::ios::openmode mode) {
  stream.open(name, mode);
  if (!stream) Fatal_Error("cannot open file '" + name + "'");
}

FILE* Open_Card(const std::string& path, const char* mode) {
  FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) Fatal_Error("cannot access flash card at '" + path + "'");
  return file;
}
