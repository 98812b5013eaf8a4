// A disc image described by where its bytes come from, not by the bytes.
//
// Rendering a drive (CFS_Drive::Get_Image) fills a buffer as large as the disc
// and copies every part into it. A disc of 512M needs a buffer of 512M, though
// almost all of it is file contents that lie unchanged in the image the drive
// was read from. An Image_Layout records the same rendering as a list of
// pieces instead (support/data_piece.h): runs of the drive's source (a file's
// contents; pieces without a host file name), blocks of memory owned by a part
// (a catalogue, map or directory rebuilt by the library) and runs of one fill
// byte (free space, the tail of a file's last sector). Its size is bounded by
// the number of parts, whatever the disc's size.
//
// Place() has exactly the effect of a copy into the rendered buffer: a piece
// is cut at the image's end, and replaces whatever lay beneath it, so that
// parts placed in the renderer's order give the renderer's bytes even when
// they overlap.
#ifndef DISCS_IMAGE_LAYOUT_H_
#define DISCS_IMAGE_LAYOUT_H_

#include <cstdint>
#include <vector>

#include "support/data_piece.h"

namespace quelbrin {

class Image_Layout {
 public:
  // An image of `length` bytes, every one of them `fill`.
  Image_Layout(uint64_t length, uint8_t fill);

  // Lays `piece` over the image from byte `position` on.
  void Place(uint64_t position, Data_Piece piece);

  // The pieces from the image's first byte to its last, their lengths adding
  // up to the image's length; neighbours that continue each other (the next
  // bytes of the source or of the block, or the same fill byte) joined.
  std::vector<Data_Piece> Pieces() const;

 private:
  // Makes a piece begin at `position`, cutting the one that covers it in two.
  void Split_At(uint64_t position);

  struct Placed {
    uint64_t position;  // the piece's first byte in the image
    Data_Piece piece;
  };

  // The first piece that begins beyond `position`.
  std::vector<Placed>::iterator After(uint64_t position);

  uint64_t length_;
  // In order of position; together they cover the image without overlap. A
  // drive places its parts in ascending order, so the work is at the end.
  std::vector<Placed> placed_;
};

}  // namespace quelbrin

#endif  // DISCS_IMAGE_LAYOUT_H_
