// Matches a failure message that quotes a host path: `text` followed by the
// quoted name, which ends in `name_end`. Both are matched as they are, not
// as a regular expression: a Windows path holds "\", and GoogleTest's
// regular expressions on Windows know no bracket expressions.
#ifndef TESTS_HELPERS_QUOTED_NAME_MATCHER_H_
#define TESTS_HELPERS_QUOTED_NAME_MATCHER_H_

#include <gmock/gmock.h>

#include <string>

inline auto Quotes_Name(const std::string& text, const std::string& name_end) {
  return testing::AllOf(testing::HasSubstr(text + " '"), testing::HasSubstr(name_end + "'"));
}

#endif  // TESTS_HELPERS_QUOTED_NAME_MATCHER_H_
