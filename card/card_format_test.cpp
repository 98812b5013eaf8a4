#include "card/card_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "card/card_header.h"
#include "card/flash_card.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Header(uint32_t free_pointer) {
  Bytes sector(kGlobal_Header_Size);
  Encode_Global_Header(kGlobal_Header_Signature, 0, free_pointer, sector.data());
  return sector;
}

// Formats and returns what the formatter printed.
std::string Format(File_System& files, const std::string& device, int32_t area, uint64_t size,
                   bool force, bool probe = false) {
  testing::internal::CaptureStdout();
  std::string failure = Failure_Of([&] { Format_Area(files, {device, area, size, force, probe}); });
  std::string printed = testing::internal::GetCapturedStdout();
  return failure == "(no failure)" ? printed : failure;
}

TEST(CardFormat, AreaSizesFitTheThirtyTwoBitFreePointer) {
  EXPECT_LE(kMaximum_Area_Size, 0xFFFFFFFFull);
  EXPECT_GT(kMaximum_Area_Size + 1024, 0xFFFFFFFFull);
}

TEST(CardFormat, ANewImageFileIsMadeAsLongAsTheArea) {
  Scratch_Image scratch(0);
  const std::string path = scratch.Sibling("new.img");
  EXPECT_EQ(Format(Host_File_System(), path, 1, 0x10000, false),
            "\nFormatted area 1 of '" + path + "': 65536 bytes\n");
  EXPECT_EQ(std::filesystem::file_size(path), 0x10000u);
  Flash_Card card(Host_File_System(), path, 0, 0);
  Flash_Card_Header header(card);
  EXPECT_EQ(header.Get_Entry_Count(), 0u);
  EXPECT_EQ(header.Get_Free_Pointer(), 0x10000u);
}

// An image that ends before the second area holds no header there to look
// at: it is extended to the end of the area when forced (a slip in the size
// would grow it), and the first area stays.
TEST(CardFormat, AShortImageIsExtendedToTheEndOfALaterAreaWhenForced) {
  Scratch_Image image(0x1000);
  image.Put(0, Pattern(0x1000));
  image.Put(0, Header(0x1000));
  const uint64_t area_2 = Area_Offset(2);
  EXPECT_EQ(Format(Host_File_System(), image.Path(), 2, 0x8000, false),
            "'" + image.Path() + "' is a file of 4096 bytes, too short for area 2 of '" +
                image.Path() + "' of 32768 bytes");
  EXPECT_EQ(image.Size(), 0x1000u);
  EXPECT_EQ(Format(Host_File_System(), image.Path(), 2, 0x8000, true),
            "\nFormatted area 2 of '" + image.Path() + "': 32768 bytes\n");
  EXPECT_EQ(image.Size(), area_2 + 0x8000);
  EXPECT_EQ(image.Bytes(area_2, kGlobal_Header_Size), Header(0x8000));
  EXPECT_EQ(image.Bytes(0, kGlobal_Header_Size), Header(0x1000));
  const Bytes pattern = Pattern(0x1000);
  EXPECT_EQ(image.Bytes(kGlobal_Header_Size, 0x1000 - kGlobal_Header_Size),
            Bytes(pattern.begin() + kGlobal_Header_Size, pattern.end()));
}

TEST(CardFormat, AFormattedAreaIsOnlyFormattedAgainWhenForced) {
  Scratch_Image image(0x20000);
  image.Put(0, Header(0x20000));
  image.Put(kGlobal_Header_Size, "KEEP");
  const std::string area = "area 1 of '" + image.Path() + "'";
  EXPECT_EQ(Format(Host_File_System(), image.Path(), 1, 0x8000, false),
            area + " is already formatted (use -f to format it again)");
  EXPECT_EQ(image.Bytes(0, kGlobal_Header_Size), Header(0x20000));

  // A longer image is not cut, and the bytes behind the header stay.
  EXPECT_EQ(Format(Host_File_System(), image.Path(), 1, 0x8000, true),
            "\n!! Discarding the catalogue of " + area + ", due to '-f' !!\n\nFormatted " + area +
                ": 32768 bytes\n");
  EXPECT_EQ(image.Bytes(0, kGlobal_Header_Size), Header(0x8000));
  EXPECT_EQ(image.Bytes(kGlobal_Header_Size, 4), Bytes({'K', 'E', 'E', 'P'}));
  EXPECT_EQ(image.Size(), 0x20000u);
}

