/*
 * Holds what both disc formats share: the parts with their bytes, the map that orders them by
 * start sector, and the rendering of that map into an image or a list of pieces. The open helpers
 * check the source's length, wrap it in an Image_Source and hand it to the format's own
 * Read_Drive, which fills the map. Faults go through Fail, so the first one stays.
 */
#include "discs/drive.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/file_system.h"
#include "discs/image_source.h"

namespace quelbrin {

std::string Read_Text_Field(const uint8_t* field, uint32_t width) {
  std::string text;
  for (uint32_t i = 0; i < width; ++i) {
    // Bit 7 goes before the test for control characters, so 0x8D ends the text just as 0x0D does.
    const char c = char(field[i] & 0x7F);
    if (c < 0x20) break;
    text += c;
  }
  // For a text of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

uint32_t Next_BCD(uint32_t value) {
  uint32_t low = (value & 0x0F) + 1;
  uint32_t high = (value >> 4) & 0x0F;
  // A low digit above 9 carries as 9 does: 0x39 gives 0x40, and so does 0x3F.
  if (low > 9) {
    low = 0;
    high = high >= 9 ? 0 : high + 1;
  }
  return (high << 4) | low;
}

std::string Drive_Error_Text(int32_t code) {
  switch (code) {
    case kDrive_Too_Big:
      return "drive is bigger than maximum";
    case kDrive_Too_Small:
      return "drive is smaller than minimum";
    case kDrive_Inconsistent:
      return "drive contents are inconsistent";
    case kDrive_Data_Missing:
      return "some drive data is missing";
    default:
      return "unknown error";
  }
}

CFS_Part::CFS_Part(Part_Kind kind, uint32_t length, const uint8_t* source, uint64_t origin)
    : kind_(kind), length_(length), origin_(origin) {
  if (source != nullptr) {
    // Left uninitialised, as the copy fills it (make_unique_for_overwrite,
    // which libc++ 14 lacks).
    data_.reset(new uint8_t[length]);
    // An empty part with a source still gets a non-null block, so Data() tells it from a part that
    // was not loaded.
    if (length != 0) std::memcpy(data_.get(), source, length);
  }
}

CFS_Part::CFS_Part(Part_Kind kind, uint32_t length)
    : kind_(kind), data_(std::make_unique<uint8_t[]>(length)), length_(length) {}

void CFS_Part::Copy_To(uint8_t* destination) const {
  if (length_ == 0) return;
  if (data_) {
    std::memcpy(destination, data_.get(), length_);
  } else {
    std::memset(destination, kUnloaded_Byte, length_);
  }
}

Data_Piece CFS_Part::Contents() const {
  // Loaded bytes come before the origin, so changes made to them in memory reach the layout. The
  // piece points into this part, which must outlive it.
  if (data_) return Data_Piece::Memory(data_.get(), length_);
  if (origin_ != kNo_Origin) return Data_Piece::Source(origin_, length_);
  return Data_Piece::Fill(kUnloaded_Byte, length_);
}

std::optional<std::vector<uint8_t>> CFS_Drive::Get_Part(uint32_t n, Part_Kind* kind_out,
                                                        uint32_t* length_out,
                                                        uint32_t* start_out) const {
  if (n == 0 || n > parts_.size()) return std::nullopt;
  // Map iterators step one at a time, so fetching part n takes n - 1 steps.
  auto it = std::next(parts_.begin(), n - 1);
  const CFS_Part& part = *it->second;
  if (kind_out != nullptr) *kind_out = part.Kind();
  if (length_out != nullptr) *length_out = part.Length();
  if (start_out != nullptr) *start_out = it->first;
  std::vector<uint8_t> bytes(part.Length());
  part.Copy_To(bytes.data());
  return bytes;
}

uint8_t* CFS_Drive::Get_Image(uint8_t* buffer, uint8_t fill, uint32_t* length_out,
                              uint32_t* start_out) const {
  // A drive of size 0 leaves the buffer untouched, so null will do for it.
  if (Image_Length() != 0) std::memset(buffer, fill, Image_Length());
  Place_Parts(buffer, length_out, start_out);
  return buffer;
}

std::vector<uint8_t> CFS_Drive::Get_Image(uint8_t fill, uint32_t* length_out,
                                          uint32_t* start_out) const {
  std::vector<uint8_t> image(Image_Length(), fill);
  Place_Parts(image.data(), length_out, start_out);
  return image;
}

std::vector<Data_Piece> CFS_Drive::Get_Layout(uint8_t fill) const {
  Image_Layout layout(Image_Length(), fill);
  for (const auto& [start, part] : parts_) {
    layout.Place(uint64_t{start} * kSector_Bytes, part->Contents());
  }
  return layout.Pieces();
}

void CFS_Drive::Place_Parts(uint8_t* image, uint32_t* length_out, uint32_t* start_out) const {
  const uint64_t image_length = Image_Length();
  if (length_out != nullptr) *length_out = static_cast<uint32_t>(image_length);
  if (start_out != nullptr) *start_out = 0;
  // Parts go in by ascending start sector, so where two overlap the later one's bytes win.
  for (const auto& [start, part] : parts_) {
    const uint64_t position = uint64_t{start} * kSector_Bytes;
    if (position >= image_length) continue;
    const uint64_t room = image_length - position;
    // In an image of 80 sectors (20480 bytes) a part of 300 bytes at sector 79 starts at 20224 and
    // has room for 256, so its last 44 bytes are cut.
    if (part->Length() <= room) {
      part->Copy_To(image + position);
    } else if (part->Data() != nullptr) {
      std::memcpy(image + position, part->Data(), room);
    } else {
      std::memset(image + position, kUnloaded_Byte, room);
    }
  }
}

void CFS_Drive::Open_Memory(const uint8_t* image, uint32_t length, uint32_t offset,
                            File_Contents contents, uint32_t minimum_length) {
  if (length < minimum_length) {
    Fail(kDrive_Too_Small);
    return;
  }
  // The source lives only for this call, so Read_Drive must copy what the drive is to keep.
  Image_Source source(image, length, offset, contents);
  Read_Drive(source);
}

void CFS_Drive::Open_File(File_System& files, const std::string& path, uint32_t offset,
                          File_Contents contents, uint32_t minimum_length) {
  // A directory opens for reading too, but holds no image.
  std::unique_ptr<File> file;
  Path_Status status;
  // The order matters: the file is asked for its status only once open, and the status is looked
  // at only once filled.
  if (!files.Open(path, Open_Mode::kRead, &file).Ok() || !file->Get_Status(&status).Ok() ||
      status.kind == Path_Kind::kDirectory) {
    Fail(kDrive_Data_Missing);
    return;
  }
  Open_From(*file, status.size, offset, contents, minimum_length);
}

void CFS_Drive::Open_From(File& file, uint64_t length, uint32_t offset, File_Contents contents,
                          uint32_t minimum_length) {
  if (length < minimum_length) {
    Fail(kDrive_Too_Small);
    return;
  }
  Image_Source source(&file, length, offset, contents);
  Read_Drive(source);
}

bool CFS_Drive::Insert_Part(uint32_t start, std::unique_ptr<CFS_Part> part) {
  // When the key is taken the part already there stays, and the new one dies with the parameter.
  return parts_.try_emplace(start, std::move(part)).second;
}

void CFS_Drive::Move_Part(uint32_t from, uint32_t to) {
  if (from == to) return;
  // Extracting the node changes its key without touching the part, so pointers to the part stay
  // valid. With nothing at `from`, the part at `to` is left alone.
  auto node = parts_.extract(from);
  if (node.empty()) return;
  node.key() = to;
  // The key must be free first, as insert would otherwise keep the old part and drop the moved
  // one.
  parts_.erase(to);
  parts_.insert(std::move(node));
}

uint64_t CFS_Drive::Highest_End() const {
  uint64_t highest = 0;
  for (const auto& [start, part] : parts_) {
    // Every part is looked at, since a long part may reach beyond one that starts after it.
    highest = std::max(highest, uint64_t{start} + part->Sectors());
  }
  return highest;
}

}  // namespace quelbrin
