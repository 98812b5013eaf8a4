/*
 * Shows findings as they come in and counts them; once faults and notes together reach the limit,
 * a finding only raises the counts, and Finish reports the remainder.
 */
#include "driver/check_report.h"

#include <iostream>

namespace {

// Findings shown before the rest are only counted: a terminal's screenful.
constexpr uint32_t kShown_Findings = 20;

}  // namespace

void Check_Report::Print(const char* kind, const std::string& text) {
  if (faults_ + notes_ >= kShown_Findings) {
    ++unshown_;
    return;
  }
  std::cout << kind << ": " << text << '\n';
}

void Check_Report::Fault(const std::string& text) {
  // Printed before counting: with 19 findings counted the twentieth still shows, the twenty-first
  // does not.
  Print("fault", text);
  ++faults_;
}

void Check_Report::Catalogue_Fault(const std::string& text) {
  Fault(text);
  ++catalogue_faults_;
}

void Check_Report::Note(const std::string& text) {
  Print("note", text);
  ++notes_;
}

void Check_Report::Finish() const {
  if (unshown_ == 0) return;
  std::cout << "... and " << unshown_ << (unshown_ == 1 ? " more finding" : " more findings")
            << " of the same kinds, not shown\n";
}
