// Every state a power cut can leave a card in, for whole runs of many kinds
// (tests/helpers/crash_recorder.h): each run's writes and syncs on the card
// are recorded, and each state they allow is loaded as the next run would
// load it, rescued first where that run refuses it for an unfinished
// write-back. It must list the old catalogue with every old object's bytes,
// or the new catalogue with every object's bytes, exactly as the run that
// finished left it. A run with -f may also leave, once its first new byte
// has reached the card, a card that the rescue lists with only the old
// objects it did not reach: never one whose bytes changed, never without an
// old object that lies below all of the new ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "card/card_format.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/object_header.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/crash_recorder.h"
#include "tests/helpers/rescued_card.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/whole_runs.h"

namespace {

using Bytes = Card_Bytes;

// Seeds the sampling of large epochs and torn writes: the same states every
// time, so that a failure can be run again.
constexpr uint32_t kSeed = 20;

enum class Outcome { kOld, kNew, kPart, kFlagged, kWrong };

struct Tally {
  uint64_t old_states = 0;
  uint64_t new_states = 0;
  // Under -f: the old objects that the new ones did not reach.
  uint64_t part = 0;
  // The new catalogue but for names and deleted flags of objects that the
  // rescue says it could not restore.
  uint64_t flagged = 0;
  uint64_t rescued = 0;
  std::vector<std::string> wrong;
};

// The card addresses of the objects whose names the rescue says it could not
// restore for certain.
std::set<uint32_t> Unrestored(const Rescue_Findings& findings) {
  std::set<uint32_t> addresses;
  for (const Rescue_Finding& finding : findings.All()) {
    if (finding.kind == Rescue_Finding_Kind::kName_Not_Restored) {
      addresses.insert(finding.object->Get_Card_Address());
    }
  }
  return addresses;
}

// Whether `card` lists what `reference` does, with every object's bytes, but
// for the names and deleted flags of the objects at `unrestored`.
bool Same_But_Names_Of(const Bytes& card, const Bytes& reference,
                       const std::set<uint32_t>& unrestored) {
  if (Card_Field(card, 16) != Card_Field(reference, 16) ||
      Card_Field(card, 20) != Card_Field(reference, 20) || !Keeps_Objects(card, reference)) {
    return false;
  }
  std::map<uint32_t, Bytes> records;
  for (const auto& entry : Entries_Of(reference)) {
    Bytes& record = records[entry.Get_Card_Address()];
    record.resize(kEntry_Record_Size);
    entry.Encode(record.data());
  }
  for (const auto& entry : Entries_Of(card)) {
    const auto it = records.find(entry.Get_Card_Address());
    if (it == records.end()) return false;
    Bytes record(kEntry_Record_Size);
    entry.Encode(record.data());
    if (unrestored.count(entry.Get_Card_Address()) != 0) {
      // Type, subtype, address, size and a file's fields must still agree.
      std::fill(record.begin() + 16, record.begin() + 16 + kFile_Name_Length, 0);
      std::fill(it->second.begin() + 16, it->second.begin() + 16 + kFile_Name_Length, 0);
      record[2] = it->second[2] = 0;
      if (entry.Get_Object_Type() != kType_File) {
        std::fill(record.begin() + 16, record.end(), 0);
        std::fill(it->second.begin() + 16, it->second.end(), 0);
      }
    }
    if (record != it->second) return false;
  }
  return true;
}

// Judges one state against the cards the run started from and ended with,
// each as the next run finds it; `free` are the old discs' free sectors.
Outcome Judge(const Bytes& state, const Bytes& old_card, const Bytes& new_card, bool discard,
              const Card_Ranges& free, Tally& tally) {
  bool rescued = false;
  std::string refusal;
  Rescue_Findings findings;
  const Bytes found = Next_Run_Finds(state, &rescued, &refusal, &findings);
  if (rescued) ++tally.rescued;
  if (!refusal.empty()) {
    tally.wrong.push_back("refused: " + refusal);
    return Outcome::kWrong;
  }
  const Bytes listed = Listed(found);
  if (listed == Listed(new_card) && Unwhole_Object(found, {&new_card}).empty()) {
    ++tally.new_states;
    return Outcome::kNew;
  }
  if (listed == Listed(old_card) && Keeps_Objects(Without(found, free), Without(old_card, free))) {
    ++tally.old_states;
    return Outcome::kOld;
  }
  const std::set<uint32_t> unrestored = Unrestored(findings);
  if (!unrestored.empty() && Same_But_Names_Of(found, new_card, unrestored)) {
    ++tally.flagged;
    return Outcome::kFlagged;
  }
  // Until a byte beyond the header sector changes, the old card stays.
  if (std::equal(state.begin() + kCatalogue_Address, state.end(),
                 old_card.begin() + kCatalogue_Address)) {
    tally.wrong.push_back("not the old card, though only the header sector changed");
    return Outcome::kWrong;
  }
  if (discard) {
    const std::string unwhole = Unwhole_Object(found, {&old_card, &new_card});
    const std::string unlisted = Unlisted_Old_Object(found, old_card, new_card);
    if (unwhole.empty() && unlisted.empty()) {
      ++tally.part;
      return Outcome::kPart;
    }
    tally.wrong.push_back(unwhole.empty() ? "without " + unlisted : "a rescue lists " + unwhole);
    return Outcome::kWrong;
  }
  tally.wrong.push_back(listed == Listed(old_card) ? "the old catalogue over changed objects"
                        : listed == Listed(new_card)
                            ? "the new catalogue with " + Unwhole_Object(found, {&new_card})
                            : "neither catalogue (" + std::to_string(Card_Field(found, 16)) +
                                  " entries)");
  return Outcome::kWrong;
}

// Records `work`, handed the recording file system, on a card holding `old_card`, judges every
// state, and returns the tally; prints the figures of the run.
Tally Every_Crash_State(const std::string& name, const Bytes& old_card,
                        const std::function<void(File_System&)>& work, bool discard = false) {
  Memory_File_System files;
  files.Add_File("card.img", old_card);
  Add_Run_Host_Files(files);
  Crash_Recorder recorder(files, "card.img");
  work(recorder);
  const Bytes new_card = *files.Get_Bytes("card.img");
  bool rescued = false;
  std::string refusal;
  const Bytes old_found = Next_Run_Finds(old_card, &rescued, &refusal);
  EXPECT_EQ(refusal, "") << name << ": the card before the run";
  Tally tally;
  uint64_t states = 0;
  const Card_Ranges free = Free_Disc_Sectors(old_found);
  For_Each_Crash_State(old_card, recorder.Get_Epochs(), kSeed, [&](const Bytes& state) {
    ++states;
    Judge(state, old_found, new_card, discard, free, tally);
  });
  std::printf(
      "%-36s %4llu states: %4llu old, %4llu new (%llu rescued), %llu part of the old, "
      "%llu names not restored, %zu wrong; %llu syncs, %llu bytes written\n",
      name.c_str(), (unsigned long long)states, (unsigned long long)tally.old_states,
      (unsigned long long)tally.new_states, (unsigned long long)tally.rescued,
      (unsigned long long)tally.part, (unsigned long long)tally.flagged, tally.wrong.size(),
      (unsigned long long)recorder.Get_Syncs(), (unsigned long long)recorder.Get_Bytes_Written());
  return tally;
}

Tally Every_Crash_State_Of_Run(const std::string& name, const Bytes& old_card,
                               const std::vector<std::string>& lines, bool discard = false) {
  return Every_Crash_State(
      name, old_card, [&](File_System& files) { Run_Lines(files, lines, discard); }, discard);
}

void Expect_Old_Or_New(const Tally& tally, const std::string& name) {
  EXPECT_TRUE(tally.wrong.empty())
      << name << ": " << tally.wrong.size() << " wrong states, as " << tally.wrong.front();
  EXPECT_GT(tally.new_states, 0u) << name;
}

struct Scenario {
  const char* name;
  uint32_t old_entries;
  std::vector<std::string> lines;
};

TEST(CrashStates, RunsOnACardWithRoomLeaveTheOldOrTheNewCard) {
  const Scenario scenarios[] = {
      {"ADD onto 10 entries", 10, {"ADD TOOL NEW0 new/n0", "ADD FILE NEWF 1900 8023 new/n1"}},
      {"ADD onto 30 entries", 30, {"ADD TOOL AAA new/n1", "ADD TOOL T20A new/n2"}},
      {"DELETE", 10, {"DELETE TOOL T0", "DELETE FILE F4"}},
      {"RENAME", 10, {"RENAME TOOL T1 ZZZ"}},
      {"NEW FILE", 10, {"NEW FILE ROOM 2K"}},
      {"DO REPLACE of one object", 10, {"DO REPLACE", "ADD TOOL T1 new/n0"}},
      {"DO REPLACE of three objects",
       30,
       {"DO REPLACE", "ADD TOOL T1 new/n0", "ADD FILE F4 1900 8023 new/n1", "ADD TOOL T23 new/n2"}},
  };
  for (const Scenario& scenario : scenarios) {
    Expect_Old_Or_New(
        Every_Crash_State_Of_Run(scenario.name, Old_Card(scenario.old_entries), scenario.lines),
        scenario.name);
  }
}

// A rescue that completes an interrupted write-back is a write-back too: cut
// at any point, the next rescue completes it.
TEST(CrashStates, AnInterruptedRescueIsCompletedByTheNext) {
  const Bytes old_card = Old_Card(10);
  Memory_File_System files;
  files.Add_File("card.img", old_card);
  Add_Run_Host_Files(files);
  Crash_Recorder recorder(files, "card.img");
  Run_Lines(recorder, {"DELETE TOOL T1", "DELETE FILE F4"}, false);
  // The first durable state the next run refuses: the marker is on the card.
  Bytes marked = old_card;
  bool rescued = false;
  for (const Write_Epoch& epoch : recorder.Get_Epochs()) {
    for (const Recorded_Write& write : epoch) {
      std::copy(write.bytes.begin(), write.bytes.end(), marked.begin() + write.offset);
    }
    std::string refusal;
    Next_Run_Finds(marked, &rescued, &refusal);
    if (rescued) break;
  }
  ASSERT_TRUE(rescued);
  const Tally tally = Every_Crash_State("interrupted --rescue", marked, [](File_System& files) {
    Flash_Card card(files, "card.img", 0, 0);
    Captured_Output output;
    Rescue_Test_Card(card);
  });
  Expect_Old_Or_New(tally, "interrupted --rescue");
}

TEST(CrashStates, FormattingLeavesTheOldOrTheNewHeader) {
  const Tally tally = Every_Crash_State("varnok-format -f", Old_Card(10), [](File_System& files) {
    Captured_Output output;
    Format_Area(files, {"card.img", 1, kRun_Card_Size, true});
  });
  Expect_Old_Or_New(tally, "varnok-format -f");
}

// `card` (10 old entries unless given), a file that fills it and, where the
// file's room (whole kilobytes) needs it, a file of no room, whose object
// header takes one sector: its free space is `spare_sectors` whole sectors
// above the end of its catalogue (which ends inside the same sector with one
// or two more entries).
Bytes Full_Card(uint32_t spare_sectors, const Bytes& card = Old_Card(10)) {
  const uint32_t catalogue_end =
      kCatalogue_Address + (Card_Field(card, 16) + 2) * kEntry_Record_Size;
  const uint32_t free_pointer =
      (catalogue_end + kCard_Sector_Size - 1) / kCard_Sector_Size * kCard_Sector_Size +
      spare_sectors * kCard_Sector_Size;
  uint32_t room = Card_Field(card, 20) - free_pointer - kObject_Header_Size;
  std::vector<std::string> lines;
  if (room % 1024 != 0) {
    lines.push_back("NEW FILE PAD 0K");
    room -= kObject_Header_Size;
  }
  lines.push_back("NEW FILE FILL " + std::to_string(room / 1024) + "K");
  const Bytes full = Card_After(card, lines);
  EXPECT_EQ(Card_Field(full, 20), free_pointer);
  return full;
}

// Without room for the journal's records, the marker's changes note and the
// object headers name the new catalogue.
TEST(CrashStates, RunsOnAFullCardLeaveTheOldOrTheNewCard) {
  const std::vector<std::string> changes[] = {
      {"RENAME TOOL T1 ZZZ"}, {"DELETE TOOL T0", "DELETE FILE F4"}, {"NEW FILE NIL 0K"}};
  for (const uint32_t spare : {1u, 0u}) {
    const Bytes full = Full_Card(spare);
    for (const std::vector<std::string>& lines : changes) {
      if (spare == 0 && lines[0].rfind("NEW", 0) == 0) continue;  // does not fit
      const std::string name = lines[0] + (spare == 1 ? ", one spare sector" : ", no room");
      Expect_Old_Or_New(Every_Crash_State_Of_Run(name, full, lines), name);
    }
  }
}

// DO REPLACE on a full card: the new objects take the free space but for
// one spare sector (the journal's sector alone) or none (the marker points
// at the lowest object header), and the changes note carries the deleted
// marks of the objects replaced. UNDELETE there, and on a card with room.
TEST(CrashStates, ReplacingAndUndeletingLeaveTheOldOrTheNewCard) {
  struct Full_Scenario {
    const char* name;
    uint32_t spare_sectors;
    std::vector<std::string> lines;
  };
  // Each new object (new/n0, new/n1) takes one sector and its header one.
  const Full_Scenario full_scenarios[] = {
      {"DO REPLACE, full, one spare sector", 3, {"DO REPLACE", "ADD TOOL T1 new/n0"}},
      {"DO REPLACE, full, no room", 2, {"DO REPLACE", "ADD TOOL T1 new/n0"}},
      {"DO REPLACE of two, full, no room",
       4,
       {"DO REPLACE", "ADD TOOL T1 new/n0", "ADD FILE F4 1900 8023 new/n0"}},
  };
  for (const Full_Scenario& scenario : full_scenarios) {
    Expect_Old_Or_New(
        Every_Crash_State_Of_Run(scenario.name, Full_Card(scenario.spare_sectors), scenario.lines),
        scenario.name);
  }
  const Bytes deleted = Card_After(Old_Card(10), {"DELETE TOOL T1", "DELETE FILE F4"});
  const Scenario undeletes[] = {
      {"UNDELETE", 10, {"UNDELETE TOOL T1", "UNDELETE FILE F4 F4B"}},
      {"DELETE and UNDELETE", 10, {"DELETE TOOL T2", "UNDELETE TOOL T1"}},
  };
  for (const Scenario& scenario : undeletes) {
    Expect_Old_Or_New(Every_Crash_State_Of_Run(scenario.name, deleted, scenario.lines),
                      scenario.name);
  }
  for (const uint32_t spare : {1u, 0u}) {
    const std::string name =
        std::string("UNDELETE, full, ") + (spare == 1 ? "one spare sector" : "no room");
    Expect_Old_Or_New(
        Every_Crash_State_Of_Run(name, Full_Card(spare, deleted), {"UNDELETE TOOL T1"}), name);
  }
}

// A full card of many renamed objects: too many for the changes note, which
// then holds the run's own changes, and the rescue says which objects' names
// it could not restore where a RENAME moved records between the catalogue's
// sectors and no record of theirs survives.
TEST(CrashStates, RunsOnAFullCardOfManyRenamedObjectsSayWhatTheyCannotRestore) {
  std::vector<std::string> renames;
  for (uint32_t i = 0; i < kMost_Old_Entries; ++i) {
    if (i % 5 != 4)
      renames.push_back("RENAME TOOL T" + std::to_string(i) + " A_RENAMED_TOOL_" +
                        std::to_string(i));
  }
  const Bytes full = Full_Card(0, Card_After(Old_Card(kMost_Old_Entries), renames));
  const std::vector<std::string> changes[] = {{"RENAME TOOL A_RENAMED_TOOL_1 ZZZ"},
                                              {"DELETE TOOL A_RENAMED_TOOL_2", "DELETE FILE F4"}};
  for (const std::vector<std::string>& lines : changes) {
    const std::string name = lines[0] + ", many renamed";
    Expect_Old_Or_New(Every_Crash_State_Of_Run(name, full, lines), name);
  }
}

// The edits of files inside discs: the file data goes into sectors the old
// discs do not use, then every disc's changed sectors through one journal,
// with the header unchanged, so the catalogue lists the same either way and
// every disc must be the old one or the new one, byte for byte.
TEST(CrashStates, EditsOfFilesInsideDiscsLeaveTheOldOrTheNewDiscs) {
  const Bytes discs = Card_After(
      Old_Card(10), {"ADD DFS DISC N S1 discs/single.ssd", "ADD DFS DISC N D2 discs/double.dsd",
                     "ADD ADFS DISC N W3 discs/work.adf"});
  const Scenario scenarios[] = {
      {"PUT, single-sided DFS", 0, {"PUT DFS DISC S1 $.NEW 1900 8023 new/n3"}},
      {"ERASE, single-sided DFS", 0, {"ERASE DFS DISC S1 $.F#"}},
      {"PUT, double-sided DFS, side 2", 0, {"PUT DFS DISC D2 :2.$.NEW 1900 8023 new/n3"}},
      {"ERASE, double-sided DFS, both sides",
       0,
       {"ERASE DFS DISC D2 $.F1", "ERASE DFS DISC D2 :2.$.F0"}},
      {"PUT, ADFS", 0, {"PUT ADFS DISC W3 $.NEW FFFF1900 FFFF8023 new/n3"}},
      {"ERASE, ADFS", 0, {"ERASE ADFS DISC W3 $.O7"}},
      {"RENAME and ACCESS, DFS",
       0,
       {"RENAME DFS DISC S1 $.F1 B.F1", "ACCESS DFS DISC D2 :2.$.F* L"}},
      {"RENAME and ACCESS, ADFS",
       0,
       {"RENAME ADFS DISC W3 $.O7 $.SEVEN", "ACCESS ADFS DISC W3 $.O20 LR"}},
      {"PUT filling a DFS disc to its last sector", 0, {"PUT DFS DISC S1 $.FILL 0 0 discs/fill"}},
      {"DO COMPACT for a PUT that needs it",
       0,
       {"DO COMPACT", "PUT DFS DISC S1 $.FILL 0 0 discs/fill", "PUT DFS DISC S1 $.N4 0 0 new/n4"}},
      {"ERASE, then PUT into the sectors it frees",
       0,
       {"ERASE DFS DISC S1 $.F1", "PUT DFS DISC S1 $.NEW 1900 8023 new/n4"}},
      {"PUT, ERASE and TITLE over three discs",
       0,
       {"PUT DFS DISC S1 $.NEW 1900 8023 new/n3", "ERASE DFS DISC D2 :2.$.F2",
        "PUT ADFS DISC W3 $.NEW 1900 8023 new/n2", "TITLE DFS DISC D2 :2 SIDE2",
        "OPT DFS DISC S1 3", "CDIR ADFS DISC W3 $.DIR"}},
  };
  for (const Scenario& scenario : scenarios) {
    const Tally tally = Every_Crash_State_Of_Run(scenario.name, discs, scenario.lines);
    Expect_Old_Or_New(tally, scenario.name);
    EXPECT_GT(tally.old_states, 0u) << scenario.name;
  }
}

// More discs in one run than a journal has runs for: the nearest runs are
// joined, and still every disc is old or new.
TEST(CrashStates, EditsOfMoreDiscsThanTheJournalHasRunsForLeaveTheOldOrTheNewDiscs) {
  constexpr int kDiscs = 64;
  std::vector<std::string> adds, erases;
  for (int i = 0; i < kDiscs; ++i) {
    adds.push_back("ADD DFS DISC N T" + std::to_string(i) + " discs/tiny.ssd");
    erases.push_back("ERASE DFS DISC T" + std::to_string(i) + " $.F0");
  }
  const std::string name = "ERASE on 64 discs";
  const Tally tally = Every_Crash_State_Of_Run(name, Card_After(Old_Card(10), adds), erases);
  Expect_Old_Or_New(tally, name);
  EXPECT_GT(tally.old_states, 0u);
}

// The new objects of -f go where old ones lie, in the second scenario with
// the old objects' very shapes: the tag of the headers written ahead of the
// data tells them apart.
TEST(CrashStates, DiscardingRunsLeaveTheOldOrTheNewCard) {
  const Scenario scenarios[] = {
      {"-f with ADDs of new shapes", 10, {"ADD TOOL NEW0 new/n6", "ADD TOOL NEW1 new/n5"}},
      {"-f with ADDs of the old shapes", 10, {"ADD TOOL X0 alike/t0", "ADD TOOL X1 alike/t1"}},
  };
  for (const Scenario& scenario : scenarios) {
    Expect_Old_Or_New(Every_Crash_State_Of_Run(scenario.name, Old_Card(scenario.old_entries),
                                               scenario.lines, true),
                      scenario.name);
  }
}

// RECLAIM commits one transaction per object it moves, so a cut may leave
// the card between the old and the new one: every live object of the old
// card must then be listed, with its record but for its card address, its
// object header recording it where it now lies, and its data as it was; and
// no other object may be listed live.
std::string Reclaim_Loss(const Bytes& card, const Bytes& old_card) {
  const std::vector<Catalogue_Entry> listed = Entries_Of(card);
  size_t live_listed = 0;
  for (const Catalogue_Entry& entry : listed) live_listed += entry.Is_Deleted() ? 0 : 1;
  size_t live_old = 0;
  for (const Catalogue_Entry& old_entry : Entries_Of(old_card)) {
    if (old_entry.Is_Deleted()) continue;
    ++live_old;
    const auto it = std::find_if(listed.begin(), listed.end(), [&](const Catalogue_Entry& entry) {
      Catalogue_Entry moved = old_entry;
      moved.Set_Card_Address(entry.Get_Card_Address());
      return moved == entry;
    });
    if (it == listed.end()) return old_entry.Get_Name() + " not listed";
    const Bytes now = Object_Bytes(card, *it);
    const Bytes then = Object_Bytes(old_card, old_entry);
    if (now.size() != then.size() || !std::equal(now.begin() + kObject_Header_Size, now.end(),
                                                 then.begin() + kObject_Header_Size)) {
      return "the data of " + old_entry.Get_Name();
    }
    const std::optional<Catalogue_Entry> header = Object_Header_Record(now.data());
    if (!header || header->Get_Card_Address() != it->Get_Card_Address()) {
      return "the object header of " + old_entry.Get_Name();
    }
  }
  if (live_listed != live_old) return "another object listed live";
  return "";
}

// Every state a RECLAIM on `old_card` can leave: the old card, the new one,
// or one between them that keeps every live object (Reclaim_Loss); from
// each, RECLAIM run again gives the new card.
void Expect_Live_Objects_Kept(const std::string& name, const Bytes& old_card) {
  Memory_File_System files;
  files.Add_File("card.img", old_card);
  Crash_Recorder recorder(files, "card.img");
  Run_Lines(recorder, {"RECLAIM"}, false);
  const Bytes new_card = *files.Get_Bytes("card.img");
  ASSERT_EQ(Reclaim_Loss(new_card, old_card), "") << name << ": the reclaimed card";
  uint64_t states = 0, old_states = 0, new_states = 0, between = 0, rescued_states = 0;
  std::vector<std::string> wrong;
  For_Each_Crash_State(old_card, recorder.Get_Epochs(), kSeed, [&](const Bytes& state) {
    ++states;
    bool rescued = false;
    std::string refusal;
    const Bytes found = Next_Run_Finds(state, &rescued, &refusal);
    if (rescued) ++rescued_states;
    const std::string loss =
        refusal.empty() ? Reclaim_Loss(found, old_card) : "refused: " + refusal;
    if (!loss.empty()) {
      wrong.push_back(loss);
    } else if (Listed(found) == Listed(old_card)) {
      ++old_states;
    } else if (Listed(found) == Listed(new_card)) {
      ++new_states;
    } else {
      ++between;
    }
    // Run again, RECLAIM carries on from where the cut left the card.
    const Bytes resumed = Card_After(found, {"RECLAIM"});
    if (loss.empty() &&
        (Listed(resumed) != Listed(new_card) || !Unwhole_Object(resumed, {&new_card}).empty())) {
      wrong.push_back("RECLAIM run again does not give the reclaimed card");
    }
  });
  std::printf(
      "%-36s %4llu states: %4llu old, %4llu new (%llu rescued), %llu between, %zu wrong; "
      "%llu syncs, %llu bytes written\n",
      name.c_str(), (unsigned long long)states, (unsigned long long)old_states,
      (unsigned long long)new_states, (unsigned long long)rescued_states,
      (unsigned long long)between, wrong.size(), (unsigned long long)recorder.Get_Syncs(),
      (unsigned long long)recorder.Get_Bytes_Written());
  EXPECT_TRUE(wrong.empty()) << name << ": " << wrong.size() << " wrong states, as "
                             << wrong.front();
  EXPECT_GT(new_states, 0u) << name;
}

// Holes at the top, in the middle and in several places, and one smaller
// than the object that moves into it (T8 takes three sectors, T7 two: the
// move lands over T8's own old bytes). Tools T<i> are 300 + 97 i bytes.
TEST(CrashStates, ReclaimingKeepsEveryLiveObjectInEveryState) {
  const struct {
    const char* name;
    std::vector<std::string> deletes;
  } scenarios[] = {
      {"RECLAIM, a hole at the top", {"DELETE TOOL T0"}},
      {"RECLAIM, a hole in the middle", {"DELETE TOOL T5"}},
      {"RECLAIM, several holes", {"DELETE TOOL T1", "DELETE FILE F4", "DELETE TOOL T6"}},
      {"RECLAIM, an object larger than its hole", {"DELETE TOOL T7"}},
  };
  for (const auto& scenario : scenarios) {
    Expect_Live_Objects_Kept(scenario.name, Card_After(Old_Card(10), scenario.deletes));
  }
  // A full card but for the sectors of the catalogue's journal, its lowest
  // object deleted: nothing moves, the free pointer rises.
  Expect_Live_Objects_Kept("RECLAIM, the lowest deleted, full",
                           Card_After(Full_Card(3), {"DELETE FILE FILL"}));
}

}  // namespace
