/*
 * Checks the track reordering in both directions on images of 160 tracks, 409600 bytes with
 * 2560-byte tracks and 655360 with 4096-byte ones, then with buffers that end early.
 */
#include "support/interleave.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelbrin {
namespace {

std::vector<uint8_t> Numbered(size_t length) {
  std::vector<uint8_t> bytes(length);
  // The i / 2560 term tells tracks apart: i * 7 alone repeats every 256 bytes, so misplaced tracks
  // would look right.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 2560);
  return bytes;
}

TEST(Interleave, TrackZeroOfSideOneMovesToTheSecondSide) {
  std::vector<uint8_t> interleaved(409600, 0);
  // Offset 2560 is interleaved track 1, the first track of side one, which belongs at 80 * 2560 =
  // 204800.
  interleaved[2560] = 1;
  std::vector<uint8_t> sides(409600);
  Deinterleave_Disc(false, interleaved.data(), 409600, sides.data(), 409600);
  EXPECT_EQ(sides[204800], 1);
  EXPECT_EQ(sides[2560], 0);
}

TEST(Interleave, RoundTripRestoresBothGeometries) {
  for (bool adfs : {false, true}) {
    const uint32_t length = adfs ? 655360 : 409600;
    const auto original = Numbered(length);
    std::vector<uint8_t> sides(length);
    std::vector<uint8_t> back(length);
    Deinterleave_Disc(adfs, original.data(), length, sides.data(), length);
    // Without this, a plain copy in both directions would pass the round trip.
    EXPECT_NE(sides, original);
    Interleave_Disc(adfs, sides.data(), length, back.data(), length);
    EXPECT_EQ(back, original) << adfs;
  }
}

TEST(Interleave, ShortSourceLeavesUnreachedTracksFree) {
  const auto source = Numbered(204800);  // the first 80 tracks in interleaved order
  std::vector<uint8_t> sides(409600);
  Deinterleave_Disc(false, source.data(), 204800, sides.data(), 409600);
  // Tracks 0-39 of both sides are filled, tracks 40-79 of both sides are free.
  EXPECT_EQ(sides[39 * 2560 + 5], source[78 * 2560 + 5]);
  // Interleaved track 79 is odd, hence track 39 of the second side.
  EXPECT_EQ(sides[204800 + 39 * 2560], source[79 * 2560]);
  for (size_t side : {0u, 204800u}) {
    for (size_t i = side + 40 * 2560; i < side + 204800; ++i) ASSERT_EQ(sides[i], 0xE5) << i;
  }
}

TEST(Interleave, ShortOrEmptyDestinationReceivesOnlyWhatFits) {
  const auto source = Numbered(655360);
  std::vector<uint8_t> guard(16, 0x42);
  Interleave_Disc(true, source.data(), 655360, guard.data(), 0);
  EXPECT_EQ(guard, std::vector<uint8_t>(16, 0x42));
  // A null destination is allowed as long as its length is zero.
  Interleave_Disc(true, source.data(), 655360, nullptr, 0);

  // A destination ending inside track 1 of the interleaved order.
  std::vector<uint8_t> destination(4096 + 100 + 8, 0x42);
  Interleave_Disc(true, source.data(), 655360, destination.data(), 4096 + 100);
  EXPECT_TRUE(std::equal(source.begin(), source.begin() + 4096, destination.begin()));
  // Interleaved track 1 is read from the second side, at 80 * 4096 = 327680, and only 100 bytes of
  // it fit.
  EXPECT_TRUE(
      std::equal(source.begin() + 327680, source.begin() + 327780, destination.begin() + 4096));
  EXPECT_EQ(destination[4196], 0x42);
}

TEST(Interleave, SourceEndingInsideATrackIsCopiedAsFarAsItReaches) {
  const auto source = Numbered(2560 + 10);
  std::vector<uint8_t> sides(409600);
  Deinterleave_Disc(false, source.data(), 2560 + 10, sides.data(), 409600);
  EXPECT_EQ(sides[204800 + 9], source[2560 + 9]);
  // Ten bytes of interleaved track 1 exist, so index 10 keeps the fill.
  EXPECT_EQ(sides[204800 + 10], 0xE5);
  EXPECT_EQ(sides[2560], 0xE5);
}

}  // namespace
}  // namespace quelbrin
