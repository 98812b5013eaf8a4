// Whole runs with a fault at each write-side call in turn, followed on to what
// the next run finds (card/write_back.h):
//
//   - the next run lists exactly the old catalogue or exactly the new one,
//     after a rescue where it says the write-back did not finish;
//   - every object it lists has that object's bytes;
//   - no byte of an old object changes, except under -f, which may overwrite
//     old objects once its first new byte is on the card. There the rescue
//     may also list part of the old catalogue: only objects whose bytes are
//     whole, and every old object below the new ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "base/failure.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/whole_runs.h"

namespace {

using Bytes = Card_Bytes;

struct Scenario {
  const char* name;
  uint32_t old_entries;
  std::vector<std::string> lines;
  bool discard;
};

void Expect_Whole_Objects(const Bytes& card, const std::vector<const Bytes*>& references,
                          const std::string& trace) {
  EXPECT_EQ(Unwhole_Object(card, references), "") << trace;
}

// The card as the next run finds it: rescued first where that run refuses it
// for an unfinished write-back (the only refusal allowed).
Bytes Next_Run_Finds(const Bytes& image, const std::string& trace, bool* rescued) {
  std::string refusal;
  const Bytes found = ::Next_Run_Finds(image, rescued, &refusal);
  EXPECT_EQ(refusal, "") << trace;
  return found;
}

const Scenario kScenarios[] = {
    {"ADD of one object", 10, {"ADD TOOL NEW0 new/n0"}, false},
    {"ADD of seven objects",
     10,
     {"ADD TOOL NEW0 new/n0", "ADD FILE NEWF 1900 8023 new/n1", "ADD TOOL AAA new/n2",
      "ADD TOOL T3X new/n3", "NEW FILE ROOM 2K", "ADD TOOL ZZZ new/n5", "ADD TOOL MID new/n6"},
     false},
    {"ADD on 42 entries", 42, {"ADD TOOL AAA new/n1", "ADD TOOL T20A new/n2"}, false},
    {"DELETE on 10 entries", 10, {"DELETE TOOL T0", "DELETE FILE F4", "DELETE TOOL T8"}, false},
    {"DELETE on 42 entries", 42, {"DELETE TOOL T1", "DELETE TOOL T33", "DELETE FILE F39"}, false},
    {"RENAME on 10 entries", 10, {"RENAME TOOL T1 ZZZ"}, false},
    {"RENAME on 42 entries", 42, {"RENAME TOOL T10 ZZZ", "RENAME TOOL T40 AAA"}, false},
    {"-f with an ADD", 10, {"ADD TOOL NEW0 new/n6"}, true},
    {"-f with ADDs of the old shapes", 10, {"ADD TOOL X0 alike/t0", "ADD TOOL X1 alike/t1"}, true},
    {"DO REPLACE of one object", 10, {"DO REPLACE", "ADD TOOL T1 new/n0"}, false},
    {"DO REPLACE of three objects",
     42,
     {"DO REPLACE", "ADD TOOL T1 new/n0", "ADD FILE F4 1900 8023 new/n1", "ADD TOOL T33 new/n2"},
     false},
};

// Runs that bring deleted objects back, on a card of 10 entries of which
// these were deleted by an earlier run.
const std::vector<std::string> kDeleted_Before = {"DELETE TOOL T1", "DELETE FILE F4",
                                                  "DELETE TOOL T8"};
const Scenario kUndelete_Scenarios[] = {
    {"UNDELETE of one object", 10, {"UNDELETE TOOL T1"}, false},
    {"UNDELETE of three, one renamed",
     10,
     {"UNDELETE TOOL T1", "UNDELETE FILE F4 F4B", "UNDELETE TOOL T8"},
     false},
    {"DELETE and UNDELETE", 10, {"DELETE TOOL T2", "UNDELETE TOOL T1"}, false},
};

struct Kind {
  Fault_Kind kind;
  int error;
  const char* name;
};

const Kind kFault_Kinds[] = {{Fault_Kind::kFail_From_Here, ENOSPC, "failing from"},
                             {Fault_Kind::kFail, EIO, "failing"},
                             {Fault_Kind::kShort, EIO, "cutting short"},
                             {Fault_Kind::kKill, EIO, "killing"}};

// The card the scenario's run leaves on `old_card` without a fault, and the
// number of its write-side calls.
Bytes Clean_Run(const Scenario& scenario, const Bytes& old_card, uint64_t* calls) {
  Memory_File_System clean;
  clean.Add_File("card.img", old_card);
  Add_Run_Host_Files(clean);
  Run_Lines(clean, scenario.lines, scenario.discard);
  *calls = clean.Get_Calls(Call_Side::kWrite);
  return *clean.Get_Bytes("card.img");
}

// The card as the next run finds it after the scenario's run on `old_card`
// with a fault of `kind` at write-side call `call`.
Bytes Faulted_Run(const Scenario& scenario, const Bytes& old_card, const Kind& kind, uint64_t call,
                  const std::string& trace, bool* rescued) {
  Memory_File_System files;
  files.Add_File("card.img", old_card);
  Add_Run_Host_Files(files);
  files.Plan_Fault({Call_Side::kWrite, call, kind.kind, kind.error});
  try {
    Run_Lines(files, scenario.lines, scenario.discard);
    ADD_FAILURE() << trace << ": the run finished";
  } catch (const Failure&) {
  } catch (const Simulated_Kill&) {
  }
  return Next_Run_Finds(*files.Get_Bytes("card.img"), trace, rescued);
}

// Runs the scenario on `old_card` with each kind of fault at each of its
// `calls` write-side calls in turn, handing `visit` what the next run finds
// and whether it needed the rescue.
void For_Each_Fault(
    const Scenario& scenario, const Bytes& old_card, uint64_t calls,
    const std::function<void(const Bytes& found, const std::string& trace, bool rescued)>& visit) {
  for (const Kind& kind : kFault_Kinds) {
    for (uint64_t call = 1; call <= calls; ++call) {
      const std::string trace =
          std::string(scenario.name) + ", " + kind.name + " call " + std::to_string(call);
      bool rescued = false;
      const Bytes found = Faulted_Run(scenario, old_card, kind, call, trace, &rescued);
      visit(found, trace, rescued);
    }
  }
}

// Faults every write-side call of the scenario's run on `old_card` in turn,
// checks what the next run finds, and prints the scenario's figures.
void Fault_Every_Call(const Scenario& scenario, const Bytes& old_card) {
  uint64_t calls = 0;
  const Bytes new_card = Clean_Run(scenario, old_card, &calls);
  ASSERT_NE(Listed(new_card), Listed(old_card)) << scenario.name;
  bool rescued_any = false;
  bool part_any = false;
  // The figures of the scenario: faulted runs that end old, new (rescued),
  // or with part of the old catalogue.
  uint64_t runs = 0, old_runs = 0, new_runs = 0, rescued_runs = 0, part_runs = 0;

  For_Each_Fault(
      scenario, old_card, calls, [&](const Bytes& found, const std::string& trace, bool rescued) {
        rescued_any = rescued_any || rescued;
        ++runs;
        rescued_runs += rescued;
        const Bytes listed = Listed(found);
        if (listed == Listed(new_card)) {
          Expect_Whole_Objects(found, {&new_card}, trace);
          ++new_runs;
        } else if (listed == Listed(old_card)) {
          Expect_Whole_Objects(found, {&old_card}, trace);
          ++old_runs;
        } else if (scenario.discard) {
          Expect_Whole_Objects(found, {&old_card, &new_card}, trace);
          EXPECT_EQ(Unlisted_Old_Object(found, old_card, new_card), "") << trace;
          part_any = true;
          ++part_runs;
        } else {
          ADD_FAILURE() << trace << ": the card lists neither the old nor the new catalogue";
        }
        if (!scenario.discard) {
          EXPECT_TRUE(Keeps_Objects(found, old_card)) << trace << " changed an old object";
        }
      });
  std::printf(
      "%-32s %4llu faulted runs: %4llu old, %4llu new, %llu part of the old (%llu "
      "rescued)\n",
      scenario.name, (unsigned long long)runs, (unsigned long long)old_runs,
      (unsigned long long)new_runs, (unsigned long long)part_runs,
      (unsigned long long)rescued_runs);
  // Some fault in every scenario strikes between the marker and the final
  // header, and the rescue completes the write-back.
  EXPECT_TRUE(rescued_any) << scenario.name;
  // Under -f, some fault strikes while new objects are written over old ones.
  EXPECT_EQ(part_any, scenario.discard) << scenario.name;
}

TEST(WriteBackFaults, EveryCallOfEveryScenarioLeavesTheOldOrTheNewCard) {
  for (const Scenario& scenario : kScenarios) {
    Fault_Every_Call(scenario, Old_Card(scenario.old_entries));
  }
  const Bytes deleted = Card_After(Old_Card(10), kDeleted_Before);
  for (const Scenario& scenario : kUndelete_Scenarios) Fault_Every_Call(scenario, deleted);
}

}  // namespace

