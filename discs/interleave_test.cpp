/*
 * Checks the track conversion with DFS and ADFS geometries: where single tracks land, whether a
 * round trip restores the image, and what happens when either buffer ends early. Expected
 * positions are worked out from the track and side sizes, and sources come from Numbered or carry
 * a single marked byte.
 */
#include "discs/interleave.h"

#include <gtest/gtest.h>

#include <vector>

#include "discs/disc_geometry.h"

namespace quelbrin {
namespace {

constexpr uint32_t kDFS_Track = kDFS_Geometry.track_bytes;
constexpr uint32_t kDFS_Side = kDFS_Geometry.side_bytes;
constexpr uint32_t kDFS_Disc = kDFS_Geometry.disc_bytes;
constexpr uint32_t kADFS_Track = kADFS_Geometry.track_bytes;
constexpr uint32_t kADFS_Side = kADFS_Geometry.side_bytes;
constexpr uint32_t kADFS_Disc = kADFS_Geometry.disc_bytes;

std::vector<uint8_t> Numbered(size_t length) {
  std::vector<uint8_t> bytes(length);
  // i * 7 alone repeats every 256 bytes, so tracks of a multiple of that size would look alike;
  // adding the DFS track number tells neighbouring ones apart.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / kDFS_Track);
  return bytes;
}

TEST(Interleave, TrackZeroOfSideOneMovesToTheSecondSide) {
  std::vector<uint8_t> interleaved(kDFS_Disc, 0);
  interleaved[kDFS_Track] = 1;
  std::vector<uint8_t> sides(kDFS_Disc);
  Deinterleave_Disc(Disc_Kind::kDFS, interleaved.data(), kDFS_Disc, sides.data(), kDFS_Disc);
  // The second interleaved track is track 0 of side 1, so its marked byte must open the second
  // side.
  EXPECT_EQ(sides[kDFS_Side], 1);
  EXPECT_EQ(sides[kDFS_Track], 0);
}

TEST(Interleave, RoundTripRestoresBothGeometries) {
  for (const Disc_Kind kind : {Disc_Kind::kDFS, Disc_Kind::kADFS}) {
    const uint32_t length = Geometry_Of(kind).disc_bytes;
    const auto original = Numbered(length);
    std::vector<uint8_t> sides(length);
    std::vector<uint8_t> back(length);
    Deinterleave_Disc(kind, original.data(), length, sides.data(), length);
    // Rules out a conversion that copies straight through, which would pass the round trip too.
    EXPECT_NE(sides, original);
    Interleave_Disc(kind, sides.data(), length, back.data(), length);
    EXPECT_EQ(back, original) << static_cast<int>(kind);
  }
}

TEST(Interleave, ShortSourceLeavesUnreachedTracksFree) {
  const auto source = Numbered(kDFS_Side);  // the first 80 tracks in interleaved order
  std::vector<uint8_t> sides(kDFS_Disc);
  Deinterleave_Disc(Disc_Kind::kDFS, source.data(), kDFS_Side, sides.data(), kDFS_Disc);
  // Tracks 0-39 of both sides are filled, tracks 40-79 of both sides are free.
  EXPECT_EQ(sides[39 * kDFS_Track + 5], source[78 * kDFS_Track + 5]);
  EXPECT_EQ(sides[kDFS_Side + 39 * kDFS_Track], source[79 * kDFS_Track]);
  for (size_t side : {0u, kDFS_Side}) {
    for (size_t i = side + 40 * kDFS_Track; i < side + kDFS_Side; ++i) {
      ASSERT_EQ(sides[i], kFree_Disc_Byte) << i;
    }
  }
}

TEST(Interleave, ShortOrEmptyDestinationReceivesOnlyWhatFits) {
  const auto source = Numbered(kADFS_Disc);
  std::vector<uint8_t> guard(16, 0x42);
  Interleave_Disc(Disc_Kind::kADFS, source.data(), kADFS_Disc, guard.data(), 0);
  EXPECT_EQ(guard, std::vector<uint8_t>(16, 0x42));
  // A null destination is allowed with length 0, since both the fill and the copies are skipped.
  Interleave_Disc(Disc_Kind::kADFS, source.data(), kADFS_Disc, nullptr, 0);

  // A destination ending inside track 1 of the interleaved order.
  std::vector<uint8_t> destination(kADFS_Track + 100 + 8, 0x42);
  // The stated length leaves out the last 8 bytes of the vector, which serve as a guard against
  // writing too far.
  Interleave_Disc(Disc_Kind::kADFS, source.data(), kADFS_Disc, destination.data(),
                  kADFS_Track + 100);
  EXPECT_TRUE(std::equal(source.begin(), source.begin() + kADFS_Track, destination.begin()));
  // Interleaved track 1 is track 0 of side 1, so its first 100 bytes come from the start of the
  // second side.
  EXPECT_TRUE(std::equal(source.begin() + kADFS_Side, source.begin() + kADFS_Side + 100,
                         destination.begin() + kADFS_Track));
  EXPECT_EQ(destination[kADFS_Track + 100], 0x42);
}

TEST(Interleave, SourceEndingInsideATrackIsCopiedAsFarAsItReaches) {
  const auto source = Numbered(kDFS_Track + 10);
  std::vector<uint8_t> sides(kDFS_Disc);
  Deinterleave_Disc(Disc_Kind::kDFS, source.data(), kDFS_Track + 10, sides.data(), kDFS_Disc);
  EXPECT_EQ(sides[kDFS_Side + 9], source[kDFS_Track + 9]);
  EXPECT_EQ(sides[kDFS_Side + 10], kFree_Disc_Byte);
  // Track 1 of side 0 is interleaved track 2, which the source does not reach.
  EXPECT_EQ(sides[kDFS_Track], kFree_Disc_Byte);
}

}  // namespace
}  // namespace quelbrin
