#include "card/card_transaction.h"

#include <gtest/gtest.h>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/scratch_card.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCard_Size = 0x10000;
// Two extents, one ending inside a sector; the journal goes from 0x1000 and
// covers 0x1000 to 0x1A00.
constexpr uint32_t kJournal_Start = 0x1000;

Bytes Old_Card() {
  Bytes image = Formatted_Card_Image(kCard_Size);
  const Bytes header = Global_Header_Sector(2, 0x8000);
  std::copy(header.begin(), header.end(), image.begin());
  const Bytes free_space = Pattern(kCard_Size - 0x200, 9);
  std::copy(free_space.begin(), free_space.end(), image.begin() + 0x200);
  return image;
}

// Stages the two extents and commits them with a header of 3 entries, free
// pointer 0x7000, under a marker of the user's own or protected as the card
// allows.
enum class Marked_By { kTransaction, kUser };
void Commit_Two_Extents(File_System& files, Marked_By marked_by) {
  Flash_Card card(files, "card.img", 0, 0);
  Flash_Card_Header header(card);
  Card_Transaction transaction(card, header, Show_Stage);
  if (marked_by == Marked_By::kUser) transaction.Mark_For_User(0x7000, Pattern(20));
  transaction.Stage(0x200, Pattern(3 * 64, 1));
  transaction.Stage(0x800, Pattern(700, 2));
  transaction.Stage(0xC00, {});  // adds nothing
  header.Set_Entry_Count(3);
  header.Set_Free_Pointer(0x7000);
  Commit_Request request;
  request.journal_start = kJournal_Start - 100;  // rounded up to the sector
  transaction.Commit(request);
}

Bytes New_Card() {
  Bytes image = Old_Card();
  const Bytes header = Global_Header_Sector(3, 0x7000);
  std::copy(header.begin(), header.end(), image.begin());
  const Bytes first = Pattern(3 * 64, 1);
  const Bytes second = Pattern(700, 2);
  std::copy(first.begin(), first.end(), image.begin() + 0x200);
  std::copy(second.begin(), second.end(), image.begin() + 0x800);
  return image;
}

// Replays the journal of a marked card as the rescue does; false when the
// card carries no marker.
bool Replay(File_System& files) {
  Flash_Card card(files, "card.img", 0, 0);
  Flash_Card_Header header(card);
  const std::optional<Transaction_Marker> marker = Find_Transaction_Marker(card, header);
  if (!marker) return false;
  EXPECT_TRUE(marker->journal);
  const std::optional<Bytes> payload = Read_Journal_Payload(card, *marker->journal);
  EXPECT_TRUE(payload);
  Card_Transaction transaction(card, header, Show_Stage);
  EXPECT_EQ(transaction.Stage_Replay(*marker->journal, *payload), Replay_Refusal::kNone);
  transaction.Commit({});
  return true;
}

// The card image after `work` on `image`, and whether the work finished
// with something done (run on the file system that holds the image): killed
// at write call `kill` when given, it did not.
struct Outcome {
  Bytes image;
  bool finished = true;
};
template <typename Work>
Outcome Run_On(const Bytes& image, Work work, std::optional<uint64_t> kill = std::nullopt) {
  Memory_File_System files;
  files.Add_File("card.img", image);
  if (kill) files.Plan_Fault({Call_Side::kWrite, *kill, Fault_Kind::kKill});
  Outcome outcome;
  try {
    outcome.finished = work(files);
  } catch (const Simulated_Kill&) {
    outcome.finished = false;
  }
  outcome.image = *files.Get_Bytes("card.img");
  return outcome;
}

bool Commit_Unmarked(File_System& files) {
  Commit_Two_Extents(files, Marked_By::kTransaction);
  return true;
}

// The bytes outside the journal's sectors, which a replay leaves as the
// cut left them.
Bytes Outside_Journal(Bytes image) {
  std::fill(image.begin() + kJournal_Start, image.begin() + 0x1A00, 0);
  return image;
}

