#include "commands/disc_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quelbrin::Disc_Kind;

// The executing call's pieces are compared with the reading call's by their
// digest: it must see every change of where a byte comes from, and none of
// where the drives' structures happen to lie in memory.
TEST(LayoutDigest, SeesWhereBytesComeFromNotWhereMemoryLies) {
  const uint8_t first[512] = {};
  const uint8_t second[512] = {};
  const auto list = [](const uint8_t* block, uint64_t offset, uint64_t length, uint8_t fill) {
    return std::vector<Data_Piece>{Data_Piece::Memory(block, 512),
                                   Data_Piece::Host_File("image", offset, length),
                                   Data_Piece::Fill(fill, 100)};
  };
  const uint64_t digest = Layout_Digest(list(first, 512, 1000, 0xE5));
  EXPECT_EQ(Layout_Digest(list(second, 512, 1000, 0xE5)), digest);
  EXPECT_NE(Layout_Digest(list(first, 768, 1000, 0xE5)), digest);
  EXPECT_NE(Layout_Digest(list(first, 512, 999, 0xE5)), digest);
  EXPECT_NE(Layout_Digest(list(first, 512, 1000, 0xE4)), digest);
  EXPECT_NE(Layout_Digest({Data_Piece::Fill(0, 512)}),
            Layout_Digest({Data_Piece::Memory(first, 512)}));
}

// Side after side, the start image is the host file and then free space;
// stretches that continue each other come out as one piece.
TEST(StartImagePieces, TheHostFileThenFreeSpaceJoined) {
  const std::string name = "image";
  const Start_Image start{name, 1000, Disc_Kind::kDFS, Lacing::kSide_After_Side};
  std::vector<Data_Piece> pieces;
  Add_Start_Image_Pieces(start, 0, 600, pieces);
  Add_Start_Image_Pieces(start, 600, 1024 - 600, pieces);
  Add_Start_Image_Pieces(start, 1024, 256, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].kind, quelbrin::kPiece_Source);
  EXPECT_EQ(pieces[0].host_file_name, name);
  EXPECT_EQ(pieces[0].source_offset, 0u);
  EXPECT_EQ(pieces[0].length, 1000u);
  EXPECT_EQ(pieces[1].kind, quelbrin::kPiece_Fill);
  EXPECT_EQ(pieces[1].fill_byte, quelbrin::kFree_Disc_Byte);
  EXPECT_EQ(pieces[1].length, 1280u - 1000);
}

}  // namespace
