// The option scanner that both programs' command lines are read with.
//
// Arguments are taken from left to right. One that does not begin with '-' is
// handed to the program as it comes (a script file or -c line for varnok, an
// error for varnok-format). An option is '-', one letter and, for an option
// that takes a value, the value written against the letter: "-dcard.img".
// Each program names its options in a list of rules; the card options, which
// both programs take, come from Card_Option_Rules:
//
//   -d<device>   the card: an image file or a device
//   -a<number>   the area, read by Convert_Area_Number
//
// Every problem is a usage error about the argument that has it:
//
//   unknown option: -x                 a letter no rule names ("-" alone too)
//   syntax: -f, used: -fx              a flag with a value
//   syntax: -d<device>, used: -d       an option without its value, or with
//                                      a value its rule does not take
//
// Check_Card_Options makes the checks that follow every scan, in this order:
// "please specify the -d option", then the area range.
#ifndef DRIVER_OPTION_SCANNER_H_
#define DRIVER_OPTION_SCANNER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Option_Rule {
  char letter;
  // The value's syntax as messages show it ("<device>"); nullptr for a flag,
  // which takes no value.
  const char* value_syntax;
  // Takes the option with its value ("" for a flag); false when the value is
  // not of the option's syntax.
  std::function<bool(const std::string& value)> take;
};

void Scan_Options(int argc, const char* const* argv, const std::vector<Option_Rule>& rules,
                  const std::function<void(const std::string& argument)>& take_other);

struct Card_Options {
  std::string device;
  int32_t area = 1;
};

std::vector<Option_Rule> Card_Option_Rules(Card_Options& card);
void Check_Card_Options(const Card_Options& card);

// The -a conversion: leading white space, one sign, then decimal digits up to
// the first other character; text without a number gives 0. Values too large
// for 32 bits saturate instead of overflowing, so they fail the range check.
int32_t Convert_Area_Number(const std::string& text);

#endif  // DRIVER_OPTION_SCANNER_H_
