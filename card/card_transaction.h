// A card transaction: a set of sector extents written in place so that a
// cut at any moment leaves a card that the next run either uses as it is or
// completes, with the global header sector as the commit record.
//
// What a user may stage: any extents of the area, each from a sector
// boundary, above the header sector, in any number (a journal holds at most
// kJournal_Extent_Capacity: more go as the journal sector alone would).
// Before Commit it sets the header's new values (card/card_header.h) and
// says where the journal may start; the journal (card/journal.h) then lies
// from the first sector boundary there up to at most the new free pointer,
// so that stretch must be free space in the card before and after, and no
// extent may reach into it. Where the journal cannot hold the payload, the
// user must be able to rebuild the change without it: from the object
// headers and the note it hands the marker.
//
// Commit runs it in this order, each step ending with a sync:
//
//   1. Protection, as Choose_Protection (card/protection.h) picks it: the
//      journal of the staged extents (or its sector alone), then a marker: a
//      header of no entries whose free pointer points at the journal, or at
//      the lowest object header (with the user's note in its spare bytes);
//      nothing where the card is marked already (a replay, Mark_For_User)
//      or cannot be marked.
//   2. The staged extents in place.
//   3. The new header, the commit record, over the marker; then the
//      journal's sectors get their former bytes back, so that a finished
//      transaction leaves no trace of the journal (free space included).
//
// A header sector is written whole (card/flash_card.h), so a cut leaves the
// old header (the old contents, with at most free space changed by the
// journal), the marker (the extents partly written: the journal's replay, or
// the user's own rescue where it holds no payload, completes them), or the
// new header (the new contents, perhaps with the journal's sectors not yet
// given back their bytes). Unprotected, a cut between 2 and 3 leaves the
// extents partly written under the old header.
//
// The replay of a journal that the card's marker points at stages its
// extents from its payload and commits the header it names; it writes only
// outside the journal, so running it again gives the same card. It refuses
// a journal with an extent outside the area (or over the header sector), one
// that does not start on a sector boundary, or one that overlaps the journal
// itself.
#ifndef CARD_CARD_TRANSACTION_H_
#define CARD_CARD_TRANSACTION_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/stage.h"
#include "card/card_header.h"
#include "card/flash_card.h"
#include "card/journal.h"
#include "card/protection.h"

enum class Replay_Refusal {
  kNone,
  kOutside_Area,      // beyond the area's end, or over the header sector
  kMisaligned,        // not from a sector boundary
  kOverlaps_Journal,  // over the journal's own sectors
};

// Whether a journal's extents may be replayed on an area of `area_length`
// bytes (at most kArea_Span when the device does not tell).
Replay_Refusal Check_Replay(const Journal& journal, std::optional<uint64_t> area_length);

// What a user tells Commit beyond the extents.
struct Commit_Request {
  // The journal goes at the first sector boundary from here.
  uint64_t journal_start = 0;
  // The note a marker carries where the journal cannot hold the payload;
  // asked for only where the choice turns on it (it may read much of the
  // card), none when there is none.
  std::function<std::optional<std::vector<uint8_t>>()> note;
  // Steps 1 and 2 are framed as a stage of the run when an opening is
  // given; the header's flush is framed as one of its own (the frame is the
  // transaction's: a user that commits many transactions in one stage of its
  // own, as RECLAIM does, hands in No_Stage). `unprotected` is the warning
  // where nothing protects the extents.
  std::string opening;
  std::string closing;
  std::string unprotected;
};

class Card_Transaction {
 public:
  // How far the transaction has come: what a cut would leave.
  enum class State {
    kStaging,      // nothing written yet
    kJournal,      // the journal: the card still shows its old header
    kMarked,       // the marker, then the extents in place
    kUnprotected,  // the extents in place and the header, without a marker
    kCommitting,   // the new header over the marker
    kCleaning,     // the journal's sectors get their former bytes back
  };

  // `frame` shows the commit's stages (Commit_Request), as the driver that
  // hands it in decides.
  Card_Transaction(Flash_Card& card, Flash_Card_Header& header, Stage_Frame frame);

  Card_Transaction(const Card_Transaction&) = delete;
  Card_Transaction& operator=(const Card_Transaction&) = delete;

  // Adds an extent; empty bytes add nothing.
  void Stage(uint32_t address, std::vector<uint8_t> bytes);
  // Stages the extents of `journal` from its payload (Read_Journal_Payload)
  // and sets the header it commits with, for a replay under the marker that
  // points at it; nothing when refused.
  Replay_Refusal Stage_Replay(const Journal& journal, const std::vector<uint8_t>& payload);
  // For a user that marks the card itself, over steps of its own before it
  // stages (a -f run's discard note, card/discard_note.h): writes a header
  // of no entries with `free_pointer` and `note` in its spare bytes, then
  // syncs. The marker then covers the change: Commit writes none of its own,
  // and its header replaces this one.
  void Mark_For_User(uint32_t free_pointer, const std::vector<uint8_t>& note);
  // Steps 1 to 3, once the header holds its new values.
  void Commit(const Commit_Request& request);

  State Get_State() const { return state_; }

 private:
  // What the card offers the journal from `journal_start` on.
  Protection_Facts Facts(uint64_t journal_start);
  void Protect(const Commit_Request& request);
  void Write_Journal_Under(const Protection_Choice& choice, const std::vector<uint8_t>* note);
  void Mark(uint32_t free_pointer, const std::vector<uint8_t>* note);
  void Write_In_Place();

  Flash_Card& card_;
  Flash_Card_Header& header_;
  Stage_Frame frame_;
  std::vector<Card_Extent> extents_;
  std::vector<uint8_t> payload_;  // the extents' bytes, one after the other
  State state_ = State::kStaging;
  // The card's marker covers the change already: a replay's, or the user's.
  bool card_marked_ = false;
  // Where Facts placed the journal, its bytes with the payload and without,
  // and the bytes it covers before it is written.
  uint32_t journal_address_ = 0;
  std::vector<uint8_t> journal_;
  std::vector<uint8_t> journal_sector_;
  std::vector<uint8_t> journal_cover_;
};

// The marker of an unfinished transaction, when the header is one: a header
// of no entries whose free pointer points at a sound journal, or at an
// object header that records its object just above it. A fresh card and a
// card after -f point at the area's top or the end of the old objects, where
// neither lies (or beyond the end of the device, which counts as nothing).
struct Transaction_Marker {
  std::optional<Journal> journal;  // none when the marker is an object header
};
std::optional<Transaction_Marker> Find_Transaction_Marker(Flash_Card& card,
                                                          const Flash_Card_Header& header);

#endif  // CARD_CARD_TRANSACTION_H_
