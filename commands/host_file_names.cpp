/*
 * Turns disc file names into host file names that stay distinct when case is ignored. Each name is
 * first made safe by itself, then compared in lower case with the names already given out in the
 * same call.
 */
#include "commands/host_file_names.h"

#include <cstdio>
#include <set>
#include <string_view>

#include "support/letter_case.h"

namespace {

bool Unsafe(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code >= 0x7F ||
         std::string_view("/\\:*?\"<>|%").find(c) != std::string_view::npos;
}

std::string Escaped(char c) {
  // Room for three characters and the closing zero. Without the cast a signed char of code 0x80
  // would print as FFFFFF80 and be cut to "%FF".
  char text[4];
  std::snprintf(text, sizeof text, "%%%02X", static_cast<unsigned char>(c));
  return text;
}

// Whether the part before the first dot is a device name Windows reserves.
bool Reserved(const std::string& name) {
  const std::string stem = quelbrin::Lower_Case(name.substr(0, name.find('.')));
  static const std::set<std::string> kDevices = {"con", "prn", "aux", "nul"};
  if (kDevices.count(stem) != 0) return true;
  return stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

std::string Safe_Name(const std::string& name) {
  std::string safe;
  for (char c : name) safe += Unsafe(c) ? Escaped(c) : std::string(1, c);
  // Windows drops a final dot or blank.
  if (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) {
    const char last = safe.back();
    safe.pop_back();
    safe += Escaped(last);
  }
  if (safe.empty() || Reserved(safe)) safe.insert(0, "_");
  return safe;
}

}  // namespace

std::vector<std::string> Host_File_Names(const std::vector<std::string>& names) {
  std::vector<std::string> result;
  std::set<std::string> taken;
  for (const std::string& name : names) {
    const std::string safe = Safe_Name(name);
    std::string chosen = safe;
    // A successful insert also claims the name. After "$.Elite" and "$.ELITE~2", "$.elite" fails
    // twice and becomes "$.elite~3".
    for (int n = 2; !taken.insert(quelbrin::Lower_Case(chosen)).second; ++n) {
      chosen = safe + "~" + std::to_string(n);
    }
    result.push_back(chosen);
  }
  return result;
}
