/*
 * Creates an empty DFS or ADFS disc, or a FILE that has room but no data. The constructor checks
 * the line and builds the catalogue entry, Update moves that entry into the new catalogue, and
 * Execute lays out the contents as pieces and passes them to run.after_record. entry_ follows the
 * entry through the move, so Space_Needed can be asked before or after Update.
 */
#include "commands/command_new.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>

#include "base/messages.h"
#include "card/describe.h"
#include "card/object_area.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"
#include "discs/adfs_drive.h"
#include "discs/dfs_drive.h"
#include "discs/disc_geometry.h"

namespace {

constexpr uint32_t kDFS_Smallest = 1024;
constexpr uint32_t kDFS_Largest = quelbrin::kDFS_Geometry.disc_bytes;
constexpr uint32_t kADFS_Smallest = 2048;
constexpr uint32_t kADFS_Largest = quelbrin::kADFS_Largest_Drive_Bytes;
constexpr uint32_t kFile_Room_Largest = 0x1000000;

// A zero length adds no piece, as happens where two parts adjoin or the last one ends at the full
// length.
void Add_Fill(uint8_t byte, uint32_t length, std::vector<Data_Piece>& pieces) {
  if (length > 0) pieces.push_back(Data_Piece::Fill(byte, length));
}

}  // namespace

// Turns a drive's parts into pieces that cover exactly length bytes, filling the gaps. With one
// part on bytes 0 to 511 and a length of 1024, the result is a memory piece of 512 bytes and a
// fill of 512. Pieces are appended, so repeated calls lay drives one after another. blocks owns
// the bytes that pieces point at and must outlive their use.
void Add_Drive_Pieces(const quelbrin::CFS_Drive& drive, uint32_t length,
                      std::vector<std::vector<uint8_t>>& blocks, std::vector<Data_Piece>& pieces) {
  if (drive.State() != quelbrin::kDrive_Sound) {
    Fatal_Error("cannot create new disc: " + quelbrin::Drive_Error_Text(drive.State()));
  }
  uint64_t position = 0;
  // Parts are numbered from 1, and the first number without a part ends the loop.
  for (uint32_t n = 1;; ++n) {
    uint32_t start = 0;
    std::optional<std::vector<uint8_t>> part = drive.Get_Part(n, nullptr, nullptr, &start);
    if (!part) break;
    const uint64_t at = uint64_t{start} * quelbrin::kSector_Bytes;
    // Parts must come in rising order, without overlap and within length; otherwise the unsigned
    // subtractions for the fills would wrap.
    if (at < position || at + part->size() > length) {
      Fatal_Error("cannot create new disc: its parts do not fit together");
    }
    Add_Fill(quelbrin::kFree_Disc_Byte, static_cast<uint32_t>(at - position), pieces);
    // Moved, not copied. When blocks grows, its inner vectors are moved and keep their buffers, so
    // pointers taken earlier stay valid.
    blocks.push_back(std::move(*part));
    pieces.push_back(
        Data_Piece::Memory(blocks.back().data(), static_cast<uint32_t>(blocks.back().size())));
    position = at + blocks.back().size();
  }
  Add_Fill(quelbrin::kFree_Disc_Byte, static_cast<uint32_t>(length - position), pieces);
}

Command_New::Command_New(Script_Line& line, const Disc_Options& options)
    : Command(line, options), kind_(Read_Object_Type(line)) {
  if (kind_ != Object_Kind::kDFS_Disc && kind_ != Object_Kind::kADFS_Disc &&
      kind_ != Object_Kind::kFile) {
    Line_Error(line, "object type for NEW may only be DFS DISC, ADFS DISC or FILE");
  }
  const std::string name =
      Read_Object_Name(line, kind_ == Object_Kind::kFile ? kFile_Name_Length : kEntry_Name_Length);
  uint32_t entry_size = 0;
  if (kind_ == Object_Kind::kFile) {
    size_ = Read_File_Room(line);
    if (size_ > kFile_Room_Largest) Line_Error(line, "file room should not exceed 16M");
    // A file's entry gets the whole rounded room less the object header, which can be more than
    // the line asked for; a disc's entry keeps the exact size.
    entry_size = static_cast<uint32_t>(Object_Room(size_) - kObject_Header_Size);
  } else {
    size_ = Read_Size(line, "disc size");
    if (kind_ == Object_Kind::kDFS_Disc && (size_ < kDFS_Smallest || size_ > kDFS_Largest)) {
      Line_Error(line, "new DFS disc size is limited to 1K - 400K");
    }
    if (kind_ == Object_Kind::kADFS_Disc && (size_ < kADFS_Smallest || size_ > kADFS_Largest)) {
      Line_Error(line, "new ADFS disc size is limited to 2K - 512M");
    }
    entry_size = size_;
  }
  Expect_End(line);
  new_entry_ = New_Entry(kind_, 0, name, entry_size);
  // Points into this command's own new_entry_ until Update aims it at the catalogue's entry.
  entry_ = &*new_entry_;
}

uint64_t Command_New::Space_Needed() const {
  return Object_Room(entry_->Get_Size()) - kObject_Header_Size;
}

void Command_New::Update(Run_Context& run) {
  // Must come before Add_Entry, after which the catalogue would hold this very name.
  Check_Name_Free(run.new_catalogue, *entry_, Get_Line());
  entry_ = &run.new_catalogue.Add_Entry(std::move(*new_entry_)).entry;
  new_entry_.reset();
}

void Command_New::Execute(Run_Context& run) {
  std::cout << "Creating " << Describe_Kind(*entry_, Kind_Text::kWord)
            << entry_->Describe(" '%nms'") << std::endl;
  // Declared here so that the bytes live until Write_Object has been called with the pieces.
  std::vector<std::vector<uint8_t>> blocks;
  std::vector<Data_Piece> pieces;
  if (kind_ == Object_Kind::kADFS_Disc) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const uint32_t identifier = static_cast<uint32_t>(std::rand());
    const quelbrin::CADFS_Drive drive(size_ / quelbrin::kSector_Bytes, identifier, 0);
    Add_Drive_Pieces(drive, size_, blocks, pieces);
  } else if (kind_ == Object_Kind::kDFS_Disc) {
    for (uint32_t done = 0; done < size_;) {
      // Each side is a drive of its own, and the last takes what is left: with sides of 200K, a
      // 300K disc becomes one of 200K and one of 100K.
      const uint32_t side = std::min(size_ - done, quelbrin::kDFS_Geometry.side_bytes);
      const quelbrin::CDFS_Drive drive(side / quelbrin::kSector_Bytes, "", 0);
      Add_Drive_Pieces(drive, side, blocks, pieces);
      done += side;
    }
  }
  // A file has length 0: no piece, only its object header is written.
  run.after_record.Write_Object(*entry_, pieces);
}
