/*
 * Checks the arithmetic by which pieces are joined and cut. Only descriptions are compared: no
 * host file is opened and no byte is read through a piece. The last check uses both operations
 * together.
 */
#include "support/data_piece.h"

#include <gtest/gtest.h>

namespace quelbrin {
namespace {

TEST(DataPiece, ContinuedByTheNextBytesOfTheSameSource) {
  // One array backs both memory pieces, so they really adjoin and the expected false comes from
  // their kind, not from a gap.
  const uint8_t block[8] = {};
  struct Case {
    const char* what;
    Data_Piece first;
    Data_Piece next;
    bool continued;
  } cases[] = {
      {"the drive's source, on", Data_Piece::Source(100, 4), Data_Piece::Source(104, 4), true},
      {"the drive's source, a gap", Data_Piece::Source(100, 4), Data_Piece::Source(105, 4), false},
      {"one host file, on", Data_Piece::Host_File("a", 0, 4), Data_Piece::Host_File("a", 4, 1),
       true},
      {"another host file", Data_Piece::Host_File("a", 0, 4), Data_Piece::Host_File("b", 4, 1),
       false},
      {"a host file, then the drive's source", Data_Piece::Host_File("a", 0, 4),
       Data_Piece::Source(4, 1), false},
      {"memory, on", Data_Piece::Memory(block, 4), Data_Piece::Memory(block + 4, 4), false},
      {"memory, back", Data_Piece::Memory(block + 4, 4), Data_Piece::Memory(block, 4), false},
      {"the same fill", Data_Piece::Fill(0xE5, 3), Data_Piece::Fill(0xE5, 9), true},
      {"another fill", Data_Piece::Fill(0xE5, 3), Data_Piece::Fill(0xE4, 9), false},
      {"another kind", Data_Piece::Fill(0, 3), Data_Piece::Source(3, 9), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.first.Continued_By(c.next), c.continued) << c.what;
}

TEST(DataPiece, WithoutTheFirstBytesStandsForTheRest) {
  const uint8_t block[8] = {};
  const Data_Piece source = Data_Piece::Host_File("a", 100, 10).Without_First(4);
  EXPECT_EQ(source.source_offset, 104u);
  EXPECT_EQ(source.length, 6u);
  EXPECT_EQ(source.host_file_name, "a");
  // Cutting the whole length is allowed: an empty piece is left, its pointer one past the end of
  // the block, to be compared but not read.
  const Data_Piece memory = Data_Piece::Memory(block, 8).Without_First(8);
  EXPECT_EQ(memory.memory, block + 8);
  EXPECT_EQ(memory.length, 0u);
  const Data_Piece fill = Data_Piece::Fill(0xE5, 8).Without_First(3);
  EXPECT_EQ(fill.fill_byte, 0xE5);
  EXPECT_EQ(fill.length, 5u);
  // Cutting 4 of 10 bytes leaves offset 4, just where the first piece ends (0 + 4), so a piece
  // split in two joins again.
  EXPECT_TRUE(Data_Piece::Source(0, 4).Continued_By(Data_Piece::Source(0, 10).Without_First(4)));
}

}  // namespace
}  // namespace quelbrin
