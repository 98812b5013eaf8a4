// Objects found by their headers: every object Varnok writes has a header
// with its catalogue record as it was added, and objects lie one behind the
// other, so from one sound header the chain of objects is walked upward,
// header by header, without reading their data. Where no header is known to
// start from, the card is scanned for one, sector by sector, in large blocks
// (which may still take time); a card whose header is lost is scanned whole
// for every one.
//
// An Object_Walker remembers every header it has walked, so that no chain is
// walked twice and no scan returns a header already walked; the rescues that
// look in several places share one.
//
// Find_Chain is the rescue for a card that Varnok's own run left: one chain,
// from where the run's marker or header points, or from the objects the
// surviving records name, or from a scan above them.
#ifndef CARD_RESCUE_CHAIN_H_
#define CARD_RESCUE_CHAIN_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "card/flash_card.h"
#include "card/rescue_findings.h"
#include "card/rescue_records.h"

// Objects one behind the other, from the header at `start` to `end`.
struct Chain {
  uint32_t start = 0;
  uint64_t end = 0;
  Rescue_Entries objects;  // as their headers record them, upward
};

class Object_Walker {
 public:
  // `length`: the bytes of the area that can hold objects.
  Object_Walker(Flash_Card& card, uint64_t length, Rescue_Findings& findings)
      : card_(card), length_(length), findings_(findings) {}

  uint64_t Get_Length() const { return length_; }

  // The chain upward from the header at `start` (none when no sound header
  // lies there).
  Chain Walk_Chain(uint32_t start);
  // Walks upward from `at`, handing each object read from its header to
  // `take`, which returns where the walk goes on, or nothing to stop it.
  // Returns where the walk stopped.
  uint64_t Walk(uint64_t at, const std::function<std::optional<uint64_t>(Catalogue_Entry)>& take);
  bool Walked(uint32_t header) const { return walked_.contains(header); }

  // The first object header in [from, to) not walked yet.
  std::optional<uint32_t> Scan_For_Header(uint64_t from, uint64_t to);
  // The same from behind the surviving records to the end of the area,
  // found as kScanning first: it may take time.
  std::optional<uint32_t> Scan_Above(const Surviving_Records& records);
  // Sectors that hold no object header, as a scan meets them: their card
  // address and bytes.
  using Sector_Visitor = std::function<void(uint32_t, const uint8_t*)>;
  // Every object header in [from, to) not walked yet, upward; a sector that
  // cannot be read is passed over. The sectors below the first header found
  // go to `below`, if given: the catalogue's place lies below every object,
  // and one pass reads both.
  std::vector<uint32_t> Scan_All(uint64_t from, uint64_t to, const Sector_Visitor& below = {});

 private:
  enum class Unreadable_Sector {
    kEnds_Scan,  // nothing behind it is looked at
    kPassed,     // the scan goes on behind it
  };
  // Hands each object header in [from, to) not walked yet to `take`, upward,
  // until it returns false, and each other sector to `other`, if given.
  void Scan(uint64_t from, uint64_t to, Unreadable_Sector unreadable,
            const std::function<bool(uint32_t)>& take, const Sector_Visitor& other = {});

  Flash_Card& card_;
  uint64_t length_;
  Rescue_Findings& findings_;
  std::unordered_set<uint32_t> walked_;
};

// The chain to rebuild the catalogue from, for a card that Varnok's own run
// left: from `anchor` where a sound header lies there; else the chain from
// an object a surviving record names and its header confirms that reaches
// highest (chains of stale objects below the current ones break where the
// current ones begin); else, with no `top`, the chain found by a scan above
// the records. With `top` (a card of no entries, whose objects end there)
// only a chain of objects that the records name, ending exactly at `top`.
std::optional<Chain> Find_Chain(Object_Walker& walker, Flash_Card& card,
                                std::optional<uint32_t> anchor, std::optional<uint64_t> top,
                                const Surviving_Records& records);

#endif  // CARD_RESCUE_CHAIN_H_
