// One run over the card: the card held (base/host_open.h), header and
// catalogue in, commands read, updated and executed, changes written back in
// the fixed order of card/write_back.h (object data, catalogue, global
// header), optional listing, "Finished !".
//
// Nothing is written to the card before the executing phase: every failure up
// to the fit check leaves the card as it was. A failure while executing
// leaves what was already written, but neither the catalogue nor the global
// header, so the card's catalogue still describes the old contents (with -f:
// none, since the discard reaches the card before the first new object). A
// card on which a write-back did not finish is refused until it is rescued.
#ifndef DRIVER_RUN_H_
#define DRIVER_RUN_H_

#include <cstdint>
#include <string>

#include "base/file_system.h"
#include "driver/command_line.h"

// With --check or --rescue, the run is that job instead (driver/card_check.h,
// driver/rescue_report.h), on the card held just the same. The card and every
// host file are reached through `files`.
void Run_Card(File_System& files, Run_Options& options);

// The summary of a run (title and three lines), from the figures the run gathered. The
// catalogue figures are entry counts; the object figures are the before- and
// after-record's start and extent. Values that need more than 8 hex digits
// (a run's new objects can add up beyond 32 bits) are shown in full.
struct Summary_Figures {
  uint32_t old_entry_count = 0;
  uint32_t new_entry_count = 0;
  uint32_t catalogue_address = 0;
  uint32_t before_start = 0;
  uint64_t before_extent = 0;
  uint32_t after_start = 0;
  uint64_t after_extent = 0;
};
std::string Summary_Text(const Summary_Figures& figures);

#endif  // DRIVER_RUN_H_
