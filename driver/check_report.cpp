#include "driver/check_report.h"

#include <iostream>

namespace {

// Findings shown before the rest are only counted: a terminal's screenful.
constexpr uint32_t kShown_Findings = 20;

}  // namespace

void Check_Report::Add(Finding_Severity severity, const std::string& text) {
  const bool note = severity == Finding_Severity::kNote;
  if (faults_ + notes_ >= kShown_Findings) {
    ++unshown_;
  } else {
    std::cout << (note ? "note" : "fault") << ": " << text << '\n';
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
