/*
 * Turns the text a user writes for a file inside a disc into a drive and a list of parts, turns it
 * back into text, and compares single parts. Parse_Disc_Name takes off a drive prefix, splits the
 * rest at the dots, supplies a missing $ and has Part_Fault check the parts; the first complaint
 * becomes the refusal through Bad_Name. The three comparisons share Folded, so neither case nor
 * bit 7 counts in them.
 */
#include "discs/disc_file_name.h"

#include <algorithm>

#include "base/messages.h"

namespace quelbrin {
namespace {

constexpr char kAny_Run = '*';
constexpr char kAny_One = '#';
constexpr char kRoot[] = "$";

// Bit 7 is cleared before the case is changed: 0xE5 becomes 0x65, 'e', and then 'E'. The result
// lies in 0 to 127, so ordering two of them does not depend on whether char is signed.
char Folded(char c) {
  const char plain = char(c & 0x7F);
  return plain >= 'a' && plain <= 'z' ? char(plain - 'a' + 'A') : plain;
}

bool Is_Wildcard(char c) {
  return c == kAny_Run || c == kAny_One;
}

// Characters no name may hold: the separators, the quote and, on ADFS, the
// characters that name special directories ($ root, & user root, @ current,
// ^ parent).
bool Is_Reserved(Disc_Kind disc_kind, char c) {
  if (c == '.' || c == ':' || c == '"') return true;
  return disc_kind == Disc_Kind::kADFS &&
         (c == '$' || c == '&' || c == '@' || c == '^' || c == '\\');
}

std::string Quoted(const std::string& text) {
  return "\"" + Shortened(text) + "\"";
}

// Starts from a fresh result, so a refused name comes back with drive 0 and no parts, even when a
// drive had been read already.
Parsed_Disc_Name Bad_Name(const std::string& text, const std::string& why) {
  Parsed_Disc_Name parsed;
  parsed.refusal = {kRefused_Bad_Name, "bad disc file name " + Quoted(text) + ": " + why};
  return parsed;
}

std::vector<std::string> Split(const std::string& text) {
  // Starting with one empty part keeps the result from ever being empty, so parts[0] can be read
  // unchecked. Empty parts are kept for Part_Fault to refuse: "$..A" gives "$", "" and "A".
  std::vector<std::string> parts{""};
  for (char c : text) {
    if (c == '.') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

}  // namespace

bool Disc_File_Name::Has_Wildcards() const {
  return std::any_of(parts.begin(), parts.end(), [](const std::string& part) {
    return std::any_of(part.begin(), part.end(), Is_Wildcard);
  });
}

std::string Name_Text(Disc_Kind disc_kind, const Disc_File_Name& name) {
  std::string text;
  if (disc_kind == Disc_Kind::kDFS && name.drive != 0)
    text = ":" + std::to_string(name.drive) + ".";
  for (size_t i = 0; i < name.parts.size(); ++i) text += (i == 0 ? "" : ".") + name.parts[i];
  return text;
}

std::string Quoted_Name_Text(Disc_Kind disc_kind, const Disc_File_Name& name) {
  return Quoted(Name_Text(disc_kind, name));
}

std::string Part_Fault(Disc_Kind disc_kind, const std::string& part, uint32_t width, Name_Use use) {
  if (part.empty()) return "a name part is empty";
  if (part.size() > width) {
    return Quoted(part) + " is too long: " + (disc_kind == Disc_Kind::kDFS ? "a DFS" : "an ADFS") +
           " name has at most " + std::to_string(width) + " characters";
  }
  for (char c : part) {
    // Where char is signed, a byte such as 0x80 would be negative; as unsigned char it is 128,
    // both in the range check and in the message.
    const auto code = static_cast<unsigned char>(c);
    if (code <= 0x20 || code >= 0x7F || Is_Reserved(disc_kind, c)) {
      std::string shown = "the character of code " + std::to_string(code);
      if (code == 0x20) shown = "a blank";
      if (code > 0x20 && code < 0x7F) shown = std::string("the character '") + c + "'";
      return shown + " is not allowed in a name";
    }
    if (Is_Wildcard(c) && use == Name_Use::kOne_Name) {
      return "wildcards (* and #) cannot name the one file needed here";
    }
  }
  return "";
}

Parsed_Disc_Name Parse_Disc_Name(Disc_Kind disc_kind, const std::string& text, Name_Use use) {
  std::string rest = text;
  Parsed_Disc_Name parsed;
  if (!rest.empty() && rest[0] == ':') {
    const size_t dot = rest.find('.');
    // In ":2.B.GAME" the dot is at index 2, so one character, "2", is taken; without a dot, npos
    // takes all that is left.
    const std::string drive = rest.substr(1, dot == std::string::npos ? dot : dot - 1);
    const bool dfs = disc_kind == Disc_Kind::kDFS;
    if (drive != "0" && !(dfs && drive == "2")) {
      return Bad_Name(text, "bad drive " + Quoted(":" + drive) + ": " +
                                (dfs ? "a DFS disc has drive 0 and, with a second side, drive 2"
                                     : "an ADFS disc has drive 0 only"));
    }
    if (dot == std::string::npos) return Bad_Name(text, "no name follows the drive");
    // Only "0" or "2" gets this far, so the first digit is the whole number.
    parsed.name.drive = static_cast<uint32_t>(drive[0] - '0');
    rest = rest.substr(dot + 1);
  }
  std::vector<std::string> parts = Split(rest);
  if (disc_kind == Disc_Kind::kDFS) {
    // Must come before the count is checked: a bare ELITE becomes "$" and "ELITE". Empty text
    // becomes "$" and "", which Part_Fault then refuses.
    if (parts.size() == 1) parts.insert(parts.begin(), kRoot);
    if (parts.size() != 2) {
      return Bad_Name(text, "a DFS name is one directory character, a dot and the name");
    }
    if (parts[0].size() != 1) {
      return Bad_Name(text, "the directory " + Quoted(parts[0]) + " is not one character");
    }
    for (size_t i = 0; i < 2; ++i) {
      const std::string fault = Part_Fault(disc_kind, parts[i], i == 0 ? 1 : kDFS_Name_Width, use);
      if (!fault.empty()) return Bad_Name(text, fault);
    }
  } else {
    if (parts[0] != kRoot) parts.insert(parts.begin(), kRoot);
    if (parts.size() == 1) {
      return Bad_Name(text, "$ is the root directory, not a file or directory in it");
    }
    // Starts at 1 because part 0 is the root, and Part_Fault would refuse its $ as reserved on
    // ADFS.
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::string fault = Part_Fault(disc_kind, parts[i], kADFS_Name_Width, use);
      if (!fault.empty()) return Bad_Name(text, fault);
    }
  }
  parsed.name.parts = std::move(parts);
  return parsed;
}

bool Name_Matches(const std::string& pattern, const std::string& name) {
  // The classic walk: on a mismatch, go back to the last * and let it take
  // one more character. Linear in practice, never worse than the product.
  size_t p = 0;
  size_t n = 0;
  size_t star = std::string::npos;
  size_t star_n = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, or a * in the name would use up the pattern's * as an
    // ordinary character.
    if (p < pattern.size() && pattern[p] == kAny_Run) {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() &&
               (pattern[p] == kAny_One || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      // For "*E" and "ELITE" the first E matches but the pattern is then used up, so the * takes
      // one character more each time until E meets the last letter.
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == kAny_Run) ++p;
  // Pattern left over means the name was too short: "###" against "AB" stops at 2 of 3.
  return p == pattern.size();
}

bool Same_Name(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Folded(x) == Folded(y); });
}

bool Name_Before(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

}  // namespace quelbrin
