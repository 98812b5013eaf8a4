// Arbitrary bytes opened as a DFS or ADFS disc object and put through the
// edit round trip of tests/helpers/disc_edits.h.
//
// Input: byte 0 chooses the disc kind (bit 0: ADFS) and the number of edits
// (bits 1-3, plus one); byte 1 is the number of choice bytes that follow
// (at most 64), which steer the edits; the rest is the disc object.
#include <algorithm>
#include <vector>

#include "fuzz/harness.h"
#include "tests/helpers/disc_edits.h"

void Fuzz_Disc_Edit(const uint8_t* data, size_t size) {
  using namespace quelbrin;
  if (size < 2) return;
  const Disc_Kind disc_kind = (data[0] & 1) != 0 ? Disc_Kind::kADFS : Disc_Kind::kDFS;
  const uint32_t edits = ((data[0] >> 1) & 7) + 1;
  const size_t choice_count = std::min<size_t>({data[1], 64, size - 2});
  const uint8_t* choices = data + 2;
  size_t next = 0;
  // Each choice byte picks within the range asked for; when they run out,
  // every choice is the lowest.
  const testing::Chooser choose = [&](uint32_t low, uint32_t high) {
    if (next >= choice_count) return low;
    const uint64_t span = uint64_t{high} - low + 1;
    return static_cast<uint32_t>(low + choices[next++] % span);
  };
  std::vector<uint8_t> image(data + 2 + choice_count, data + size);
  testing::Exercise_Disc_Edits(disc_kind, std::move(image), edits, choose);
}
