#include "commands/disc_preparation.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/host_open.h"
#include "base/messages.h"
#include "commands/host_files.h"
#include "commands/object_size.h"
#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_geometry.h"
#include "discs/drive_chain.h"
#include "discs/interleaved_image.h"

namespace {

using quelbrin::CFS_Drive;
using Drives = std::vector<std::unique_ptr<CFS_Drive>>;

constexpr uint64_t kSector = quelbrin::kSector_Bytes;
constexpr uint8_t kFree_Byte = quelbrin::kFree_Disc_Byte;

// Per format: the size of a double-sided disc (what an interleaved image is
// converted to) and the largest drive that is processed; a drive whose own
// structures state more is left as it is.
struct Disc_Format {
  uint32_t double_sided_size;
  const char* double_sided_text;
  uint64_t largest_drive;
};
constexpr Disc_Format kDFS_Format = {quelbrin::kDFS_Geometry.disc_bytes,
                                     quelbrin::kDFS_Geometry.disc_text,
                                     quelbrin::kDFS_Largest_Drive_Bytes};
constexpr Disc_Format kADFS_Format = {quelbrin::kADFS_Geometry.disc_bytes,
                                      quelbrin::kADFS_Geometry.disc_text,
                                      quelbrin::kADFS_Largest_Drive_Bytes};

uint64_t Round_Up_To_Sector(uint64_t size) {
  return (size + kSector - 1) / kSector * kSector;
}

void Refuse_If_Too_Large(const Script_Line& line, uint64_t size) {
  Check_Object_Size(line, size, "disc image");
}

const Disc_Format& Format_Of(bool adfs) {
  return adfs ? kADFS_Format : kDFS_Format;
}

}  // namespace

uint64_t Disc_Start_Size(const Disc_Options& options, const Script_Line& line, bool adfs,
                         uint64_t host_size) {
  const Disc_Format& format = Format_Of(adfs);
  if (options.interleaved) {
    if (host_size > format.double_sided_size) {
      Line_Error(line, std::string("disc file size should not exceed ") + format.double_sided_text);
    }
    return format.double_sided_size;
  }
  Refuse_If_Too_Large(line, host_size);
  return host_size;
}

bool Processing(const Disc_Options& options) {
  return options.compact || options.shrink || options.blow_up;
}

namespace {

template <class... Source>
std::unique_ptr<CFS_Drive> Make_Drive(bool adfs, Source&&... source) {
  if (adfs) return std::make_unique<quelbrin::CADFS_Drive>(std::forward<Source>(source)...);
  return std::make_unique<quelbrin::CDFS_Drive>(std::forward<Source>(source)...);
}

}  // namespace

// The drives of the start image are a chain (discs/drive_chain.h): none
// are kept after an error.
Opened_Drives Open_Drives(bool adfs, uint64_t start_size,
                          const std::function<std::unique_ptr<CFS_Drive>(uint32_t)>& open) {
  Opened_Drives opened = quelbrin::Open_Drive_Chain(adfs, start_size, open);
  if (opened.error != quelbrin::kDrive_Sound) {
    opened.drives.clear();
    opened.offsets.clear();
  }
  return opened;
}

namespace {

// Opens the drives of the host file read as the given type and lacing,
// structures only. An interleaved file that is processed must still have the
// size the reading phase found: the view takes the bytes behind it for free
// space, so a file of another size would read as another image.
Opened_Drives Open_Host_Drives(File_System& files, const std::string& host_file_name,
                               uint64_t host_file_size, bool adfs, bool interleaved,
                               uint64_t start_size) {
  std::unique_ptr<quelbrin::Interleaved_File> view;
  if (interleaved) {
    view = std::make_unique<quelbrin::Interleaved_File>(
        Open_Host_File(files, host_file_name, Open_Mode::kRead), adfs, host_file_size);
  }
  return Open_Drives(adfs, start_size, [&](uint32_t offset) {
    if (view == nullptr) return Make_Drive(adfs, files, host_file_name, offset, false);
    return Make_Drive(adfs, *view, start_size, offset, false);
  });
}

std::string Disc_Reading(bool adfs, bool interleaved) {
  return std::string(adfs ? "ADFS" : "DFS") + " disc with lacing " + (interleaved ? "I" : "N");
}

// After a drive error: the first other reading of the image -- the other
// lacing, the other disc type, or both -- under which every drive opens
// sound, as a phrase for a warning; empty when there is none. Many images
// that do not open are interleaved images given N (.adl files, whose root
// directory lies in the first track either way) or images of the other type.
std::string Sound_Reading(File_System& files, const std::string& host_file_name,
                          uint64_t host_file_size, bool adfs, bool interleaved) {
  for (const auto& [other_adfs, other_interleaved] :
       {std::pair{adfs, !interleaved}, std::pair{!adfs, interleaved},
        std::pair{!adfs, !interleaved}}) {
    if (Reads_Sound(files, host_file_name, host_file_size, other_adfs, other_interleaved)) {
      return "reads as a sound " + Disc_Reading(other_adfs, other_interleaved);
    }
  }
  return "";
}

void Process_Drive(CFS_Drive& drive, const Disc_Options& options, const Disc_Format& format) {
  const uint64_t size = uint64_t{drive.Get_Size()} * kSector;
  if (size > format.largest_drive) return;
  const bool compact = options.compact || options.shrink;
  if (options.blow_up && options.target_size <= format.largest_drive &&
      size < options.target_size) {
    if (compact) drive.Compact();
    drive.Set_Size(static_cast<uint32_t>(options.target_size / kSector));
    return;
  }
  if (compact) drive.Compact();
  if (options.shrink) drive.Set_Size(0);
}

}  // namespace

