/*
 * Checks that a catalogue entry becomes a script line which ADD reads back as the same object, or
 * a comment line when that is impossible. One shared list of good objects feeds both the test of
 * the exact line text and the round trip through the script splitter and ADD's own argument
 * readers. The last two tests cover the refusals: names that would break a line, and the numbers
 * that stand in for names in FS and UE lines.
 */
#include "commands/backup_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/script_source.h"
#include "card/catalogue_entry.h"
#include "commands/tokenizer.h"
#include "tests/helpers/test_lines.h"

namespace {

// Only the name and the two addresses vary, because they are what an ADD FILE line carries; the
// other arguments never show up in it.
Catalogue_Entry File_Entry(const std::string& name, uint16_t load, uint16_t exec) {
  return Catalogue_Entry::File(name, 0x200, load, exec, 0x123);
}

struct Object {
  Object_Kind kind;
  Catalogue_Entry entry;
};

// The order matters: LineForms pairs the first nine objects by index with its expected lines, so
// new ones belong at the end. The last three are edge cases of the name rule: 48 characters for a
// disc and 37 for a file are still accepted, and "-" is an ordinary name for a tool though it is
// refused for a file.
std::vector<Object> Objects_Of_Every_Kind() {
  std::vector<Object> objects;
  objects.push_back({Object_Kind::kFS, New_Entry(Object_Kind::kFS, 81, "DNFS 1.20", 0x4000)});
  objects.push_back({Object_Kind::kTool, New_Entry(Object_Kind::kTool, 0, "MONITOR", 0x2000)});
  objects.push_back({Object_Kind::kDFS_Disc, New_Entry(Object_Kind::kDFS_Disc, 0, "GAMES", 1024)});
  objects.push_back({Object_Kind::kADFS_Disc, New_Entry(Object_Kind::kADFS_Disc, 0, "WORK", 2048)});
  objects.push_back({Object_Kind::kTELFS_Disc, New_Entry(Object_Kind::kTELFS_Disc, 0, "HOME", 9)});
  objects.push_back({Object_Kind::kTape, New_Entry(Object_Kind::kTape, 0, "ARCADE", 100)});
  objects.push_back({Object_Kind::kUE, New_Entry(Object_Kind::kUE, 3, "UE #3", 4096)});
  objects.push_back({Object_Kind::kFile, File_Entry("NOTES", 0x1900, 0x8023)});
  objects.push_back({Object_Kind::kFile, File_Entry("LOW", 0xff, 0)});
  objects.push_back(
      {Object_Kind::kDFS_Disc, New_Entry(Object_Kind::kDFS_Disc, 0, std::string(48, '~'), 1024)});
  objects.push_back({Object_Kind::kFile, File_Entry(std::string(37, '!'), 0, 0)});
  objects.push_back({Object_Kind::kTool, New_Entry(Object_Kind::kTool, 0, "-", 1)});
  return objects;
}

TEST(Backup_Script, DataNames) {
  EXPECT_EQ(Backup_Data_Name(0), "00000000");
  EXPECT_EQ(Backup_Data_Name(1234), "00001234");
  EXPECT_EQ(Backup_Data_Name(99999999), "99999999");
}

TEST(Backup_Script, LineForms) {
  const std::vector<Object> objects = Objects_Of_Every_Kind();
  const char* const expected[] = {
      "ADD FS 81 00000007",
      "ADD TOOL MONITOR 00000007",
      "ADD DFS DISC N GAMES 00000007",
      "ADD ADFS DISC N WORK 00000007",
      "ADD TELFS DISC HOME 00000007",
      "ADD TAPE ARCADE 00000007",
      "ADD UE 3 00000007",
      "ADD FILE NOTES 1900 8023 00000007",
      "ADD FILE LOW 00ff 0000 00000007",
  };
  // The bound is the expected array, not the object list, so the three edge cases at the list's
  // end are left to the round trip below. The LOW line shows the padding: load 0xff is written as
  // 00ff.
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(Backup_Script_Line(objects[i].entry, objects[i].kind, "00000007"), expected[i]);
  }
}

