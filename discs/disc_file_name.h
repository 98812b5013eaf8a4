// Names of files inside a disc, as the machine's filing systems take them.
//
//   DFS   [:drive.][directory.]name   a directory character, a dot and up to
//                                     7 characters: $.ELITE, B.GAME; a bare
//                                     ELITE is in the default directory $.
//                                     Drive 0 is a disc's first side, drive 2
//                                     the second side of a double-sided disc.
//   ADFS  [:0.][$.]part.part...       a path from the root, up to 10
//                                     characters a part: $.GAMES.ELITE; a path
//                                     without $ starts at the root too.
//
// A pattern may hold the wildcards * (any run of characters, none included)
// and # (any one character) in any part, the DFS directory included: $.G*,
// B.###, *.*. Names compare without regard to case, as the filing systems
// compare them (ASCII letters only; bit 7, where the discs keep attributes, is
// never part of a name).
//
// A name is never quoted or escaped here: the script language hands over the
// word as the user wrote it.
#ifndef DISCS_DISC_FILE_NAME_H_
#define DISCS_DISC_FILE_NAME_H_

#include <cstdint>
#include <string>
#include <vector>

#include "discs/disc_change.h"
#include "discs/disc_format.h"

namespace quelbrin {

// Whether a name may hold wildcards.
enum class Name_Use { kOne_Name, kPattern };

constexpr uint32_t kDFS_Name_Width = 7;
constexpr uint32_t kADFS_Name_Width = 10;
// The drive of a double-sided DFS disc's second side.
constexpr uint32_t kDFS_Second_Side_Drive = 2;

struct Disc_File_Name {
  uint32_t drive = 0;  // DFS: 0 or 2; ADFS: 0
  // DFS: the directory character and the name; ADFS: "$", the directories, the name.
  std::vector<std::string> parts;

  bool Has_Wildcards() const;
  // The side of a DFS disc the drive names: 0 or 1.
  uint32_t Side() const { return drive / kDFS_Second_Side_Drive; }
};

// The name as the user writes it: "$.ELITE", ":2.B.GAME", "$.GAMES.ELITE";
// the drive prefix only for drive 2.
std::string Name_Text(Disc_Kind disc_kind, const Disc_File_Name& name);
// The name as the discs' refusals quote it: Name_Text, shortened, in double quotes.
std::string Quoted_Name_Text(Disc_Kind disc_kind, const Disc_File_Name& name);

struct Parsed_Disc_Name {
  Disc_Refusal refusal;  // kRefused_Bad_Name when `text` is no name
  Disc_File_Name name;
};
Parsed_Disc_Name Parse_Disc_Name(Disc_Kind disc_kind, const std::string& text, Name_Use use);

// Whether `name` (one part: a DFS directory character or name, an ADFS part)
// matches `pattern`, which may hold * and #, without regard to case.
bool Name_Matches(const std::string& pattern, const std::string& name);
// Whether two parts are the same name, without regard to case.
bool Same_Name(const std::string& a, const std::string& b);
// The order of ADFS directory entries: by name, without regard to case.
bool Name_Before(const std::string& a, const std::string& b);

// Why `part` (an ADFS part, or a DFS name or directory character) cannot be
// written into a disc's name field of `width` characters; empty when it can.
std::string Part_Fault(Disc_Kind disc_kind, const std::string& part, uint32_t width, Name_Use use);

}  // namespace quelbrin

#endif  // DISCS_DISC_FILE_NAME_H_
