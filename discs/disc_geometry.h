// The geometry of the DFS and ADFS discs Varnok stores, and the byte that
// fills their free space.
//
// Every position on a disc is counted in sectors of 256 bytes. A floppy disc
// has 80 tracks a side; a double-sided disc is two such sides:
//
//   Format  Sectors a track  Track bytes  Side bytes  Double-sided disc
//   DFS     10               2560         204800      409600 (400K)
//   ADFS    16               4096         327680      655360 (640K)
//
// A DFS drive is one side: at most 800 sectors (200K). An ADFS drive, which
// may be a hard disc, has at most 2^21 sectors (512M).
//
// A freshly formatted disc holds 0xE5 in every byte not in use, so free space
// that Varnok makes up (a new disc, the rest of a short image, tracks an
// interleaved image does not reach) is 0xE5 too.
#ifndef DISCS_DISC_GEOMETRY_H_
#define DISCS_DISC_GEOMETRY_H_

#include <cstdint>

namespace quelbrin {

// The two disc formats. The lowest layer that tells them apart is the
// geometry, so the name lives here; disc_format.h gives each its row.
enum class Disc_Kind : int32_t { kDFS, kADFS };

constexpr uint32_t kSector_Bytes = 256;
constexpr uint8_t kFree_Disc_Byte = 0xE5;
constexpr uint32_t kTracks_Per_Side = 80;

struct Disc_Geometry {
  uint32_t track_bytes;
  uint32_t side_bytes;
  uint32_t disc_bytes;    // both sides: what an interleaved image covers
  const char* disc_text;  // disc_bytes as messages give it
};

constexpr Disc_Geometry Floppy_Geometry(uint32_t sectors_a_track, const char* disc_text) {
  const uint32_t track_bytes = sectors_a_track * kSector_Bytes;
  return {track_bytes, kTracks_Per_Side * track_bytes, 2 * kTracks_Per_Side * track_bytes,
          disc_text};
}

constexpr Disc_Geometry kDFS_Geometry = Floppy_Geometry(10, "400K");
constexpr Disc_Geometry kADFS_Geometry = Floppy_Geometry(16, "640K");
// The texts must say what the numbers are.
static_assert(kDFS_Geometry.disc_bytes == 400 * 1024 && kADFS_Geometry.disc_bytes == 640 * 1024);

constexpr const Disc_Geometry& Geometry_Of(Disc_Kind kind) {
  return kind == Disc_Kind::kADFS ? kADFS_Geometry : kDFS_Geometry;
}

constexpr uint32_t kDFS_Largest_Drive_Bytes = kDFS_Geometry.side_bytes;
constexpr uint32_t kADFS_Largest_Drive_Bytes = uint32_t{1} << 29;

}  // namespace quelbrin

#endif  // DISCS_DISC_GEOMETRY_H_
