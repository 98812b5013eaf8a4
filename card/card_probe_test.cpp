#include "card/card_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/doubles/memory_file_system.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint64_t kReported = 0x800000;  // what the card says it holds: 8 MiB

// The area's first sector, the powers of two from 64K, 64 sectors evenly
// spaced and the last one, each once, in order.
TEST(CardProbe, ProbesSectorsSpreadOverTheWholeArea) {
  const std::vector<uint32_t> addresses = Probe_Addresses(0x100000);
  ASSERT_EQ(addresses.size(), 65u);  // 0, 63 evenly spaced, the last; the powers among them
  EXPECT_EQ(addresses.front(), 0u);
  EXPECT_EQ(addresses[1], 0x4000u);
  EXPECT_EQ(addresses[4], 0x10000u);
  EXPECT_EQ(addresses.back(), 0xFFE00u);
  for (size_t i = 1; i < addresses.size(); ++i) {
    EXPECT_LT(addresses[i - 1], addresses[i]);
    EXPECT_EQ(addresses[i] % kCard_Sector_Size, 0u);
  }
  // 3M is no power of two: 2M is probed beside the even ones.
  const std::vector<uint32_t> odd = Probe_Addresses(0x300000);
  EXPECT_NE(std::find(odd.begin(), odd.end(), 0x200000u), odd.end());
  EXPECT_TRUE(Probe_Addresses(100).empty());
}

// A card whose medium holds what it reports passes whole; one that wraps its
// writes around at its real size is found to hold data only below it: up to
// the end of the highest probed sector there. A probe again finds the same,
// its own marks told from the last probe's. A wrap at a size that is no
// power of two is found where the sectors above it reach probed ones.
TEST(CardProbe, FindsTheRoomThatReallyHoldsData) {
  struct Case {
    uint64_t real_size;  // 0: an honest card
    uint64_t holding;
  };
  for (const Case& c : {Case{0, kReported}, Case{0x200000, 0x1E0200}, Case{0x20000, 0x10200},
                        Case{0x600000, 0x5E0200}}) {
    Memory_File_System files;
    files.Add_File("sdx", Bytes(kReported), {}, Path_Kind::kBlock_Device);
    if (c.real_size != 0) files.Make_Counterfeit("sdx", c.real_size);
    Flash_Card card(files, "sdx", 0, 0);
    EXPECT_EQ(Probe_Area(card, kReported), c.holding) << c.real_size;
    EXPECT_EQ(Probe_Area(card, kReported), c.holding) << c.real_size;
  }
}

}  // namespace
