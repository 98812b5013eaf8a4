#include "discs/drive_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/helpers/disc_images.h"

namespace quelbrin {
namespace {

using testing::Make_DFS_Image;

constexpr uint32_t kSide = kDFS_Geometry.side_bytes;

// Lays the sides into one object at the given offsets, 0xE5 between them.
std::vector<uint8_t> Object(uint64_t length,
                            const std::vector<std::pair<uint64_t, std::vector<uint8_t>>>& sides) {
  std::vector<uint8_t> object(length, kFree_Disc_Byte);
  for (const auto& [offset, side] : sides) {
    std::copy(side.begin(), side.end(), object.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return object;
}

Drive_Chain Open(const std::vector<uint8_t>& object) {
  return Open_Drive_Chain(Disc_Kind::kDFS, object.size(), [&](uint32_t offset) {
    return Open_Drive(Disc_Kind::kDFS, object.data(), uint32_t(object.size()), offset,
                      File_Contents::kLeft_Out);
  });
}

TEST(DriveChain, FindsWhereEachDriveLies) {
  const std::vector<uint8_t> forty = Make_DFS_Image(400, {{2, 300, 1}});
  const std::vector<uint8_t> eighty = Make_DFS_Image(800, {{2, 300, 2}});
  const struct {
    const char* layout;
    std::vector<uint8_t> object;
    std::vector<uint64_t> offsets;
  } cases[] = {
      // Sides back to back, as processing leaves them: the second right behind the first.
      {"back to back", Object(2 * 102400, {{0, forty}, {102400, forty}}), {0, 102400}},
      // Two 40-track sides in an 80-track layout, as an interleaved file converts.
      {"40-track sides", Object(2 * kSide, {{0, forty}, {kSide, forty}}), {0, kSide}},
      {"80-track sides", Object(2 * kSide, {{0, eighty}, {kSide, eighty}}), {0, kSide}},
      {"80 and 40 tracks", Object(2 * kSide, {{0, eighty}, {kSide, forty}}), {0, kSide}},
      // A 40-track disc in one 80-track side.
      {"one side", Object(kSide, {{0, forty}}), {0}},
  };
  for (const auto& c : cases) {
    const Drive_Chain chain = Open(c.object);
    EXPECT_EQ(chain.error, kDrive_Sound) << c.layout;
    EXPECT_EQ(chain.offsets, c.offsets) << c.layout;
    EXPECT_EQ(chain.drives.size(), c.offsets.size()) << c.layout;
  }
}

TEST(DriveChain, AnUnsoundSecondSideIsReportedWhereItWasFirstLookedFor) {
  std::vector<uint8_t> object = Object(2 * kSide, {{0, Make_DFS_Image(400, {})}});
  const Drive_Chain chain = Open(object);
  EXPECT_NE(chain.error, kDrive_Sound);
  ASSERT_EQ(chain.offsets.size(), 2u);
  EXPECT_EQ(chain.offsets[1], 102400u);
}

}  // namespace
}  // namespace quelbrin
