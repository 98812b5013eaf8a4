#include "support/letter_case.h"

#include <gtest/gtest.h>

namespace quelbrin {
namespace {

// Only the 26 letters change: no other byte, whatever it stands for in some
// character set.
TEST(LetterCase, ChangesOnlyTheAsciiLetters) {
  EXPECT_EQ(Lower_Case("GAMES.Adf [1]"), "games.adf [1]");
  EXPECT_EQ(Upper_Case("ffff1900 @z{"), "FFFF1900 @Z{");
  EXPECT_EQ(Lower_Case("\xC0\xE0"), "\xC0\xE0");
  EXPECT_EQ(Upper_Case("\xC0\xE0"), "\xC0\xE0");
}

}  // namespace
}  // namespace quelbrin
