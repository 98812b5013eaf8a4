// What --check found: each finding one line on standard output, printed as
// it is handed in, "fault: ..." or "note: ...", and the counts for the
// summary and the run's status (driver/card_check.h).
//
// A badly damaged card can have a fault for every one of thousands of
// records: after a screenful of findings the rest are only counted, and
// Finish prints one line that says how many were not shown.
#ifndef DRIVER_CHECK_REPORT_H_
#define DRIVER_CHECK_REPORT_H_

#include <cstdint>
#include <string>

#include "card/card_check.h"

class Check_Report {
 public:
  // `aside`: lines that say more of the finding, each shown indented below
  // it and not counted.
  void Add(Finding_Severity severity, const std::string& text, const std::string& aside = "");

  // Faults of either kind; of the catalogue or the header alone.
  uint32_t Get_Faults() const { return faults_; }
  uint32_t Get_Catalogue_Faults() const { return catalogue_faults_; }
  uint32_t Get_Notes() const { return notes_; }
  // The line of the findings not shown, if any.
  void Finish() const;

 private:
  uint32_t faults_ = 0;
  uint32_t catalogue_faults_ = 0;
  uint32_t notes_ = 0;
  uint32_t unshown_ = 0;
};

#endif  // DRIVER_CHECK_REPORT_H_
