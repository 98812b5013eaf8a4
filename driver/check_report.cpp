/*
 * Prints each finding as it is added until twenty are out and only counts from then on, so the
 * totals stay complete whatever was shown.
 */
#include "driver/check_report.h"

#include <algorithm>
#include <iostream>

namespace {

// Findings shown before the rest are only counted: a terminal's screenful.
constexpr uint32_t kShown_Findings = 20;

}  // namespace

void Check_Report::Add(Finding_Severity severity, const std::string& text,
                       const std::string& aside) {
  const bool note = severity == Finding_Severity::kNote;
  // The counters do not yet include this finding, so the twentieth is printed and the twenty-first
  // is held back.
  if (faults_ + notes_ >= kShown_Findings) {
    ++unshown_;
  } else {
    std::cout << (note ? "note" : "fault") << ": " << text << '\n';
    for (size_t at = 0; at < aside.size();) {
      const size_t end = std::min(aside.find('\n', at), aside.size());
      std::cout << "      " << aside.substr(at, end - at) << '\n';
      // Steps over the newline; after a last line without one, end is the size and the loop stops.
      at = end + 1;
    }
  }
  if (note) {
    ++notes_;
  } else {
    ++faults_;
    if (severity == Finding_Severity::kCatalogue_Fault) ++catalogue_faults_;
  }
}

void Check_Report::Finish() const {
  if (unshown_ == 0) return;
  std::cout << "... and " << unshown_ << (unshown_ == 1 ? " more finding" : " more findings")
            << " of the same kinds, not shown\n";
}
