/*
 * Checks the layout against hand-counted stretches and against a plain byte buffer. The random
 * test makes each placement twice, once in an Image_Layout and once as a clipped byte copy, then
 * expands the layout's stretches and compares the bytes. It also checks that the list stays free
 * of empty stretches and of adjacent equal fills.
 */
#include "discs/image_layout.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

TEST(ImageLayout, AnEmptyImageHasNoStretches) {
  Image_Layout layout(0, 0xE5);
  layout.Place(0, Image_Stretch::Fill(1, 10));
  EXPECT_TRUE(layout.Stretches().empty());
}

TEST(ImageLayout, NeighboursThatContinueEachOtherAreJoined) {
  const uint8_t block[8] = {};
  Image_Layout layout(40, 0xE5);
  layout.Place(0, Image_Stretch::Source(100, 4));
  layout.Place(4, Image_Stretch::Source(104, 4));   // joins
  layout.Place(8, Image_Stretch::Block(block, 4));  // does not
  layout.Place(12, Image_Stretch::Block(block + 4, 4));
  layout.Place(16, Image_Stretch::Fill(0xE5, 4));  // joins the fill behind it
  layout.Place(30, Image_Stretch::Source(200, 4));
  const std::vector<Image_Stretch> stretches = layout.Stretches();
  ASSERT_EQ(stretches.size(), 5u);
  EXPECT_EQ(stretches[0].kind, kStretch_Source);
  EXPECT_EQ(stretches[0].length, 8u);
  EXPECT_EQ(stretches[1].kind, kStretch_Block);
  EXPECT_EQ(stretches[1].length, 8u);
  EXPECT_EQ(stretches[2].kind, kStretch_Fill);
  // The 4 bytes placed at 16 and the untouched background from 20 to 30 come out as one stretch of
  // 14.
  EXPECT_EQ(stretches[2].length, 14u);
  EXPECT_EQ(stretches[3].source_position, 200u);
  // The background left behind the last placement, from 34 to 40.
  EXPECT_EQ(stretches[4].length, 6u);
}

// Placing random stretches anywhere, overlapping, reaching beyond the end or
// empty, gives the bytes of the same copies into a buffer.
TEST(ImageLayout, PlacingIsCopyingIntoARenderedImage) {
  testing::Random random(31);
  std::vector<uint8_t> source(4096);
  // The values wrap after 255, so the source repeats every 256 bytes.
  std::iota(source.begin(), source.end(), uint8_t{0});
  std::vector<std::vector<uint8_t>> blocks;
  for (uint32_t i = 0; i < 8; ++i) blocks.push_back(testing::Pattern(i, 300));
  for (int round = 0; round < 400; ++round) {
    const uint32_t length = random.Between(0, 600);
    std::vector<uint8_t> rendered(length, 0xE5);
    Image_Layout layout(length, 0xE5);
    const uint32_t placements = random.Between(0, 12);
    for (uint32_t i = 0; i < placements; ++i) {
      // Reaches past the image's end, so that some placements must be dropped whole and others
      // cut.
      const uint32_t position = random.Between(0, length + 20);
      const uint32_t count = random.Between(0, 300);
      Image_Stretch stretch;
      const uint8_t* bytes = nullptr;
      switch (random.Between(0, 2)) {
        case 0: {
          // Leaves room for the largest count, so the copy below stays inside the source.
          const uint32_t from = random.Between(0, 4096 - 300);
          stretch = Image_Stretch::Source(from, count);
          bytes = source.data() + from;
          break;
        }
        case 1:
          bytes = blocks[random.Between(0, 7)].data();
          stretch = Image_Stretch::Block(bytes, count);
          break;
        default:
          // The range surrounds the background byte 0xE5, so a fill may match what lies beside it
          // and have to be joined, or differ by just one.
          stretch = Image_Stretch::Fill(static_cast<uint8_t>(random.Between(0xE4, 0xE6)), count);
          break;
      }
      layout.Place(position, stretch);
      // The plain copy, clipped at the image's end as Place clips. A null `bytes` marks a fill.
      for (uint32_t b = 0; b < count && position + b < length; ++b) {
        rendered[position + b] = bytes != nullptr ? bytes[b] : stretch.fill;
      }
    }
    const std::vector<Image_Stretch> stretches = layout.Stretches();
    const std::string trace = "round " + std::to_string(round);
    EXPECT_EQ(testing::Layout_Bytes(stretches, source.data(), source.size()), rendered) << trace;
    for (size_t i = 0; i < stretches.size(); ++i) {
      EXPECT_NE(stretches[i].length, 0u) << trace;
      // Equal bytes alone would not show fills left unjoined, so neighbours are compared as well.
      if (i > 0 && stretches[i].kind == kStretch_Fill) {
        EXPECT_FALSE(stretches[i - 1].kind == kStretch_Fill &&
                     stretches[i - 1].fill == stretches[i].fill)
            << trace;
      }
    }
  }
}

}  // namespace
}  // namespace quelbrin
