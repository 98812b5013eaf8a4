// Whole runs of Varnok on a card image held in memory (tests/doubles/memory_file_system.h),
// and what the next run finds on the card afterwards: for the tests that cut
// runs short, by a fault at a call (card/write_back_fault_test.cpp) or by a
// power cut between syncs (card/crash_state_test.cpp).
//
// The host files the runs add are "tools/t<i>" (i below kMost_Old_Entries),
// "new/n<i>" (i below kNew_Files), each of its own length and pattern, and
// "alike/t<i>" (i below kAlike_Files), as long as "tools/t<i>" but with
// other bytes; and disc images for ADD and the edits of files inside discs:
// "discs/single.ssd" (a DFS side of 400 sectors, files F0 at sector 30, F1
// at 10, F2 at 2, so that its last free run is kFill_Sectors sectors up to
// the last), "discs/double.dsd" (two such sides, one after the other) and
// "discs/work.adf" (an ADFS disc of 640 sectors with two files in $), and
// "discs/fill", a file as long as that last free run; and "discs/tiny.ssd", a
// DFS side of 16 sectors holding F0.
#ifndef TESTS_HELPERS_WHOLE_RUNS_H_
#define TESTS_HELPERS_WHOLE_RUNS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "card/catalogue_entry.h"
#include "card/rescue_findings.h"
#include "tests/doubles/memory_file_system.h"

using Card_Bytes = std::vector<uint8_t>;

constexpr uint32_t kRun_Card_Size = 0x100000;
constexpr uint32_t kMost_Old_Entries = 42;
constexpr uint32_t kNew_Files = 7;
constexpr uint32_t kAlike_Files = 2;
constexpr uint32_t kFill_Sectors = 367;

void Add_Run_Host_Files(Memory_File_System& files);

// Runs the script lines on "card.img" of `files`, printing nothing.
void Run_Lines(File_System& files, const std::vector<std::string>& lines, bool discard);

// A card of `entries` tools and files (every fifth), as earlier runs left it.
Card_Bytes Old_Card(uint32_t entries);

// A card as `lines` leave `card` (run on a file system of its own).
Card_Bytes Card_After(const Card_Bytes& card, const std::vector<std::string>& lines,
                      bool discard = false);

// A little-endian 32-bit field of the image.
uint32_t Card_Field(const Card_Bytes& image, size_t offset);

// What a card lists: its header's entry count and free pointer, then its
// catalogue records.
Card_Bytes Listed(const Card_Bytes& image);

std::vector<Catalogue_Entry> Entries_Of(const Card_Bytes& image);

// The object header and data of an entry.
Card_Bytes Object_Bytes(const Card_Bytes& image, const Catalogue_Entry& entry);

// Every entry the card lists is one of the reference cards' entries, and its
// object has the bytes it has there; if not, a description of the first
// that is not ("" when all are).
std::string Unwhole_Object(const Card_Bytes& card,
                           const std::vector<const Card_Bytes*>& references);

// Whether every object of `reference` has its bytes on `card`.
bool Keeps_Objects(const Card_Bytes& card, const Card_Bytes& reference);

// The first old object that lies below every object of `new_card` and that
// `card` does not list as it was ("" when there is none): what a -f cut short
// must never lose.
std::string Unlisted_Old_Object(const Card_Bytes& card, const Card_Bytes& old_card,
                                const Card_Bytes& new_card);

// The card as the next run finds it: loaded, and rescued first where that run
// refuses it for an unfinished write-back. `*refusal` receives the message
// and hint of any other refusal, or of a card the rescue did not mend ("" when
// there is none). `*findings`, when given, receives what the rescue found.
Card_Bytes Next_Run_Finds(const Card_Bytes& image, bool* rescued, std::string* refusal,
                          Rescue_Findings* findings = nullptr);

// Card ranges: card address and length.
using Card_Ranges = std::vector<std::pair<uint32_t, uint32_t>>;
// The sectors that the live DFS and ADFS discs of `card` leave free: an edit
// of files inside a disc writes its file data there before the disc
// changes, so the old disc is whole whatever they hold.
Card_Ranges Free_Disc_Sectors(const Card_Bytes& card);
// The card with those ranges zeroed, to compare old discs by.
Card_Bytes Without(const Card_Bytes& card, const Card_Ranges& ranges);

// The rescue asked for by hand, as after a mistaken -f.
Card_Bytes Rescued(const Card_Bytes& image);

#endif  // TESTS_HELPERS_WHOLE_RUNS_H_