// An existing file that holds no card in any area (a disc image named by a
// slip) is formatted over only with -f; an empty one, and an area without a
// header on a card whose other area has one, need no -f.
TEST(CardFormat, AFileThatHoldsNoCardNeedsForce) {
  Scratch_Image image(0x10000);
  image.Put(0, Bytes(kGlobal_Header_Size, 0xAA));
  const Bytes before = image.Bytes(0, 0x10000);
  EXPECT_EQ(Format(Host_File_System(), image.Path(), 1, 0x20000, false),
            "'" + image.Path() + "' is a file of 65536 bytes that holds no flash card");
  EXPECT_EQ(image.Bytes(0, 0x10000), before);
  EXPECT_EQ(image.Size(), 0x10000u);
  EXPECT_EQ(Format(Host_File_System(), image.Path(), 1, 0x10000, true),
            "\nFormatted area 1 of '" + image.Path() + "': 65536 bytes\n");
  EXPECT_EQ(image.Bytes(0, kGlobal_Header_Size), Header(0x10000));

  Scratch_Image empty(0);
  EXPECT_EQ(Format(Host_File_System(), empty.Path(), 1, 0x1000, false),
            "\nFormatted area 1 of '" + empty.Path() + "': 4096 bytes\n");
}

TEST(CardFormat, PathsThatAreNoCardAreRefused) {
  Scratch_Image image(0x1000);
  const std::string directory = std::filesystem::path(image.Path()).parent_path().string();
  const std::string nowhere = image.Sibling("no/such/dir.img");
  EXPECT_EQ(Format(Host_File_System(), directory, 1, 0x1000, false),
            "cannot access flash card at '" + directory + "'");
  EXPECT_EQ(Format(Host_File_System(), nowhere, 1, 0x1000, false),
            "cannot access flash card at '" + nowhere + "'");
}

// Without a size, the area reaches as far as the card does, in whole
// kilobytes and at most the largest area; a card that tells no size for the
// area is refused.
TEST(CardFormat, TheSizeIsTheCardsOwnWhenNotGiven) {
  struct Case {
    uint64_t length;
    Path_Kind kind;
    int32_t area;
    std::string printed;
  };
  const std::string no_size =
      "'sdx' does not tell the size of area 1 of 'sdx': please specify the -s option";
  const Case cases[] = {
      {0x10300, Path_Kind::kBlock_Device, 1, "\nFormatted area 1 of 'sdx': 65536 bytes\n"},
      {0x10000, Path_Kind::kRegular, 1, "\nFormatted area 1 of 'sdx': 65536 bytes\n"},
      {0, Path_Kind::kRegular, 1, no_size},
      {0x1000, Path_Kind::kChar_Device, 1, no_size},
      {0x1000, Path_Kind::kBlock_Device, 2,
       "'sdx' does not tell the size of area 2 of 'sdx': please specify the -s option"},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    files.Add_File("sdx", Bytes(c.length), {}, c.kind);
    EXPECT_EQ(Format(files, "sdx", c.area, 0, true), c.printed) << c.length;
  }
}

// The probe reports the room that holds data before the header is written,
// and refuses a card that holds less than the area asks, leaving its header
// sector as it was. A new image has nothing to probe.
TEST(CardFormat, AProbeRefusesToFormatPastTheRoomThatHoldsData) {
  Memory_File_System files;
  files.Add_File("sdx", Bytes(0x800000), {}, Path_Kind::kBlock_Device);
  EXPECT_EQ(Format(files, "sdx", 1, 0, false, true),
            "\nProbed area 1 of 'sdx': all 8388608 bytes hold data\n"
            "\nFormatted area 1 of 'sdx': 8388608 bytes\n");
  files.Add_File("fake", Bytes(0x800000), {}, Path_Kind::kBlock_Device);
  files.Make_Counterfeit("fake", 0x200000);
  EXPECT_EQ(Format(files, "fake", 1, 0, false, true),
            "area 1 of 'fake' holds data only in its first 1966592 bytes, not in all 8388608");
  EXPECT_FALSE(Has_Global_Header_Signature(files.Get_Bytes("fake")->data()));
  try {
    Format_Area(files, {"fake", 1, 0, false, true});
    ADD_FAILURE() << "the counterfeit card was formatted";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Get_Hint(),
              "the card may be failing, or counterfeit (holding less than it\n"
              "reports): format no more than -s1920K of it");
  }
  EXPECT_EQ(Format(files, "fake", 1, 0x1E0000, false, true),
            "\nProbed area 1 of 'fake': all 1966080 bytes hold data\n"
            "\nFormatted area 1 of 'fake': 1966080 bytes\n");
  EXPECT_EQ(Format(files, "new.img", 1, 0x10000, false, true),
            "there is no card at 'new.img' to probe");
}

