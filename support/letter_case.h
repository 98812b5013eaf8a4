// Letter case of the text Varnok compares and writes: only A-Z and a-z
// change, whatever the locale, so that names fold the same on every host.
#ifndef SUPPORT_LETTER_CASE_H_
#define SUPPORT_LETTER_CASE_H_

#include <string>

namespace quelbrin {

std::string Lower_Case(std::string text);
std::string Upper_Case(std::string text);

}  // namespace quelbrin

#endif  // SUPPORT_LETTER_CASE_H_
