/*
 * Checks that the shared text builder carries neither formatting nor text over from one message to
 * the next, by taking two texts in a row from the same stream.
 */
#include "support/make_string.h"

#include <gtest/gtest.h>

#include <iomanip>

namespace quelbrin {
namespace {

TEST(MakeString, StartsEachTextFromStreamDefaults) {
  // 512 is 200 in hexadecimal, so a width of 8 leaves five blanks.
  Make_String::Start() << std::hex << std::setw(8) << 512;
  EXPECT_EQ(Make_String::Take(), "     200");
  Make_String::Start() << 255 << ' ' << std::setw(4) << 7;
  EXPECT_EQ(Make_String::Take(), "255    7");
}

TEST(MakeString, TakeEmptiesTheBuffer) {
  Make_String::Start() << "abc";
  EXPECT_EQ(Make_String::Take(), "abc");
  EXPECT_EQ(Make_String::Take(), "");
}

TEST(MakeString, FillSetByOneTextDoesNotLeakIntoTheNext) {
  Make_String::Start() << std::setfill('0') << std::setw(4) << 5;
  EXPECT_EQ(Make_String::Take(), "0005");
  Make_String::Start() << std::setw(4) << 5;
  EXPECT_EQ(Make_String::Take(), "   5");
}

}  // namespace
}  // namespace quelbrin