void Warn_Unsound(File_System& files, Disc_Options& options, const Script_Line& line,
                  const std::string& host_file_name, uint64_t host_file_size, bool adfs,
                  quelbrin::Drive_Error error) {
  const std::string other =
      Sound_Reading(files, host_file_name, host_file_size, adfs, options.interleaved);
  if (Processing(options)) {
    options.compact = options.shrink = options.blow_up = false;
    Line_Warning(line, "drive processing ignored due to drive error '" +
                           quelbrin::Drive_Error_Text(error) + "'");
    if (!other.empty()) Line_Warning(line, "the image " + other);
    return;
  }
  Line_Warning(line, "the image does not read as a sound " +
                         Disc_Reading(adfs, options.interleaved) + " (drive error '" +
                         quelbrin::Drive_Error_Text(error) + "'); " +
                         (other.empty() ? "it is stored as it is" : "it " + other));
}

// Sizes are summed in 64 bits: an opened drive is held to no maximum, and an
// ADFS map can state almost 4 GiB in a file of a few sectors.
uint64_t Process_Drives(const Drives& drives, const Disc_Options& options, bool adfs,
                        const Script_Line& line) {
  uint64_t image_size = 0;
  for (const std::unique_ptr<CFS_Drive>& drive : drives) {
    Process_Drive(*drive, options, Format_Of(adfs));
    image_size += uint64_t{drive->Get_Size()} * kSector;
  }
  Refuse_If_Too_Large(line, image_size);
  return image_size;
}

namespace {

// Appends pieces, joining each to the one before where it continues it. Every
// length and offset is below kLargest_Object_Size, checked before.
class Piece_List {
 public:
  explicit Piece_List(std::vector<Data_Piece>& pieces) : pieces_(pieces) {}

  void Host_File(const std::string& name, uint64_t offset, uint64_t length) {
    Data_Piece* last = Last(kPiece_Host_File);
    if (last != nullptr && last->host_file_name == name &&
        uint64_t{last->host_file_offset} + last->length == offset) {
      last->length += static_cast<uint32_t>(length);
    } else {
      pieces_.push_back(Data_Piece::Host_File(name, static_cast<uint32_t>(offset),
                                              static_cast<uint32_t>(length)));
    }
  }
  void Memory(const uint8_t* memory, uint64_t length) {
    pieces_.push_back(Data_Piece::Memory(memory, static_cast<uint32_t>(length)));
  }
  void Fill(uint8_t byte, uint64_t length) {
    Data_Piece* last = Last(kPiece_Fill);
    if (last != nullptr && last->fill_byte == byte) {
      last->length += static_cast<uint32_t>(length);
    } else {
      pieces_.push_back(Data_Piece::Fill(byte, static_cast<uint32_t>(length)));
    }
  }

 private:
  Data_Piece* Last(Piece_Kind kind) {
    return !pieces_.empty() && pieces_.back().kind == kind ? &pieces_.back() : nullptr;
  }

  std::vector<Data_Piece>& pieces_;
};

// The image ADD starts from, side after side: the host file, or the tracks of
// an interleaved one; bytes the file does not hold are free space.
struct Start_Image {
  const std::string& host_file_name;
  uint64_t host_file_size;
  bool adfs;
  bool interleaved;

