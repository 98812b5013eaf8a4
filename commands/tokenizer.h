// The lexical rules of the script language and every argument reader.
//
// A command is read from one Script_Line by consuming its `rest` from left to
// right: the command keyword, the arguments in the order of the command's
// syntax, then Expect_End (unless the last argument took the rest of the
// line). Blanks are spaces and tabs and nothing else; there is no quoting,
// escaping or continuation. Keywords are upper case, compared byte for byte,
// and match as prefixes: "DELETEFILE X" is DELETE, FILE, X. A keyword with a
// space inside ("DFS DISC") matches only with exactly that one space.
//
// Every reader reports a bad argument with Line_Error against the line, so the
// run ends there with the line's position in the message; none returns an
// error. Commands are read before anything is written, so such a failure
// leaves the card untouched.
//
// The number readers take the syntax of numbers and sizes from
// support/number_text.h and apply the script's limits.
#ifndef COMMANDS_TOKENIZER_H_
#define COMMANDS_TOKENIZER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/script_source.h"
#include "card/catalogue_entry.h"
#include "commands/disc_options.h"

using Keyword_List = std::vector<std::string>;

// The lacing indicators of ADD and EXTRACT: sides one after the other, or
// interleaved track by track.
extern const Keyword_List kLacing_Indicators;

// Primitives.
void Skip_Blanks(Script_Line& line);
std::string Next_Word(Script_Line& line);     // possibly empty
std::string Rest_Of_Line(Script_Line& line);  // leading blanks dropped
// 1-based position of the first keyword that starts the rest, or 0; never fails.
size_t Match_Keyword(Script_Line& line, const Keyword_List& keywords);
// Whether the rest begins with `keyword` as a word of its own, a blank or
// the end behind it (ADD FOLDER and ADD MMB are told from an object type so);
// reads nothing.
bool Next_Word_Is(const Script_Line& line, const std::string& keyword);
// As Match_Keyword, but no match fails with
// "expected <description> <A, B or C>, got '<next word>'".
size_t Expect_Keyword(Script_Line& line, const std::string& description,
                      const Keyword_List& keywords);
// How much of the line an argument takes: the next word, or the whole rest
// (host file names, which may hold blanks).
enum class Argument_Extent { kWord, kRest_Of_Line };
// The argument as `extent` says; nothing left fails with
// "expected <description>, got ''".
std::string Read_Argument(Script_Line& line, const std::string& description,
                          Argument_Extent extent);
// Anything left fails with "expected nothing, got '<rest>'".
void Expect_End(Script_Line& line);

// Argument readers.

// One word of at most `limit` characters (kEntry_Name_Length, or
// kFile_Name_Length for FILE), each from '!' to '~'.
std::string Read_Object_Name(Script_Line& line, size_t limit);
// The rule Read_Object_Name applies, without a line: whether `name` is an
// object name of at most `limit` characters, and if not, what is wrong.
enum class Name_Fault { kNone, kEmpty, kToo_Long, kIllegal_Character };
Name_Fault Find_Name_Fault(std::string_view name, size_t limit);
// A decimal number from 0 to 255 ("FS number", "UE number").
uint8_t Read_Byte_Number(Script_Line& line, const std::string& description);
// A hexadecimal number up to FFFFFF, or "-" for not given ("load address",
// "exec address").
std::optional<uint32_t> Read_Address(Script_Line& line, const std::string& description);
// A decimal number with the unit K or M ("disc size", "target size"), of at
// most 4194303K: a byte count of 32 bits.
uint32_t Read_Size(Script_Line& line, const std::string& description);
// As Read_Size, for a file room.
uint32_t Read_File_Room(Script_Line& line);

// Host file and directory names: the rest of the line, blanks inside and at
// the end included. A NUL byte in it fails ("file name should not contain a
// NUL byte"). Nothing is looked up on the host: whether the file must exist
// is the command's business.
std::string Read_File_Name(Script_Line& line);
std::string Read_Directory_Name(Script_Line& line);
// One of the nine object type keywords, in keyword order.
Object_Kind Read_Object_Type(Script_Line& line);
// "N" or "I".
Lacing Read_Lacing(Script_Line& line);
// The indicator of `lacing`, as a script line gives it.
const std::string& Lacing_Indicator(Lacing lacing);

#endif  // COMMANDS_TOKENIZER_H_
