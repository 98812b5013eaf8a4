#include "driver/run.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSummary, ShowsCatalogueAndObjectGrowth) {
  Summary_Figures figures;
  figures.old_entry_count = 2;
  figures.new_entry_count = 3;
  figures.catalogue_address = 512;
  figures.before_start = 0xfdc000;
  figures.before_extent = 0x24000;
  figures.after_start = 0xfd7e00;
  figures.after_extent = 0x28200;
  EXPECT_EQ(Summary_Text(figures),
            "\nFlash card info + changes\n"
            "=========================\n"
            "Catalogue entries : 2 (grows to 3)\n"
            "Catalogue at      : 00000200 + 00000080 (+ 00000040 -> 00000200 + 000000c0)\n"
            "Objects at        : 00fdc000 + 00024000 (+ 00004200 -> 00fd7e00 + 00028200)\n");
}

TEST(RunSummary, ShowsTotalsBeyondThirtyTwoBitsInFull) {
  // Objects that add up to more than 4 GiB must not look like a small growth.
  Summary_Figures figures;
  figures.old_entry_count = 0x4000000;
  figures.new_entry_count = 0x4000002;
  figures.catalogue_address = 512;
  figures.before_start = 0x100000;
  figures.before_extent = 0;
  figures.after_start = 0;
  figures.after_extent = 0x100000400;
  EXPECT_EQ(Summary_Text(figures),
            "\nFlash card info + changes\n"
            "=========================\n"
            "Catalogue entries : 67108864 (grows to 67108866)\n"
            "Catalogue at      : 00000200 + 100000000 (+ 00000080 -> 00000200 + 100000080)\n"
            "Objects at        : 00100000 + 00000000 (+ 100000400 -> 00000000 + 100000400)\n");
}

}  // namespace