// The edits of files inside discs, with a fault at each write-side call: the
// catalogue lists the same either way, so the next run must find every disc
// as before the run (but for the free sectors the file data went to) or the
// whole card as the run left it.
TEST(DiscEditFaults, EveryCallLeavesTheOldOrTheNewDiscs) {
  const Bytes old_card = Card_After(
      Old_Card(10), {"ADD DFS DISC N S1 discs/single.ssd", "ADD DFS DISC N D2 discs/double.dsd",
                     "ADD ADFS DISC N W3 discs/work.adf"});
  const Card_Ranges free = Free_Disc_Sectors(old_card);
  const Scenario scenarios[] = {
      {"PUT and ERASE over three discs",
       0,
       {"PUT DFS DISC S1 $.NEW 1900 8023 new/n3", "ERASE DFS DISC D2 :2.$.F2",
        "PUT ADFS DISC W3 $.NEW 1900 8023 new/n2"},
       false},
      {"RENAME and ACCESS",
       0,
       {"RENAME DFS DISC S1 $.F1 B.F1", "ACCESS ADFS DISC W3 $.O20 LR"},
       false},
  };
  for (const Scenario& scenario : scenarios) {
    uint64_t calls = 0;
    const Bytes new_card = Clean_Run(scenario, old_card, &calls);
    ASSERT_NE(new_card, old_card) << scenario.name;
    uint64_t runs = 0, old_runs = 0, new_runs = 0, rescued_runs = 0;
    For_Each_Fault(
        scenario, old_card, calls, [&](const Bytes& found, const std::string& trace, bool rescued) {
          ++runs;
          rescued_runs += rescued;
          if (Listed(found) == Listed(new_card) && Unwhole_Object(found, {&new_card}).empty()) {
            ++new_runs;
          } else if (Listed(found) == Listed(old_card) &&
                     Keeps_Objects(Without(found, free), Without(old_card, free))) {
            ++old_runs;
          } else {
            ADD_FAILURE() << trace << ": the card holds neither the old discs nor the new ones";
          }
        });
    std::printf("%-32s %4llu faulted runs: %4llu old, %4llu new (%llu rescued)\n", scenario.name,
                (unsigned long long)runs, (unsigned long long)old_runs,
                (unsigned long long)new_runs, (unsigned long long)rescued_runs);
    EXPECT_GT(old_runs, 0u) << scenario.name;
    EXPECT_GT(rescued_runs, 0u) << scenario.name;
  }
}
