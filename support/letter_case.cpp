/*
 * Each function edits its own by-value copy in place, so the length stays and the caller's string
 * is untouched.
 */
#include "support/letter_case.h"

namespace quelbrin {

std::string Lower_Case(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Upper_Case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace quelbrin
