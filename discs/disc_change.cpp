/*
 * Builds, counts and replays the byte runs of an edit. In_Order puts file data ahead of
 * structures, and both the byte count and Apply_Change go through it, so they see the same runs.
 * Its pointers lead into the change itself and last only while its two vectors stay unaltered.
 */
#include "discs/disc_change.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "discs/disc_geometry.h"

namespace quelbrin {

uint64_t Disc_Change::Bytes_Written() const {
  uint64_t total = 0;
  for (const Disc_Extent* run : In_Order()) total += run->bytes.size();
  return total;
}

std::vector<const Disc_Extent*> Disc_Change::In_Order() const {
  std::vector<const Disc_Extent*> runs;
  for (const Disc_Extent& run : file_data) runs.push_back(&run);
  for (const Disc_Extent& run : structures) runs.push_back(&run);
  return runs;
}

Disc_Change Refusal(Refusal_Kind kind, std::string text) {
  Disc_Change change;
  change.refusal = {kind, std::move(text)};
  return change;
}

Disc_Change Refusal(Disc_Refusal refusal) {
  Disc_Change change;
  change.refusal = std::move(refusal);
  return change;
}

void Add_Changed_Sectors(uint64_t position, const std::vector<uint8_t>& before,
                         const std::vector<uint8_t>& after, std::vector<Disc_Extent>& runs) {
  bool joining = false;
  // `after` must be at least as long as `before`. With 600 bytes that differ in sectors 0 and 2,
  // this gives two runs: 256 bytes at 0 and the last 88 at 512.
  for (size_t sector = 0; sector < before.size(); sector += kSector_Bytes) {
    const size_t end = std::min(before.size(), sector + kSector_Bytes);
    if (std::equal(before.begin() + sector, before.begin() + end, after.begin() + sector)) {
      joining = false;
      continue;
    }
    if (!joining) runs.push_back({position + sector, {}});
    runs.back().bytes.insert(runs.back().bytes.end(), after.begin() + sector, after.begin() + end);
    joining = true;
  }
}

void Apply_Change(const Disc_Change& change, std::vector<uint8_t>& image) {
  for (const Disc_Extent* run : change.In_Order()) {
    // Skipping a run that starts at or past the end keeps the subtraction below from wrapping.
    if (run->position >= image.size()) continue;
    const size_t count =
        static_cast<size_t>(std::min<uint64_t>(run->bytes.size(), image.size() - run->position));
    std::copy_n(run->bytes.begin(), count, image.begin() + static_cast<ptrdiff_t>(run->position));
  }
}

}  // namespace quelbrin