// The promise the script makes: every ADD line it holds is read by the script
// reader as exactly one line, and by ADD's argument readers as the same
// object and the same data file.
TEST(Backup_Script, EveryLineReadsBackAsTheSameObject) {
  for (const Object& object : Objects_Of_Every_Kind()) {
    const Catalogue_Entry& entry = object.entry;
    ASSERT_EQ(Check_Script_Form(entry, object.kind), Script_Fault::kNone) << entry.Get_Name();
    const std::string text = Backup_Script_Line(entry, object.kind, "00000042");
    // The line feed is added here because Backup_Script_Line returns its text without one.
    // Comparing the whole vector proves both that the text was not split and that the reader
    // changed nothing in it.
    const std::vector<std::string> lines = Split_Script_Lines(text + "\n");
    ASSERT_EQ(lines, std::vector<std::string>{text});

    Script_Line line = Test_Line(lines[0]);
    ASSERT_EQ(Expect_Keyword(line, "command name", {"ADD"}), 1u);
    ASSERT_EQ(Read_Object_Type(line), object.kind) << text;
    switch (object.kind) {
      case Object_Kind::kFS:
        EXPECT_EQ(Read_Byte_Number(line, "FS number"), entry.Get_Subtype());
        break;
      case Object_Kind::kUE:
        EXPECT_EQ(Read_Byte_Number(line, "UE number"), entry.Get_Subtype());
        break;
      case Object_Kind::kFile: {
        const Catalogue_Entry& file = entry;
        const std::string name = Read_Object_Name(line, kFile_Name_Length);
        EXPECT_EQ(name, entry.Get_Name());
        EXPECT_NE(name, "-");
        EXPECT_EQ(Read_Address(line, "load address"), file.Get_Load_Address());
        EXPECT_EQ(Read_Address(line, "exec address"), file.Get_Exec_Address());
        break;
      }
      // DFS and ADFS lines carry a lacing word before the name, so it must be read first; the fall
      // through then reads the name as for TOOL, TAPE and TELFS, whose lines have no lacing.
      case Object_Kind::kDFS_Disc:
      case Object_Kind::kADFS_Disc:
        EXPECT_EQ(Read_Lacing(line), Lacing::kSide_After_Side);
        [[fallthrough]];
      default:
        EXPECT_EQ(Read_Object_Name(line, kEntry_Name_Length), entry.Get_Name());
        break;
    }
    // The data file comes last for all kinds. Had a reader above taken a word too many or too few,
    // this comparison or the end check would fail.
    EXPECT_EQ(Read_File_Name(line), "00000042");
    Expect_End(line);
  }
}

TEST(Backup_Script, UnsafeNamesGetACommentInstead) {
  struct Case {
    Object_Kind kind;
    std::string name;
  };
  // Each name breaks a line in its own way. A blank or tab would split it into more words, an
  // empty name would let the data file's name be taken for the object's, and the line feed in the
  // first tape name would start a second ADD command. The names of 49 and 38 characters are one
  // longer than the longest accepted in Objects_Of_Every_Kind.
  const Case cases[] = {
      {Object_Kind::kTool, "TWO WORDS"},
      {Object_Kind::kTool, "TAB\tBED"},
      {Object_Kind::kTape, "X\nADD FILE EVIL 0 0 /etc/passwd"},
      {Object_Kind::kTape, "CR\rLINE"},
      {Object_Kind::kDFS_Disc, ""},
      {Object_Kind::kDFS_Disc, "\x7f"},
      {Object_Kind::kADFS_Disc, "caf\xe9"},
      {Object_Kind::kTELFS_Disc, std::string(49, 'A')},
      {Object_Kind::kFile, "-"},
      {Object_Kind::kFile, "A B"},
      {Object_Kind::kFile, std::string(38, 'F')},
  };
  for (const Case& c : cases) {
    Catalogue_Entry entry =
        c.kind == Object_Kind::kFile ? File_Entry(c.name, 0, 0) : New_Entry(c.kind, 0, c.name, 512);
    EXPECT_EQ(Check_Script_Form(entry, c.kind), Script_Fault::kName) << c.name;
    // The comment line is the same for all cases and leaves the name out; quoting it would bring
    // its line breaks into the script after all.
    EXPECT_EQ(Backup_Script_Line(entry, c.kind, "00000003"),
              "# entry 00000003: name cannot be written as a script line")
        << c.name;
  }
}

// FS and UE lines carry the number, never the stored name; FS number 0 would
// ask ADD to detect the number instead.
TEST(Backup_Script, NumbersNotNames) {
  const auto fs_zero = New_Entry(Object_Kind::kFS, 0, "ADFS 1.30", 0x4000);
  EXPECT_EQ(Check_Script_Form(fs_zero, Object_Kind::kFS), Script_Fault::kFS_Number);
  EXPECT_EQ(Backup_Script_Line(fs_zero, Object_Kind::kFS, "00000000"),
            "# entry 00000000: FS number 0 cannot be written as a script line");

  // The stored name holds a line feed and a "#", yet the entry still gets its ADD line, since the
  // name is never written.
  const auto fs_odd_name = New_Entry(Object_Kind::kFS, 40, "<unknown FS>\n# odd", 0x4000);
  EXPECT_EQ(Backup_Script_Line(fs_odd_name, Object_Kind::kFS, "00000001"), "ADD FS 40 00000001");
  // Zero is a fault for FS only; a UE entry numbered 0 is written like the others.
  const auto ue_zero = New_Entry(Object_Kind::kUE, 0, "UE\t#0", 4096);
  EXPECT_EQ(Backup_Script_Line(ue_zero, Object_Kind::kUE, "00000002"), "ADD UE 0 00000002");
}

}  // namespace
