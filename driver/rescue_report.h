// --rescue as the driver runs it: the rescue planned in card/ (card/rescue.h)
// inside its stage, each finding shown as one line the moment it is found,
// then the catalogue it will write (or the count of object headers), and the
// write step (card/rescue_apply.h) unless it is a dry run. This file holds the
// wording of every finding.
#ifndef DRIVER_RESCUE_REPORT_H_
#define DRIVER_RESCUE_REPORT_H_

#include <string>

#include "card/flash_card.h"
#include "card/rescue_findings.h"

enum class Rescue_Mode {
  kWrite,    // plan, show, write
  kDry_Run,  // plan and show only (-n)
};

// The line that shows `finding`, without its newline.
std::string Rescue_Finding_Line(const Rescue_Finding& finding);

void Run_Rescue(Flash_Card& card, Rescue_Mode mode);

#endif  // DRIVER_RESCUE_REPORT_H_
