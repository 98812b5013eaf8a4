// ADD's preparation of a disc image (commands/disc_preparation.h): the pieces
// it writes a DFS or ADFS image from, checked against the image as the
// reference renderer (tests/helpers/rendered_disc_image.h) makes it in memory.
//
// Input: byte 0 chooses the reading (bit 0: ADFS, bit 1: interleaved) and the
// options (bit 2: COMPACT, bit 3: SHRINK, bit 4: BLOWUP); byte 1 the BLOWUP
// target, in 16K steps, up to 4M (beyond every format's limit too); the rest
// is the host file, held in the memory file system. Properties:
// - both calls of Prepare_Disc_Image (reading and executing) agree on the
//   size and the layout, or both fail, with the message the renderer gives;
// - the pieces stand for exactly the bytes the renderer makes, and for as
//   many as the object's size;
// - no memory piece is larger than an ADFS directory, whatever the image.
#include <vector>

#include "base/failure.h"
#include "commands/disc_preparation.h"
#include "discs/adfs_directory.h"
#include "discs/disc_geometry.h"
#include "fuzz/harness.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/piece_bytes.h"
#include "tests/helpers/rendered_disc_image.h"

namespace {

constexpr char kTarget[] = "disc_preparation";
constexpr char kImage_Name[] = "image";
constexpr uint32_t kTarget_Step = 16 * 1024;

Disc_Options Options_Of(uint8_t control, uint8_t target) {
  Disc_Options options;
  options.lacing = (control & 2) != 0 ? Lacing::kInterleaved : Lacing::kSide_After_Side;
  options.compact = (control & 4) != 0;
  options.shrink = (control & 8) != 0;
  options.blow_up = (control & 16) != 0;
  options.target_size = uint32_t{target} * kTarget_Step;
  return options;
}

// The message of the failure `work` raises, or empty.
template <class Work>
std::string Failure_Text(Work work) {
  try {
    work();
  } catch (const Failure& failure) {
    return failure.Get_Message();
  }
  return "";
}

}  // namespace

void Fuzz_Disc_Preparation(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const quelbrin::Disc_Kind kind =
      (data[0] & 1) != 0 ? quelbrin::Disc_Kind::kADFS : quelbrin::Disc_Kind::kDFS;
  const std::vector<uint8_t> image(data + 2, data + size);
  Memory_File_System files;
  files.Add_File(kImage_Name, image);
  Quiet_Errors quiet;
  const Script_Line line{1, 1, "ADD DFS DISC N D image", ""};

  // The renderer: counting, then producing with what counting left.
  Disc_Options rendered_options = Options_Of(data[0], data[1]);
  Rendered_Disc_Image rendered;
  const std::string rendered_failure = Failure_Text([&] {
    Render_Disc_Image(files, rendered_options, line, kImage_Name, image.size(), kind,
                      Add_Phase::kReading);
    rendered = Render_Disc_Image(files, rendered_options, line, kImage_Name, image.size(), kind,
                                 Add_Phase::kExecuting);
  });

  Disc_Options options = Options_Of(data[0], data[1]);
  Disc_Image counted;
  Disc_Image produced;
  const std::string failure = Failure_Text([&] {
    counted = Prepare_Disc_Image(files, options, line, kImage_Name, image.size(), kind,
                                 Add_Phase::kReading);
    produced = Prepare_Disc_Image(files, options, line, kImage_Name, image.size(), kind,
                                  Add_Phase::kExecuting);
  });
  Fuzz_Check(kTarget, failure == rendered_failure, "the pieces and the renderer fail apart");
  if (!failure.empty()) return;
  Fuzz_Check(kTarget,
             counted.image_size == produced.image_size && counted.layout == produced.layout,
             "the two calls disagree");
  Fuzz_Check(kTarget, produced.image_size == rendered.image_size,
             "the pieces and the renderer differ in size");
  for (const Data_Piece& piece : produced.pieces) {
    Fuzz_Check(
        kTarget,
        piece.kind != quelbrin::kPiece_Memory || piece.length <= quelbrin::kADFS_Directory_Bytes,
        "a memory piece larger than any structure");
  }
  std::vector<uint8_t> expected = rendered.image;
  if (expected.empty()) {
    // The renderer stores the host file itself, then free space.
    expected = image;
    expected.resize(rendered.image_size, quelbrin::kFree_Disc_Byte);
  }
  Fuzz_Check(kTarget, Piece_Bytes(files, produced.pieces) == expected,
             "the pieces stand for other bytes than the renderer makes");
}