  void Add_Pieces(Piece_List& list, uint64_t position, uint64_t length) const {
    const auto add = [&](uint64_t file_position, uint64_t count) {
      if (file_position == quelbrin::kBeyond_File) {
        list.Fill(kFree_Byte, count);
      } else {
        list.Host_File(host_file_name, file_position, count);
      }
    };
    if (interleaved) {
      quelbrin::Visit_Interleaved_Runs(adfs, host_file_size, position, length, add);
      return;
    }
    const uint64_t held =
        position < host_file_size ? std::min(length, host_file_size - position) : 0;
    if (held != 0) add(position, held);
    if (held != length) add(quelbrin::kBeyond_File, length - held);
  }
};

// Each drive rendered behind the one before, as pieces: its structures from
// the drive, its files' bytes from their places in the start image.
void Add_Drive_Pieces(Piece_List& list, const Start_Image& start, const Opened_Drives& opened) {
  for (size_t i = 0; i < opened.drives.size(); ++i) {
    for (const quelbrin::Image_Stretch& stretch : opened.drives[i]->Get_Layout(kFree_Byte)) {
      switch (stretch.kind) {
        case quelbrin::kStretch_Source:
          start.Add_Pieces(list, opened.offsets[i] + stretch.source_position, stretch.length);
          break;
        case quelbrin::kStretch_Block:
          list.Memory(stretch.block, stretch.length);
          break;
        case quelbrin::kStretch_Fill:
          list.Fill(stretch.fill, stretch.length);
          break;
      }
    }
  }
}

// A hash over what places every byte of the object, one 64-bit value at a
// time: FNV-1a's step over whole values, each product folded so that its high
// bits reach the low ones. It is only ever compared within one run.
uint64_t Layout_Digest(const std::vector<Data_Piece>& pieces) {
  uint64_t digest = 0xCBF29CE484222325;
  const auto mix = [&](uint64_t value) {
    digest = (digest ^ value) * 0x100000001B3;
    digest ^= digest >> 32;
  };
  for (const Data_Piece& piece : pieces) {
    mix(static_cast<uint64_t>(piece.kind));
    mix(piece.length);
    mix(piece.kind == kPiece_Host_File ? piece.host_file_offset : 0);
    mix(piece.kind == kPiece_Fill ? piece.fill_byte : 0);
  }
  return digest;
}

}  // namespace

bool Reads_Sound(File_System& files, const std::string& host_file_name, uint64_t host_file_size,
                 bool adfs, bool interleaved) {
  const Disc_Format& format = Format_Of(adfs);
  const uint64_t host_size = Round_Up_To_Sector(host_file_size);
  if (interleaved && host_size > format.double_sided_size) return false;
  if (!interleaved && host_size > kLargest_Object_Size) return false;
  if (host_size == 0) return false;
  const uint64_t start_size = interleaved ? format.double_sided_size : host_size;
  return Open_Host_Drives(files, host_file_name, host_file_size, adfs, interleaved, start_size)
             .error == quelbrin::kDrive_Sound;
}

Disc_Image Prepare_Disc_Image(File_System& files, Disc_Options& options, const Script_Line& line,
                              const std::string& host_file_name, uint64_t host_file_size, bool adfs,
                              bool executing) {
  Disc_Image result;
  result.host_size = Round_Up_To_Sector(host_file_size);
  const uint64_t start_size = Disc_Start_Size(options, line, adfs, result.host_size);
  result.image_size = start_size;
  const Start_Image start{host_file_name, host_file_size, adfs, options.interleaved};
  Piece_List list(result.pieces);

  // Every image is opened and checked while its line is read, processed or
  // not; at execution only an image to process is opened again.
  Opened_Drives opened;
  if ((Processing(options) || !executing) && start_size != 0) {
    if (options.interleaved) Check_Host_File_Size(files, line, host_file_name, host_file_size);
    opened = Open_Host_Drives(files, host_file_name, host_file_size, adfs, options.interleaved,
                              start_size);
    if (opened.error != quelbrin::kDrive_Sound) {
      if (executing) Host_File_Changed(line, host_file_name);
      Warn_Unsound(files, options, line, host_file_name, host_file_size, adfs, opened.error);
    }
    if (!Processing(options)) opened.drives.clear();
  }
  if (opened.drives.empty()) {
    start.Add_Pieces(list, 0, start_size);
  } else {
    result.image_size = Process_Drives(opened.drives, options, adfs, line);
    Add_Drive_Pieces(list, start, opened);
    result.drives = std::move(opened.drives);
  }
  result.layout = Layout_Digest(result.pieces);
  return result;
}
