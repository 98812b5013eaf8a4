// A disc image described by where its bytes come from, not by the bytes.
//
// Rendering a drive (CFS_Drive::Get_Image) fills a buffer as large as the disc
// and copies every part into it. A disc of 512M needs a buffer of 512M, though
// almost all of it is file contents that lie unchanged in the image the drive
// was read from. An Image_Layout records the same rendering as a list of
// stretches instead: runs of the drive's source (a file's contents), blocks of
// memory owned by a part (a catalogue, map or directory rebuilt by the
// library) and runs of one fill byte (free space, the tail of a file's last
// sector). Its size is bounded by the number of parts, whatever the disc's size.
//
// Place() has exactly the effect of a copy into the rendered buffer: a stretch
// is cut at the image's end, and replaces whatever lay beneath it, so that
// parts placed in the renderer's order give the renderer's bytes even when
// they overlap.
#ifndef DISCS_IMAGE_LAYOUT_H_
#define DISCS_IMAGE_LAYOUT_H_

#include <cstdint>
#include <vector>

namespace quelbrin {

enum Stretch_Kind : int32_t {
  kStretch_Source = 0,  // bytes of the drive's source, from source_position on
  kStretch_Block = 1,   // bytes in memory at `block`, owned by a part of the drive
  kStretch_Fill = 2,    // `length` times the byte `fill`
};

struct Image_Stretch {
  Stretch_Kind kind = kStretch_Fill;
  uint64_t length = 0;
  // Counted from the drive's sector 0 in the source it was opened from.
  uint64_t source_position = 0;
  const uint8_t* block = nullptr;
  uint8_t fill = 0;

  static Image_Stretch Source(uint64_t position, uint64_t length);
  static Image_Stretch Block(const uint8_t* block, uint64_t length);
  static Image_Stretch Fill(uint8_t byte, uint64_t length);
};

class Image_Layout {
 public:
  // An image of `length` bytes, every one of them `fill`.
  Image_Layout(uint64_t length, uint8_t fill);

  // Lays `stretch` over the image from byte `position` on.
  void Place(uint64_t position, Image_Stretch stretch);

  // The stretches from the image's first byte to its last, their lengths
  // adding up to the image's length; neighbours that continue each other (the
  // next bytes of the source or of the block, or the same fill byte) joined.
  std::vector<Image_Stretch> Stretches() const;

 private:
  // Makes a stretch begin at `position`, cutting the one that covers it in two.
  void Split_At(uint64_t position);

  struct Placed {
    uint64_t position;  // the stretch's first byte in the image
    Image_Stretch stretch;
  };

  // The first stretch that begins beyond `position`.
  std::vector<Placed>::iterator After(uint64_t position);

  uint64_t length_;
  // In order of position; together they cover the image without overlap. A
  // drive places its parts in ascending order, so the work is at the end.
  std::vector<Placed> stretches_;
};

}  // namespace quelbrin

#endif  // DISCS_IMAGE_LAYOUT_H_
