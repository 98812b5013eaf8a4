#include "card/object_pieces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/file_system.h"
#include "tests/helpers/quoted_name_matcher.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ObjectPieces, TheLastSectorIsPaddedWithZ) {
  for (uint32_t buffer : {0u, 0x400000u}) {
    Scratch_Image image(0x10000);
    Flash_Card card(Host_File_System(), image.Path(), buffer, 0);
    Bytes data = Pattern(700);
    Write_Pieces(card, 0x2000, 700, {Data_Piece::Memory(data.data(), 700)});
    card.Flush_Pending();
    Bytes expected = data;
    expected.resize(1024, 0x7A);
    EXPECT_EQ(image.Bytes(0x2000, 1024), expected) << "buffer " << buffer;
    EXPECT_EQ(image.Bytes(0x2400, 512), Bytes(512, 0)) << "buffer " << buffer;
  }
}

// An object of several megabytes from all three kinds of piece, written
// directly in 1 MiB chunks; pieces beyond the data length are cut or skipped
// (a skipped host file is not even opened).
TEST(ObjectPieces, ALargeObjectFromMixedPieces) {
  Scratch_Image image(0x800000);
  const std::string host = image.Sibling("host.bin");
  const Bytes host_bytes = Pattern(0x180000, 5);
  Write_Host_File(host, host_bytes);
  Bytes memory = Pattern(0x100000, 77);

  const uint32_t data_length = 0x100 + 0x17FF00 + 0x100000 + 1000;
  std::vector<Data_Piece> pieces = {
      Data_Piece::Fill(0xE5, 0x100),
      Data_Piece::Host_File(host, 0x100, 0x17FF00),
      Data_Piece::Memory(memory.data(), 0x100000),
      Data_Piece::Fill(0x00, 5000),
      Data_Piece::Host_File(image.Sibling("never-opened"), 0, 100),
  };
  Flash_Card card(Host_File_System(), image.Path(), 0x100000,
                  0);  // the object does not fit the buffer
  // Written directly: the card holds it all without a flush.
  Write_Pieces(card, 0x200000, data_length, pieces);

  Bytes expected((data_length + 511) / 512 * 512, 0x7A);
  std::fill_n(expected.begin(), 0x100, 0xE5);
  std::copy(host_bytes.begin() + 0x100, host_bytes.end(), expected.begin() + 0x100);
  std::copy(memory.begin(), memory.end(), expected.begin() + 0x180000);
  std::fill_n(expected.begin() + 0x280000, 1000, 0x00);
  EXPECT_EQ(image.Bytes(0x200000, expected.size()), expected);
}

// An object stored as its host file holds has its whole sectors copied by
// the host straight to the card; only its last part sector, padded, waits in
// the write buffer (a host without such a copy moves them all through the
// buffer). Either way the card ends up holding them. A host file that has
// shrunk since it was read is still named.
TEST(ObjectPieces, TheHostCopiesAnObjectStoredAsItsHostFileHoldsIt) {
  Scratch_Image image(0x800000);
  const std::string host = image.Sibling("host.bin");
  const Bytes host_bytes = Pattern(22 + 0x30000 + 300, 11);
  Write_Host_File(host, host_bytes);
  Flash_Card card(Host_File_System(), image.Path(), 0x400000, 0);
  const uint32_t length = 0x30000 + 300;
  Write_Pieces(card, 0x100000, length, {Data_Piece::Host_File(host, 22, length)});
  Bytes expected(host_bytes.begin() + 22, host_bytes.end());
  if (Host_File_System().Copies_Between_Files()) {
    EXPECT_EQ(image.Bytes(0x100000, 0x30000), Bytes(expected.begin(), expected.begin() + 0x30000));
    EXPECT_EQ(image.Bytes(0x130000, 512), Bytes(512, 0));  // the last sector waits
  }
  card.Flush_Pending();
  expected.resize(0x30200, 0x7A);
  EXPECT_EQ(image.Bytes(0x100000, expected.size()), expected);

  EXPECT_THAT(Failure_Of([&] {
                Write_Pieces(card, 0x300000, length + 0x10000,
                             {Data_Piece::Host_File(host, 0, length + 0x10000)});
              }),
              Quotes_Name("cannot read file", "host.bin"));
}

TEST(ObjectPieces, HostFilesMustBeThereInFull) {
  Scratch_Image image(0x10000);
  Write_Host_File(image.Sibling("short.bin"), Pattern(100));
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  EXPECT_THAT(Failure_Of([&] {
                Write_Pieces(card, 0, 100, {Data_Piece::Host_File(image.Sibling("gone"), 0, 100)});
              }),
              Quotes_Name("cannot open file", "gone"));
  EXPECT_THAT(Failure_Of([&] {
                Write_Pieces(card, 0, 200,
                             {Data_Piece::Host_File(image.Sibling("short.bin"), 0, 200)});
              }),
              Quotes_Name("cannot read file", "short.bin"));
}

}  // namespace
