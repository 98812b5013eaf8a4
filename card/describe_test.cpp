/*
 * Fills templates from hand-built entries and compares the whole result, so a value padded
 * differently or expanded twice fails the test. The kind phrases are templates too, so the last
 * test also passes through Describe.
 */
#include "card/describe.h"

#include <gtest/gtest.h>

namespace {

TEST(Describe, PlaceholdersOfEveryEntry) {
  Catalogue_Entry fs(kType_FS, 81, "ignored", 16384);
  EXPECT_EQ(fs.Describe("%std %sth %tyd %tyh"), "81 51 1 01");

  Catalogue_Entry tape(kType_Medium, kMedium_Tape, "GAME", 1000);
  tape.Set_Card_Address(0x4A400);
  EXPECT_EQ(tape.Describe("%tyh %sth %prh %cah"), "03 03 00 0004a400");
  // 1000 bytes round up to 1024 (400 hex), leaving 24 (18 hex) unused. A tape is no file, so %lah
  // and %eah stay, as do the unknown %xyz and the final %, which has too few characters after it.
  EXPECT_EQ(tape.Describe("%abh %pbh %vbh [%nms] %lah %eah %xyz %"),
            "00000400 000003e8 00000018 [GAME] %lah %eah %xyz %");
  tape.Mark_Deleted();
  EXPECT_EQ(tape.Describe("%prh%prh"), "0101");

  // Wider values are shown in full.
  Catalogue_Entry wide(200, 255, "", 0);
  EXPECT_EQ(wide.Describe("%tyd %tyh %std %sth"), "200 c8 255 ff");
}

TEST(Describe, FilePlaceholders) {
  const Catalogue_Entry file = Catalogue_Entry::File("F", 0x1000, 0x1900, 0xFF, 0x123);
  // The unused part is 0x1000 - 0x123 = 0xedd, and the exec address FF is padded to four digits.
  EXPECT_EQ(file.Describe("%lah %eah %abh %pbh %vbh"), "1900 00ff 00001000 00000123 00000edd");
}

TEST(Describe, InsertedTextIsNeverExpanded) {
  Catalogue_Entry tool(kType_Tool, 0, "A%nmsB", 512);
  EXPECT_EQ(tool.Describe(" '%nms'"), " 'A%nmsB'");
  const Catalogue_Entry file = Catalogue_Entry::File("%lah%prh", 512, 0x1234, 0, 0);
  EXPECT_EQ(file.Describe("%nms %lah"), "%lah%prh 1234");
  // A name that completes a placeholder begun in the template stays a name.
  Catalogue_Entry tail(kType_Tool, 0, "h", 512);
  // The first four characters, %ab%, are no placeholder, so %, a and b are copied singly; %nms
  // then gives h, and the %abh this forms in the result is not read again.
  EXPECT_EQ(tail.Describe("%ab%nms"), "%abh");
}

TEST(Describe, KindPhrases) {
  struct Case {
    Catalogue_Entry entry;
    const char* with_article;
    const char* without_article;
  };
  // The last three have no kind (medium subtype 7, kType_None, type 6) and so expect the fallback
  // texts.
  Case cases[] = {
      {New_Entry(Object_Kind::kFS, 81, "", 0), "an FS #81", "FS"},
      {New_Entry(Object_Kind::kTool, 0, "T", 0), "a tool named 'T'", "tool"},
      {New_Entry(Object_Kind::kMedium, 0, "M", 0), "a medium named 'M'", "medium"},
      {New_Entry(Object_Kind::kDFS_Disc, 0, "GAMES", 0), "a DFS disc named 'GAMES'", "DFS disc"},
      {New_Entry(Object_Kind::kADFS_Disc, 0, "A", 0), "an ADFS disc named 'A'", "ADFS disc"},
      {New_Entry(Object_Kind::kTELFS_Disc, 0, "L", 0), "a TELFS disc named 'L'", "TELFS disc"},
      {New_Entry(Object_Kind::kTape, 0, "P", 0), "a tape named 'P'", "tape"},
      {New_Entry(Object_Kind::kUE, 3, "", 0), "an UE #3", "UE"},
      {New_Entry(Object_Kind::kFile, 0, "F", 0), "a file named 'F'", "file"},
      {Catalogue_Entry(kType_Medium, 7, "X", 0), "an unknown object", "unknown object"},
      {Catalogue_Entry(kType_None, 0, "X", 0), "an unknown object", "unknown object"},
      {Catalogue_Entry(6, 0, "X", 0), "an unknown object", "unknown object"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe_Kind(c.entry, Kind_Text::kPhrase), c.with_article);
    EXPECT_EQ(Describe_Kind(c.entry, Kind_Text::kWord), c.without_article);
  }
}

}  // namespace
