#include "base/failure.h"

#include <utility>

Failure::Failure(Failure_Kind kind, std::string text, std::string position)
    : kind_(kind),
      text_(std::move(text)),
      position_(std::move(position)),
      message_(position_ + text_) {}