TEST(CardFormat, AReadOnlyImageIsRefusedUnchanged) {
  Memory_File_System files;
  files.Add_File("card.img", Bytes(0x1000, 0x55), Memory_Access{true, false});
  EXPECT_EQ(Format(files, "card.img", 1, 0x2000, false),
            "the flash card at 'card.img' cannot be written");
  EXPECT_EQ(files.Get_Bytes("card.img"), std::optional<Bytes>(Bytes(0x1000, 0x55)));
}

// A new image is made under a temporary name: open, extend (its last byte),
// header, sync, close, rename. A failure, a short write (a full disk, a file
// size limit) or a kill at any of these leaves no image at all, and unless
// the process died, nothing else either.
TEST(CardFormatFaults, ANewImageIsThereWholeOrNotAtAll) {
  const std::string header_failure = "failed to write to flash card @        0 +      200";
  const std::string cases[] = {
      "cannot access flash card at 'new.img'",
      "cannot extend the image file 'new.img' to 65536 bytes",
      header_failure,
      header_failure,
      header_failure,
      header_failure,
      header_failure,  // the directory's sync, after which the image is taken away
  };
  for (Fault_Kind kind : {Fault_Kind::kFail, Fault_Kind::kShort, Fault_Kind::kKill}) {
    for (uint64_t call = 1; call <= std::size(cases); ++call) {
      Memory_File_System files;
      files.Plan_Fault({Call_Side::kWrite, call, kind, EFBIG});
      if (kind == Fault_Kind::kKill) {
        EXPECT_THROW(Format_Area(files, {"new.img", 1, 0x10000, false}), Simulated_Kill) << call;
        // Killed at the directory's sync, the image is whole.
        const bool whole = call == std::size(cases);
        EXPECT_EQ(files.Exists("new.img"), whole) << call;
        if (whole) {
          EXPECT_EQ(files.Get_Bytes("new.img")->size(), 0x10000u);
        }
      } else {
        EXPECT_EQ(Format(files, "new.img", 1, 0x10000, false), cases[call - 1]) << call;
        EXPECT_EQ(files.Get_Paths(), std::vector<std::string>()) << call;
      }
    }
  }
  Memory_File_System files;
  EXPECT_EQ(Format(files, "new.img", 1, 0x10000, false),
            "\nFormatted area 1 of 'new.img': 65536 bytes\n");
  EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), std::size(cases));
  EXPECT_EQ(files.Get_Paths(), std::vector<std::string>{"new.img"});
  EXPECT_EQ(files.Get_Bytes("new.img")->size(), 0x10000u);
}

// An existing image too short for the area: open, extend, header, sync,
// close. An image that cannot be extended or whose header cannot be written
// is cut back to its old length, its bytes unchanged. What cannot be undone
// is a header sector inside the old image that was written (wholly or in
// part) before the failure, and a close that fails once the header is synced;
// an empty image shows that everything else is.
TEST(CardFormatFaults, AnExistingImageThatCannotBeWrittenIsLeftAsItWas) {
  const std::string header_failure = "failed to write to flash card @        0 +      200";
  struct Case {
    size_t length;  // of the old image
    uint64_t call;
    Fault_Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {0x400, 1, Fault_Kind::kFail, "cannot access flash card at 'card.img'"},
      {0x400, 2, Fault_Kind::kFail, "cannot extend the image file 'card.img' to 32768 bytes"},
      {0x400, 2, Fault_Kind::kShort, "cannot extend the image file 'card.img' to 32768 bytes"},
      {0x400, 3, Fault_Kind::kFail, header_failure},
      {0, 3, Fault_Kind::kShort, header_failure},
      {0, 4, Fault_Kind::kFail, header_failure},
  };
  for (const Case& c : cases) {
    const Bytes old_image = Pattern(c.length, 5);
    Memory_File_System files;
    files.Add_File("card.img", old_image);
    files.Plan_Fault({Call_Side::kWrite, c.call, c.kind, EFBIG});
    EXPECT_EQ(Format(files, "card.img", 1, 0x8000, c.length > 0), c.message) << c.call;
    EXPECT_EQ(files.Get_Bytes("card.img"), old_image) << c.call;
    EXPECT_EQ(files.Get_Paths(), std::vector<std::string>{"card.img"}) << c.call;
  }
}

}  // namespace