// A finished transaction leaves the extents and the header, and gives the
// journal's sectors their former bytes back. Cut at any write, the card
// holds the old header (and the old card but for the journal's sectors), or
// a marker whose journal's replay completes it: replayed again from a replay
// cut short at any write, it gives the same card.
TEST(CardTransaction, ACutLeavesTheOldCardOrOneTheReplayCompletes) {
  EXPECT_EQ(Run_On(Old_Card(), Commit_Unmarked).image, New_Card());
  int replayed = 0;
  for (uint64_t call = 1;; ++call) {
    const Outcome cut = Run_On(Old_Card(), Commit_Unmarked, call);
    if (cut.finished) break;
    const Outcome once = Run_On(cut.image, Replay);
    if (!once.finished) {
      const Bytes found = Outside_Journal(cut.image);
      EXPECT_TRUE(found == Outside_Journal(Old_Card()) || found == Outside_Journal(New_Card()))
          << call;
      continue;
    }
    ++replayed;
    EXPECT_EQ(Outside_Journal(once.image), Outside_Journal(New_Card())) << call;
    for (uint64_t replay_call = 1;; ++replay_call) {
      const Outcome cut_replay = Run_On(cut.image, Replay, replay_call);
      if (cut_replay.finished) break;
      EXPECT_EQ(Run_On(cut_replay.image, Replay).image, once.image) << call << " " << replay_call;
    }
  }
  EXPECT_GT(replayed, 0);
}

bool Commit_Under_Users_Marker(File_System& files) {
  Commit_Two_Extents(files, Marked_By::kUser);
  return true;
}

// Under a marker of the user's own, nothing but the extents and the header
// is written: cut anywhere, the journal's place keeps its bytes.
TEST(CardTransaction, UnderTheUsersMarkerWritesNoJournal) {
  EXPECT_EQ(Run_On(Old_Card(), Commit_Under_Users_Marker).image, New_Card());
  const Bytes old_card = Old_Card();
  for (uint64_t call = 1;; ++call) {
    const Outcome cut = Run_On(old_card, Commit_Under_Users_Marker, call);
    if (cut.finished) break;
    EXPECT_EQ(Bytes(cut.image.begin() + kJournal_Start, cut.image.begin() + 0x1A00),
              Bytes(old_card.begin() + kJournal_Start, old_card.begin() + 0x1A00))
        << call;
  }
}

// A replay refuses a journal whose extents it must not write: outside the
// area or over the header sector, off a sector boundary, over the journal.
TEST(CardTransaction, ReplayRefusesExtentsItMustNotWrite) {
  struct Case {
    Card_Extent extent;
    Replay_Refusal refusal;
  };
  const Case cases[] = {
      {{0x200, 64}, Replay_Refusal::kNone},
      {{0x1E00, 512}, Replay_Refusal::kNone},          // right behind the journal
      {{0x0, 512}, Replay_Refusal::kOutside_Area},     // the header sector
      {{0xFE00, 513}, Replay_Refusal::kOutside_Area},  // past the area's end
      {{0x240, 64}, Replay_Refusal::kMisaligned},
      {{0x1800, 512}, Replay_Refusal::kOverlaps_Journal},
      {{0x1A00, 64}, Replay_Refusal::kOverlaps_Journal},     // the payload's last sector
      {{0x800, 0x1001}, Replay_Refusal::kOverlaps_Journal},  // a byte into it
      {{0x800, 0x1000}, Replay_Refusal::kNone},              // right below it
  };
  for (const Case& c : cases) {
    // The journal at 0x1800: its sector, the extent under test and another.
    const Journal journal{0x1800, 1, 0x8000, {c.extent, {0x3000, 512}}};
    EXPECT_EQ(Check_Replay(journal, kCard_Size), c.refusal) << c.extent.address;
  }
  Memory_File_System files;
  files.Add_File("card.img", Old_Card());
  Flash_Card card(files, "card.img", 0, 0);
  Flash_Card_Header header(card);
  Card_Transaction transaction(card, header, Show_Stage);
  const Journal outside{0x1800, 1, 0x8000, {{0xFE00, 1024}}};
  EXPECT_EQ(transaction.Stage_Replay(outside, Bytes(1024)), Replay_Refusal::kOutside_Area);
  EXPECT_EQ(header.Get_Entry_Count(), 2u);  // nothing taken from the refused journal
}

}  // namespace
