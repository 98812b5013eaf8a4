/*
 * Checks the header encoder and Flash_Card_Header against scratch images opened through the host
 * file system. Most tests put chosen bytes into an image, construct a header from it, change or
 * flush it, and compare the image's bytes with the expected sector. The order matters: the
 * constructor reads the sector once, so bytes put into the image later are unknown to the header
 * and show whether it wrote.
 */
#include "card/card_header.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/helpers/captured_output.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(GlobalHeader, EncoderLaysOutTheSector) {
  // Starting from 0xFF rather than zero proves that the encoder itself clears the bytes between
  // and behind the fields.
  Bytes sector(512, 0xFF);
  Encode_Global_Header("DunraCat", 0x12345678, 0x04000000, sector.data());
  // Numbers are stored lowest byte first: 0x12345678 becomes 78 56 34 12, and 0x04000000 ends in
  // the byte 4.
  const Bytes head = {'D', 'u', 'n', 'r', 'a',  'C',  'a',  't',  0, 0, 0, 0,
                      0,   0,   0,   0,   0x78, 0x56, 0x34, 0x12, 0, 0, 0, 4};
  EXPECT_EQ(Bytes(sector.begin(), sector.begin() + 24), head);
  EXPECT_EQ(Bytes(sector.begin() + 24, sector.end()), Bytes(488, 0));
  EXPECT_TRUE(Has_Global_Header_Signature(sector.data()));
}

TEST(GlobalHeader, LoadsTheFieldsAndWritesOnlyWhenChanged) {
  Scratch_Image image(0x10000);
  image.Put_Header(0, 3, 0xF000);
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  EXPECT_EQ(header.Get_Entry_Count(), 3u);
  EXPECT_EQ(header.Get_Free_Pointer(), 0xF000u);

  header.Set_Entry_Count(3);
  header.Set_Free_Pointer(0xF000);
  EXPECT_FALSE(header.Is_Changed());
  // Put there after the header was read. A flush would write the sector as it was read, without
  // this text, so finding it afterwards proves that nothing was written.
  image.Put(100, "untouched");
  testing::internal::CaptureStdout();
  header.Flush_If_Changed(Show_Stage);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(image.Bytes(100, 9), Bytes({'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'}));

  header.Set_Entry_Count(4);
  EXPECT_TRUE(header.Is_Changed());
}

TEST(GlobalHeader, FlushKeepsOnlyTheThreeFields) {
  Scratch_Image image(0x10000);
  image.Put(0, Bytes(1024, 0xAB));
  // Only the signature is made valid, so both values are read as 0xABABABAB and the setters below
  // change them. Write therefore encodes the sector afresh and drops the 0xAB filler, while the
  // next sector keeps it.
  image.Put(0, "DunraCat");
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  header.Set_Entry_Count(2);
  header.Set_Free_Pointer(0xE000);
  testing::internal::CaptureStdout();
  header.Flush_If_Changed(Show_Stage);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n- Flushing flash card global header\n- Flushing done\n");
  EXPECT_FALSE(header.Is_Changed());
  Bytes expected(512);
  Encode_Global_Header("DunraCat", 2, 0xE000, expected.data());
  EXPECT_EQ(image.Bytes(0, 512), expected);
  EXPECT_EQ(image.Bytes(512, 512), Bytes(512, 0xAB));
}

// A run that changes neither value (a DELETE, a RENAME) marks the card while
// it writes the catalogue; the marker and the final header give the sector
// back its spare bytes, so the sector ends exactly as it was read.
TEST(GlobalHeader, UnchangedValuesLeaveTheSectorAsRead) {
  Scratch_Image image(0x10000);
  image.Put(0, Bytes(512, 0xAB));
  image.Put_Header(0, 3, 0xF000);
  image.Put(8, "spare");
  image.Put(24, "more spare bytes");
  const Bytes before = image.Bytes(0, 512);
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Flash_Card_Header header(card);
  header.Write_Marker(0x1000);
  Bytes marker = before;
  // The expected marker differs from the sector in its two values only: a count of 0 at offset 16,
  // and 0x1000 at offset 20, stored as 00 10 00 00.
  marker[16] = marker[17] = marker[18] = marker[19] = 0;
  marker[20] = marker[22] = marker[23] = 0;
  marker[21] = 0x10;
  EXPECT_EQ(image.Bytes(0, 512), marker);
  // No value changed, so the marker alone causes this write, and it goes out without a stage. The
  // values equal those read, 3 and 0xF000, so the sector goes back byte for byte.
  header.Flush_If_Changed(Show_Stage);
  EXPECT_EQ(image.Bytes(0, 512), before);
}

TEST(GlobalHeaderTest, SignatureMustBeExact) {
  for (const char* signature : {"\0\0\0\0\0\0\0\0", "dunraCat", "DunraCa ", "DunraEnt"}) {
    Scratch_Image image(4096);
    // The length is given because the first case consists of zero bytes and would otherwise be an
    // empty string. The other cases miss by the case of a letter, by the last byte and by the last
    // three.
    image.Put(0, std::string(signature, 8));
    Flash_Card card(Host_File_System(), image.Path(), 0, 0);
    EXPECT_THAT(Failure_Of([&] { Flash_Card_Header header(card); }),
                testing::ContainsRegex("Flash card global header has wrong signature"))
        << signature;
  }
}

TEST(GlobalHeaderTest, AnUnreadableHeaderIsAFailedRead) {
  // At 100 bytes the area starts inside the card, so the check for an area past the end lets it
  // through, and the read of 512 bytes (200 in hexadecimal) fails.
  Scratch_Image image(100);
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  EXPECT_THAT(Failure_Of([&] { Flash_Card_Header header(card); }),
              testing::ContainsRegex("failed to read from flash card @        0 \\+      200"));
}

// The rescue takes a lost header as one of no values, and what it writes
// gets the signature; a sound one is read as ever.
TEST(GlobalHeaderTest, ALostHeaderIsAcceptedForTheRescue) {
  Scratch_Image image(4096);
  image.Put(0, Bytes(512, 0x5a));
  {
    Flash_Card card(Host_File_System(), image.Path(), 0, 0);
    Flash_Card_Header header(card, kGlobal_Header_Address, kGlobal_Header_Size,
                             Lost_Header::kAccepted);
    EXPECT_TRUE(header.Is_Lost());
    EXPECT_FALSE(header.Is_Unreadable());
    EXPECT_EQ(header.Get_Entry_Count(), 0u);
    EXPECT_EQ(header.Get_Free_Pointer(), 0u);
    header.Set_Entry_Count(2);
    header.Set_Free_Pointer(0xc00);
    Captured_Output output;
    header.Flush(Show_Stage);
  }
  // None of the 0x5a bytes remain, because the lost sector was replaced in memory before the new
  // values were set.
  EXPECT_EQ(image.Bytes(0, 512), Global_Header_Sector(2, 0xc00));
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  // The header just written has its signature, so even under kAccepted it is read as it stands and
  // not reported lost.
  EXPECT_FALSE(
      Flash_Card_Header(card, kGlobal_Header_Address, kGlobal_Header_Size, Lost_Header::kAccepted)
          .Is_Lost());

  // Too short for a whole sector: under kAccepted the failed read becomes a lost header marked
  // unreadable, where the default mode fails.
  Scratch_Image short_image(100);
  Flash_Card short_card(Host_File_System(), short_image.Path(), 0, 0);
  EXPECT_TRUE(Flash_Card_Header(short_card, kGlobal_Header_Address, kGlobal_Header_Size,
                                Lost_Header::kAccepted)
                  .Is_Unreadable());
}

}  // namespace
