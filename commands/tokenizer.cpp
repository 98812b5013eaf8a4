/*
 * Takes a script line apart from the front: each reader erases what it consumes from `line.rest`,
 * so calls must follow the order of the arguments. Expect_Keyword and Read_Argument sit on the
 * plain scanners and turn a missing or wrong argument into a Line_Error; the typed readers then
 * check the word or rest they get. The code counts on Line_Error not returning, since values are
 * dereferenced and switch cases end right behind it.
 */
#include "commands/tokenizer.h"

#include <cctype>
#include <limits>

#include "base/messages.h"
#include "support/number_text.h"

using quelbrin::Parse_Decimal;
using quelbrin::Parse_Hexadecimal;
using quelbrin::Parse_Size;

// The order is fixed: Read_Lacing takes position 2 as interleaved, and Lacing_Indicator takes
// index 1 for it.
const Keyword_List kLacing_Indicators = {"N", "I"};

namespace {

// Narrower than std::isspace: a carriage return, for one, is an ordinary character and stays in
// the word.
bool Is_Blank(char c) {
  return c == ' ' || c == '\t';
}

// A size in a script: its byte count is 32 bits wide, so a larger product is
// no size; `example` is the hint the failure gives.
uint32_t Read_Script_Size(Script_Line& line, const std::string& description,
                          const std::string& example) {
  const std::optional<uint64_t> size = Parse_Size(
      Read_Argument(line, description, Argument_Extent::kWord), quelbrin::Sign_Rule::kSign_Allowed);
  // 4194303K is 4294966272 bytes and fits; 4194304K is 2^32, one more than the largest value, and
  // would be cut to 0 by the cast below.
  if (!size || *size > std::numeric_limits<uint32_t>::max()) {
    Line_Error(line, description + " is invalid, use e.g. " + example);
  }
  return static_cast<uint32_t>(*size);
}

}  // namespace

void Skip_Blanks(Script_Line& line) {
  size_t count = 0;
  while (count < line.rest.size() && Is_Blank(line.rest[count])) ++count;
  line.rest.erase(0, count);
}

std::string Next_Word(Script_Line& line) {
  Skip_Blanks(line);
  size_t length = 0;
  while (length < line.rest.size() && !Is_Blank(line.rest[length])) ++length;
  std::string word = line.rest.substr(0, length);
  line.rest.erase(0, length);
  return word;
}

std::string Rest_Of_Line(Script_Line& line) {
  Skip_Blanks(line);
  std::string rest;
  rest.swap(line.rest);
  return rest;
}

// The first match in list order wins, not the longest, so a keyword that begins another must stand
// behind it. Leading blanks are dropped even when nothing matches.
size_t Match_Keyword(Script_Line& line, const Keyword_List& keywords) {
  for (size_t index = 0; index < keywords.size(); ++index) {
    Skip_Blanks(line);
    // A rest shorter than the keyword compares as different, so no length check is needed.
    if (line.rest.compare(0, keywords[index].size(), keywords[index]) == 0) {
      line.rest.erase(0, keywords[index].size());
      return index + 1;
    }
  }
  return 0;
}

// Match_Keyword consumes, so it runs on a copy. For "FOLDERS" it matches FOLDER and leaves "S",
// which is no blank, so the answer is false.
bool Next_Word_Is(const Script_Line& line, const std::string& keyword) {
  Script_Line probe = line;
  return Match_Keyword(probe, {keyword}) != 0 && (probe.rest.empty() || Is_Blank(probe.rest[0]));
}

