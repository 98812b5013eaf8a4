/*
 * Both shorter forms fill in a finding and hand it to the first Add, which stores it before the
 * watcher runs.
 */
#include "card/rescue_findings.h"

void Rescue_Findings::Add(Rescue_Finding finding) {
  findings_.push_back(std::move(finding));
  // The reference points into the vector, so it may dangle after a later Add.
  if (watcher_) watcher_(findings_.back());
}

void Rescue_Findings::Add(Rescue_Finding_Kind kind, uint64_t from, uint64_t to, uint64_t number) {
  Rescue_Finding finding;
  finding.kind = kind;
  finding.from = from;
  finding.to = to;
  finding.number = number;
  Add(std::move(finding));
}

void Rescue_Findings::Add_About(Rescue_Finding_Kind kind, const Catalogue_Entry& object,
                                uint64_t number) {
  Rescue_Finding finding;
  finding.kind = kind;
  finding.number = number;
  finding.object = object;
  Add(std::move(finding));
}
