/*
 * Joins position and text into the printed message once, at construction.
 */
#include "base/failure.h"

#include <utility>

// message_ is built from the members, since the parameters have been moved from by then.
Failure::Failure(Failure_Kind kind, std::string text, std::string position, std::string hint)
    : kind_(kind),
      text_(std::move(text)),
      position_(std::move(position)),
      message_(position_ + text_),
      hint_(std::move(hint)) {}

Failure Failure::With_Hint(const std::string& hint) const {
  return Failure(kind_, text_, position_, hint);
}
