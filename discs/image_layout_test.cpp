/*
 * Tests the layout first on cases worked out by hand, then against a plain byte buffer that
 * receives the same random placements. The layout's pieces, turned back into bytes, must equal
 * that buffer after each round, and the list must also be tidy: no empty pieces and no equal fills
 * side by side.
 */
#include "discs/image_layout.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

TEST(ImageLayout, AnEmptyImageHasNoPieces) {
  Image_Layout layout(0, 0xE5);
  // With length 0 even position 0 lies beyond the end, so the piece is dropped.
  layout.Place(0, Data_Piece::Fill(1, 10));
  EXPECT_TRUE(layout.Pieces().empty());
}

TEST(ImageLayout, NeighboursThatContinueEachOtherAreJoined) {
  const uint8_t block[8] = {};
  Image_Layout layout(40, 0xE5);
  layout.Place(0, Data_Piece::Source(100, 4));
  layout.Place(4, Data_Piece::Source(104, 4));         // joins
  layout.Place(8, Data_Piece::Memory(block, 4));       // does not
  layout.Place(12, Data_Piece::Memory(block + 4, 4));  // nor memory, even where it is adjacent
  layout.Place(16, Data_Piece::Fill(0xE5, 4));         // joins the fill behind it
  layout.Place(30, Data_Piece::Source(200, 4));
  const std::vector<Data_Piece> pieces = layout.Pieces();
  // Source 0 to 7, two memory pieces to 15, fill 16 to 29, source 30 to 33 and fill 34 to 39.
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces[0].kind, kPiece_Source);
  EXPECT_EQ(pieces[0].length, 8u);
  EXPECT_EQ(pieces[1].kind, kPiece_Memory);
  EXPECT_EQ(pieces[1].length, 4u);
  EXPECT_EQ(pieces[2].memory, block + 4);
  EXPECT_EQ(pieces[3].kind, kPiece_Fill);
  EXPECT_EQ(pieces[3].length, 14u);
  EXPECT_EQ(pieces[4].source_offset, 200u);
  EXPECT_EQ(pieces[5].length, 6u);
}

// Placing random pieces anywhere, overlapping, reaching beyond the end or
// empty, gives the bytes of the same copies into a buffer.
TEST(ImageLayout, PlacingIsCopyingIntoARenderedImage) {
  testing::Random random(31);
  std::vector<uint8_t> source(4096);
  std::iota(source.begin(), source.end(), uint8_t{0});
  std::vector<std::vector<uint8_t>> blocks;
  for (uint32_t i = 0; i < 8; ++i) blocks.push_back(testing::Pattern(i, 300));
  for (int round = 0; round < 400; ++round) {
    const uint32_t length = random.Between(0, 600);
    std::vector<uint8_t> rendered(length, 0xE5);
    Image_Layout layout(length, 0xE5);
    const uint32_t placements = random.Between(0, 12);
    for (uint32_t i = 0; i < placements; ++i) {
      // Up to 20 past the end, so some pieces miss the image entirely.
      const uint32_t position = random.Between(0, length + 20);
      const uint32_t count = random.Between(0, 300);
      Data_Piece piece;
      const uint8_t* bytes = nullptr;
      switch (random.Between(0, 2)) {
        case 0: {
          // At most 3796, so that 300 bytes from there still end within the source.
          const uint32_t from = random.Between(0, 4096 - 300);
          piece = Data_Piece::Source(from, count);
          bytes = source.data() + from;
          break;
        }
        case 1:
          bytes = blocks[random.Between(0, 7)].data();
          piece = Data_Piece::Memory(bytes, count);
          break;
        default:
          // One of the three values is the background 0xE5, so that placed fills also meet fill
          // they must join.
          piece = Data_Piece::Fill(static_cast<uint8_t>(random.Between(0xE4, 0xE6)), count);
          break;
      }
      layout.Place(position, piece);
      // The reference copy stops at the image's end, as Place cuts its piece. Place took its own
      // copy, so piece.fill_byte is still there to read; null bytes mark a fill.
      for (uint32_t b = 0; b < count && position + b < length; ++b) {
        rendered[position + b] = bytes != nullptr ? bytes[b] : piece.fill_byte;
      }
    }
    const std::vector<Data_Piece> pieces = layout.Pieces();
    const std::string trace = "round " + std::to_string(round);
    EXPECT_EQ(testing::Layout_Bytes(pieces, source.data(), source.size()), rendered) << trace;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NE(pieces[i].length, 0u) << trace;
      if (i > 0 && pieces[i].kind == kPiece_Fill) {
        EXPECT_FALSE(pieces[i - 1].kind == kPiece_Fill &&
                     pieces[i - 1].fill_byte == pieces[i].fill_byte)
            << trace;
      }
    }
  }
}

}  // namespace
}  // namespace quelbrin
