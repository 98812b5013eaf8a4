// Arbitrary text parsed as DFS and ADFS file names and patterns, and matched.
//
// Input: byte 0 chooses the disc kind (bit 0: ADFS) and the use (bit 1: a
// pattern); the rest is lines: the first is the name, each further line a
// name part to match against every part of the parsed name.
//
// Properties: a refusal has words and no name; an accepted name's parts fit
// their field and hold no separator, and its text parses back to the same
// name; a part without wildcards matches itself and every case of itself;
// Name_Matches gives what a plain table of matches gives.
#include <string>
#include <vector>

#include "discs/disc_file_name.h"
#include "fuzz/harness.h"

namespace {

constexpr const char* kTarget = "disc_name";

char Folded(char c) {
  const char plain = char(c & 0x7F);
  return plain >= 'a' && plain <= 'z' ? char(plain - 'a' + 'A') : plain;
}

// The reference: match[i][j] says whether the first i pattern characters
// match the first j name characters.
bool Table_Matches(const std::string& pattern, const std::string& name) {
  std::vector<std::vector<bool>> match(pattern.size() + 1, std::vector<bool>(name.size() + 1));
  match[0][0] = true;
  for (size_t i = 1; i <= pattern.size(); ++i) {
    const char p = pattern[i - 1];
    for (size_t j = 0; j <= name.size(); ++j) {
      if (p == '*') {
        match[i][j] = match[i - 1][j] || (j > 0 && match[i][j - 1]);
      } else if (j > 0) {
        match[i][j] = match[i - 1][j - 1] && (p == '#' || Folded(p) == Folded(name[j - 1]));
      }
    }
  }
  return match[pattern.size()][name.size()];
}

}  // namespace

void Fuzz_Disc_Name(const uint8_t* data, size_t size) {
  using namespace quelbrin;
  if (size == 0) return;
  const Disc_Kind disc_kind = (data[0] & 1) != 0 ? Disc_Kind::kADFS : Disc_Kind::kDFS;
  const Name_Use use = (data[0] & 2) != 0 ? Name_Use::kPattern : Name_Use::kOne_Name;
  std::vector<std::string> lines{""};
  for (size_t i = 1; i < size && lines.size() < 16; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else if (lines.back().size() < 64) {
      lines.back() += char(data[i]);
    }
  }

  const Parsed_Disc_Name parsed = Parse_Disc_Name(disc_kind, lines[0], use);
  if (parsed.refusal.Refused()) {
    Fuzz_Check(kTarget, !parsed.refusal.text.empty() && parsed.name.parts.empty(),
               "a refusal without words, or with a name");
    return;
  }
  const Disc_File_Name& name = parsed.name;
  const uint32_t width = disc_kind == Disc_Kind::kDFS ? kDFS_Name_Width : kADFS_Name_Width;
  Fuzz_Check(kTarget, name.parts.size() >= 2, "a name without its parts");
  for (const std::string& part : name.parts) {
    Fuzz_Check(kTarget, !part.empty() && part.size() <= width, "a part that does not fit");
    Fuzz_Check(kTarget, part.find_first_of(".:\"") == std::string::npos, "a part with a separator");
  }
  Fuzz_Check(kTarget, use == Name_Use::kPattern || !name.Has_Wildcards(),
             "wildcards in a name that must be one file");
  const Parsed_Disc_Name again = Parse_Disc_Name(disc_kind, Name_Text(disc_kind, name), use);
  Fuzz_Check(
      kTarget,
      !again.refusal.Refused() && again.name.parts == name.parts && again.name.drive == name.drive,
      "the name's text does not parse back to it");

  for (const std::string& part : name.parts) {
    std::string lower = part;
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (part.find_first_of("*#") == std::string::npos) {
      Fuzz_Check(kTarget, Name_Matches(part, part) && Name_Matches(part, lower),
                 "a name does not match itself");
    }
    for (size_t i = 1; i < lines.size(); ++i) {
      Fuzz_Check(kTarget, Name_Matches(part, lines[i]) == Table_Matches(part, lines[i]),
                 "a match differs from the table's");
    }
  }
}