size_t Expect_Keyword(Script_Line& line, const std::string& description,
                      const Keyword_List& keywords) {
  const size_t position = Match_Keyword(line, keywords);
  if (position == 0) {
    // A keyword typed in lower case is the commonest slip: say which one.
    Script_Line upper = line;
    for (char& c : upper.rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only the copy is upper-cased, so the message still quotes the word as typed. For "fs 3" the
    // copy matches FS, and that keyword goes into the hint.
    const size_t meant = Match_Keyword(upper, keywords);
    const std::string text = "expected " + description + " " + Join_Choices(keywords) + ", got '" +
                             Shortened(Next_Word(line)) + "'";
    if (meant != 0) Line_Error(line, text, "keywords are upper case: " + keywords[meant - 1]);
    Line_Error(line, text);
  }
  return position;
}

std::string Read_Argument(Script_Line& line, const std::string& description,
                          Argument_Extent extent) {
  // Blanks go first so that a rest of blanks alone counts as missing; a returned argument is
  // therefore never empty.
  Skip_Blanks(line);
  if (line.rest.empty()) Line_Error(line, "expected " + description + ", got ''");
  return extent == Argument_Extent::kRest_Of_Line ? Rest_Of_Line(line) : Next_Word(line);
}

void Expect_End(Script_Line& line) {
  Skip_Blanks(line);
  if (!line.rest.empty()) Line_Error(line, "expected nothing, got '" + Shortened(line.rest) + "'");
}

Name_Fault Find_Name_Fault(std::string_view name, size_t limit) {
  if (name.empty()) return Name_Fault::kEmpty;
  // Length is judged before content, so a name that is both too long and ill-formed reports its
  // length.
  if (name.size() > limit) return Name_Fault::kToo_Long;
  for (char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x21 || byte > 0x7E) return Name_Fault::kIllegal_Character;
  }
  return Name_Fault::kNone;
}

std::string Read_Object_Name(Script_Line& line, size_t limit) {
  std::string name = Read_Argument(line, "object name", Argument_Extent::kWord);
  switch (Find_Name_Fault(name, limit)) {
    case Name_Fault::kNone:
      break;
    case Name_Fault::kEmpty:
      Line_Error(line, "expected object name, got ''");
    case Name_Fault::kToo_Long:
      Line_Error(line, "object name is longer than " + std::to_string(limit) + " characters");
    case Name_Fault::kIllegal_Character:
      Line_Error(line, "object name contains one or more illegal characters");
  }
  return name;
}

uint8_t Read_Byte_Number(Script_Line& line, const std::string& description) {
  const std::optional<uint64_t> value =
      Parse_Decimal(Read_Argument(line, description, Argument_Extent::kWord));
  if (!value || *value > 255) Line_Error(line, description + " should be between 0 and 255");
  return static_cast<uint8_t>(*value);
}

std::optional<uint32_t> Read_Address(Script_Line& line, const std::string& description) {
  const std::string word = Read_Argument(line, description, Argument_Extent::kWord);
  // Nullopt here is a valid answer, not a failure, and is settled before the parser sees the word.
  if (word == "-") return std::nullopt;
  const std::optional<uint64_t> value = Parse_Hexadecimal(word);
  if (!value || *value > 0xFFFFFF) {
    Line_Error(line, description + " should be between 000000 and FFFFFF");
  }
  return static_cast<uint32_t>(*value);
}

uint32_t Read_Size(Script_Line& line, const std::string& description) {
  return Read_Script_Size(line, description, "'100K' or '20M'");
}

uint32_t Read_File_Room(Script_Line& line) {
  return Read_Script_Size(line, "file room", "'1K' or '16M'");
}

namespace {

// The rest of the line as the name of a host file or directory. The host
// takes a name only up to its first NUL byte, so a name holding one would
// quietly denote another file: it is refused.
std::string Read_Host_Name(Script_Line& line, const std::string& description) {
  std::string name = Read_Argument(line, description, Argument_Extent::kRest_Of_Line);
  if (name.find('\0') != std::string::npos) {
    Line_Error(line, description + " should not contain a NUL byte");
  }
  return name;
}

}  // namespace

std::string Read_File_Name(Script_Line& line) {
  return Read_Host_Name(line, "file name");
}

std::string Read_Directory_Name(Script_Line& line) {
  return Read_Host_Name(line, "directory name");
}

Object_Kind Read_Object_Type(Script_Line& line) {
  // Built once, in table order, so that position - 1 below indexes the table row the keyword came
  // from.
  static const Keyword_List keywords = [] {
    Keyword_List list;
    for (const auto& type : kObject_Type_Keywords) list.push_back(type.keyword);
    return list;
  }();
  const size_t position = Expect_Keyword(line, "object type", keywords);
  return kObject_Type_Keywords[position - 1].kind;
}

Lacing Read_Lacing(Script_Line& line) {
  return Expect_Keyword(line, "lacing indicator", kLacing_Indicators) == 2
             ? Lacing::kInterleaved
             : Lacing::kSide_After_Side;
}

const std::string& Lacing_Indicator(Lacing lacing) {
  return kLacing_Indicators[lacing == Lacing::kInterleaved ? 1 : 0];
}
