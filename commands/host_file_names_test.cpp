/*
 * Checks the escaping of single names, then the numbering of names that differ only in case.
 */
#include "commands/host_file_names.h"

#include <gtest/gtest.h>

TEST(HostFileNames, UnsafeCharactersAndReservedNamesAreEscaped) {
  const struct {
    const char* name;
    const char* host;
  } cases[] = {
      {"$.ELITE", "$.ELITE"},     {"B.GAME", "B.GAME"},
      {"2.$.ELITE", "2.$.ELITE"}, {"$.A/B", "$.A%2FB"},
      {"$.A\\B", "$.A%5CB"},      {"$.A:B", "$.A%3AB"},
      {"$.50%", "$.50%25"},       {"$.A*?", "$.A%2A%3F"},
      {"$.END.", "$.END%2E"},     {"CON", "_CON"},
      {"lpt1.TXT", "_lpt1.TXT"},  {"COM0", "COM0"},
      {"$.\x7F", "$.%7F"},        {"", "_"},
  };
  // Each name gets a call of its own, so no number can come from an earlier row.
  for (const auto& c : cases) {
    EXPECT_EQ(Host_File_Names({c.name}), std::vector<std::string>{c.host}) << c.name;
  }
}

TEST(HostFileNames, NamesOneWithoutCaseGetNumbers) {
  // The last name is already taken by the second result, so it gets a "~2" of its own.
  EXPECT_EQ(Host_File_Names({"$.Elite", "$.ELITE", "$.elite", "$.ELITE~2"}),
            (std::vector<std::string>{"$.Elite", "$.ELITE~2", "$.elite~3", "$.ELITE~2~2"}));
}
