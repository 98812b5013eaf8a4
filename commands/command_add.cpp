/*
 * Turns one ADD line into a catalogue entry and later into the bytes of an object on the card. The
 * constructor picks a reader by object type; the reader takes the arguments in line order and
 * leaves the entry in new_entry_, while source_ records how the bytes are to be produced. Update
 * moves the entry into the new catalogue, and Execute turns source_ into a list of pieces for the
 * after-record. Execute is held to the size fixed while reading, so both phases must derive it in
 * the same way.
 */
#include "commands/command_add.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "base/file_window.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "card/describe.h"
#include "commands/backup_script.h"
#include "commands/disc_contents.h"
#include "commands/disc_preparation.h"
#include "commands/file_info.h"
#include "commands/fs_rom.h"
#include "commands/host_files.h"
#include "commands/object_reference.h"
#include "commands/object_size.h"
#include "commands/tokenizer.h"
#include "discs/disc_geometry.h"
#include "discs/interleaved_image.h"
#include "support/hex_text.h"

namespace {

constexpr uint64_t kUE_Image_Size = 4096;
// More than any sidecar's first line needs.
constexpr uint64_t kLongest_Inf_Line = 512;

std::string Quoted_File(const std::string& name) {
  return "file " + Quoted_Name(name);
}

// The host file's ".inf" sidecar (commands/file_info.h), when it has one.
std::optional<File_Info_Header> Read_Sidecar(File_System& files,
                                             const std::string& host_file_name) {
  const std::string sidecar_name = Inf_Sidecar_Name(host_file_name);
  // A missing sidecar is an ordinary case and gives an empty result, not an error.
  if (!Host_File_Size(files, sidecar_name)) return std::nullopt;
  const std::vector<uint8_t> text = Read_Host_File_Start(files, sidecar_name, kLongest_Inf_Line);
  return Parse_Inf_Sidecar(
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// The format of a disc image ADD stores from `source`.
quelbrin::Disc_Kind Disc_Kind_Of(Add_Source source) {
  // Every source but kADFS_Disc gives kDFS, so a caller must already know that the source is a
  // disc.
  return source == Add_Source::kADFS_Disc ? quelbrin::Disc_Kind::kADFS : quelbrin::Disc_Kind::kDFS;
}

}  // namespace

Command_Add::Command_Add(Script_Line& line, const Disc_Options& options, File_System& files)
    : Command(line, options), files_(files) {
  const Object_Kind kind = Read_Object_Type(line);
  switch (kind) {
    case Object_Kind::kFS:
      Read_FS(line);
      break;
    case Object_Kind::kTool:
    case Object_Kind::kTELFS_Disc:
      Read_Plain(line, kind);
      break;
    case Object_Kind::kMedium:
      // Line_Error ends the run, so this case needs no break.
      Line_Error(line, "object type for ADD may not be MEDIUM");
    case Object_Kind::kDFS_Disc:
    case Object_Kind::kADFS_Disc:
      Read_Disc(line, kind);
      break;
    case Object_Kind::kTape:
      Read_Tape(line);
      break;
    case Object_Kind::kUE:
      Read_UE(line);
      break;
    case Object_Kind::kFile:
      Read_File(line);
      break;
  }
  // Every form ends with the file name, which takes the rest of the line.
  entry_ = &*new_entry_;
}

Command_Add::Command_Add(const Script_Line& line, const Disc_Options& options, File_System& files,
                         const std::string& name, const std::string& host_file_name,
                         uint64_t offset, uint64_t size)
    : Command(line, options), files_(files), host_file_name_(host_file_name), host_offset_(offset) {
  const std::optional<Host_File_Stamp> stamp = Host_File_Stamp_Of(files_, host_file_name_);
  if (!stamp) Fatal_Error("cannot find file " + Quoted_Name(host_file_name_));
  // The disc's slice must end within the file: offset 8192 and size 204800 need at least 212992
  // bytes.
  if (stamp->size < offset + size) Host_File_Changed(line, host_file_name_);
  // The stamp is that of the whole host file, while host_file_size_ below is only the slice.
  // Execute therefore notices a change anywhere in the file.
  host_file_stamp_ = *stamp;
  host_file_size_ = size;
  // This changes the command's own copy of the options, so the lines read later are not affected.
  disc_options_.lacing = Lacing::kSide_After_Side;
  source_ = Add_Source::kDFS_Disc;
  const Disc_Image disc = Prepare_Disc_Image(files_, disc_options_, line, host_file_name_,
                                             host_file_size_, quelbrin::Disc_Kind::kDFS,
                                             Add_Phase::kReading, offset, Unsound_Image::kRefused);
  disc_layout_ = disc.layout;
  new_entry_ = New_Entry(Object_Kind::kDFS_Disc, 0, name, static_cast<uint32_t>(disc.image_size));
  entry_ = &*new_entry_;
}

// Derives the new object's contents from the host file again and compares them with the card,
// writing nothing. Sound discs are compared by identity, since the stored bytes may differ for the
// same disc; everything else must match byte for byte.
bool Command_Add::Holds_Same_Object(Flash_Card& card, const Catalogue_Entry& held) const {
  // Whether the card holds exactly `bytes` as the object's data.
  const auto card_holds = [&](const std::vector<uint8_t>& bytes) {
    // Comparing lengths first spares a card read and lets the buffer be sized from the new bytes.
    if (bytes.size() != held.Get_Data_Length()) return false;
    std::vector<uint8_t> stored(bytes.size());
    card.Read(held.Get_Card_Address(), stored.data(), static_cast<uint32_t>(stored.size()));
    return stored == bytes;
  };
  if (source_ == Add_Source::kDFS_Disc || source_ == Add_Source::kADFS_Disc) {
    const quelbrin::Disc_Kind kind = Disc_Kind_Of(source_);
    std::unique_ptr<File> host = Open_Host_File(files_, host_file_name_, Open_Mode::kRead);
    std::unique_ptr<File> image;
    uint64_t length = host_file_size_;
    if (disc_options_.lacing == Lacing::kInterleaved) {
      image = std::make_unique<quelbrin::Interleaved_File>(std::move(host), kind, host_file_size_);
      // The interleaved view is as long as a full disc of the format, whatever the length of the
      // host file.
      length = quelbrin::Format_Of(kind).geometry.disc_bytes;
    } else {
      // The window refers to host, which is declared before image and so is destroyed after it. In
      // the interleaved case image takes host over instead.
      image = std::make_unique<File_Window>(*host, host_offset_, host_file_size_);
    }
    const Disc_Identity disc = Identify_Disc(*image, length, kind);
    if (disc.sound) return Same_Disc(disc, Identify_Disc_Entry(card, held));
    // An unsound image is stored as it is: its bytes, free space behind them.
    std::vector<uint8_t> bytes(entry_->Get_Data_Length(), quelbrin::kFree_Disc_Byte);
    size_t count = 0;
    // At most the smaller of image and object is read, so an object longer than its image keeps
    // the fill bytes at its end. A failed read counts as a different object.
    if (!image->Read_At(0, bytes.data(), std::min<uint64_t>(length, bytes.size()), &count).Ok()) {
      return false;
    }
    return card_holds(bytes);
  }
  std::vector<uint8_t> bytes;
  if (source_ == Add_Source::kBuilt_Tape) {
    // The producing pass is needed here, because a counting pass hands back an empty vector.
    Build_Tape(Get_Line(), bytes, Tape_Pass::kProduce);
  } else {
    Read_Host_File(files_, host_file_name_, bytes);
    // Only FILE sets header_length_, so the other sources erase nothing. The minimum keeps the
    // erase inside a file that has shrunk: 10 bytes with a header length of 20 leave an empty
    // object.
    bytes.erase(bytes.begin(), bytes.begin() + std::min<size_t>(header_length_, bytes.size()));
  }
  return card_holds(bytes);
}

void Command_Add::Read_Host_File_Name(Script_Line& line) {
  host_file_name_ = Read_File_Name(line);
  const std::optional<Host_File_Stamp> stamp = Host_File_Stamp_Of(files_, host_file_name_);
  if (!stamp) {
    const std::string text = Quoted_File(host_file_name_) + " does not exist";
    // The script of a BACKUP names its data files from its own folder.
    if (Is_Backup_Data_Name(host_file_name_)) {
      Line_Error(line, text, "run a backup's script from inside its own folder");
    }
    // "ADD TAPE MY GAMES games.uef": an object name is one word, and the
    // words after it are taken as the file's name.
    const size_t blank = host_file_name_.find(' ');
    // Only the first blank is tried. For "GAMES games.uef" the rest is "games.uef", and the hint
    // appears if that file exists; "GAMES TWO games.uef" looks for "TWO games.uef" instead.
    if (blank != std::string::npos &&
        Host_File_Stamp_Of(files_, host_file_name_.substr(blank + 1))) {
      Line_Error(line, text,
                 "an object name is one word; " + Quoted_Name(host_file_name_.substr(blank + 1)) +
                     " exists");
    }
    Line_Error(line, text);
  }
  // Size and stamp come from the same query, so they describe the same state of the file.
  host_file_size_ = stamp->size;
  host_file_stamp_ = *stamp;
}

void Command_Add::Read_FS(Script_Line& line) {
  const uint8_t given = Read_Byte_Number(line, "FS number");
  Read_Host_File_Name(line);
  // The size is checked before the file is read whole, so a large file given by mistake is not
  // loaded.
  if (host_file_size_ != kFS_Rom_Size) Line_Error(line, "FS file size should be exactly 16K");
  std::vector<uint8_t> rom;
  Read_Host_File(files_, host_file_name_, rom);
  // The file was measured by an earlier call; a different length now means that it changed in
  // between.
  if (rom.size() != host_file_size_) Host_File_Changed(line, host_file_name_);
  // The number on the line and what the ROM is recognised as are settled into one number, which
  // also supplies the entry's name.
  const uint8_t number = static_cast<uint8_t>(Choose_FS_Number(line, given, Recognise_FS(rom)));
  new_entry_ = New_Entry(Object_Kind::kFS, number, FS_Name(number), kFS_Rom_Size);
}

void Command_Add::Read_Plain(Script_Line& line, Object_Kind kind) {
  const std::string name = Read_Object_Name(line, kEntry_Name_Length);
  Read_Host_File_Name(line);
  // The 64-bit size is checked before the entry narrows it to 32 bits.
  Check_Object_Size(line, host_file_size_, Quoted_File(host_file_name_));
  new_entry_ = New_Entry(kind, 0, name, static_cast<uint32_t>(host_file_size_));
}

void Command_Add::Read_Disc(Script_Line& line, Object_Kind kind) {
  disc_options_.lacing = Read_Lacing(line);
  const std::string name = Read_Object_Name(line, kEntry_Name_Length);
  Read_Host_File_Name(line);
  // This must be set before the image is prepared, since Disc_Kind_Of(source_) below chooses the
  // format.
  source_ = kind == Object_Kind::kADFS_Disc ? Add_Source::kADFS_Disc : Add_Source::kDFS_Disc;
  // Refuses images too large for the card itself.
  const Disc_Image disc =
      Prepare_Disc_Image(files_, disc_options_, line, host_file_name_, host_file_size_,
                         Disc_Kind_Of(source_), Add_Phase::kReading);
  // Kept so that Execute can tell a disc whose layout has changed even when its size has not.
  disc_layout_ = disc.layout;
  new_entry_ = New_Entry(kind, 0, name, static_cast<uint32_t>(disc.image_size));
}

void Command_Add::Read_Tape(Script_Line& line) {
  const std::string name = Read_Object_Name(line, kEntry_Name_Length);
  Read_Host_File_Name(line);
  // Only a UEF or gzip file needs reading whole; a raw tape is stored as it is.
  const std::vector<uint8_t> start =
      Read_Host_File_Start(files_, host_file_name_, kTape_Classify_Length);
  // The host file's size stands for raw tapes; a built tape replaces it with the count of bytes it
  // will produce.
  uint64_t size = host_file_size_;
  switch (Classify_Tape(start)) {
    case Tape_Format::kUEF:
    case Tape_Format::kGzip: {
      source_ = Add_Source::kBuilt_Tape;
      std::vector<uint8_t> tape;
      // The counting pass leaves tape empty. Only the counts are kept, and Execute builds the
      // bytes again when it needs them.
      const Tape_Blocks blocks = Build_Tape(line, tape, Tape_Pass::kCount);
      size = blocks.count;
      Check_Object_Size(line, size, "tape");
      // Dropped data only warns: the tape is still added, without those chunks.
      if (blocks.dropped_chunks > 0) {
        const uint64_t chunks = blocks.dropped_chunks;
        Line_Warning(line, std::to_string(blocks.dropped_bytes) + " bytes of tape data in " +
                               std::to_string(chunks) +
                               (chunks == 1 ? " chunk are" : " chunks are") +
                               " not in standard blocks, which the card's tape format cannot "
                               "hold; they are left out and the tape may not load");
      }
      break;
    }
    case Tape_Format::kRaw:
      source_ = Add_Source::kRaw_Tape;
      Check_Object_Size(line, size, Quoted_File(host_file_name_));
      break;
    case Tape_Format::kUnknown:
      Line_Error(line, "tape file contents not recognized");
  }
  new_entry_ = New_Entry(Object_Kind::kTape, 0, name, static_cast<uint32_t>(size));
}

// Reads the host file whole, unpacks it at most once, then classifies the result again, since a
// gzip file may hold either a UEF or a raw tape. A gzip file inside another falls to the default
// case and is refused. Both passes run the same checks, so their counts can be compared.
Tape_Blocks Command_Add::Build_Tape(const Script_Line& line, std::vector<uint8_t>& tape,
                                    Tape_Pass pass) const {
  Read_Host_File(files_, host_file_name_, tape);
  if (tape.size() != host_file_size_) Host_File_Changed(line, host_file_name_);
  if (Classify_Tape(tape) == Tape_Format::kGzip) tape = Unpack_Gzip(line, tape);
  // While producing, the reading phase has found the file sound, so anything
  // else now means that it has changed.
  const auto refuse = [&](const std::string& message) {
    // Neither branch returns, so the code after a refuse call can rely on the condition it tested.
    if (pass == Tape_Pass::kProduce) Host_File_Changed(line, host_file_name_);
    Line_Error(line, message);
  };
  Tape_Blocks blocks;
  switch (Classify_Tape(tape)) {
    case Tape_Format::kUEF:
      // The buffer serves as both input and output, so the UEF data must not be relied on after
      // this call.
      blocks = Extract_Tape_Blocks(tape, pass);
      if (blocks.truncated) refuse(kTape_Truncated_Message);
      if (blocks.taken_chunks == 0) refuse("tape file holds no tape data blocks");
      break;
    case Tape_Format::kRaw:
      blocks.count = tape.size();
      break;
    default:
      refuse("tape file contents not recognized");
  }
  // The produced tape is the first blocks.count bytes of the buffer, and the cut removes what is
  // left of the input. For a raw tape the count is the full size, so nothing is lost.
  tape.resize(pass == Tape_Pass::kProduce ? blocks.count : 0);
  return blocks;
}

void Command_Add::Read_UE(Script_Line& line) {
  const uint8_t number = Read_Byte_Number(line, "UE number");
  Read_Host_File_Name(line);
  if (host_file_size_ != kUE_Image_Size) Line_Error(line, "UE file size should be exactly 4K");
  // The entry's name is made from the number: UE number 7 gives "UE #7".
  new_entry_ = New_Entry(Object_Kind::kUE, number, "UE #" + std::to_string(number),
                         static_cast<uint32_t>(kUE_Image_Size));
}

void Command_Add::Read_File(Script_Line& line) {
  const std::string name = Read_Object_Name(line, kFile_Name_Length);
  const std::optional<uint32_t> load = Read_Address(line, "load address");
  const std::optional<uint32_t> exec = Read_Address(line, "exec address");
  Read_Host_File_Name(line);
  source_ = Add_Source::kFile;
  const std::vector<uint8_t> start =
      Read_Host_File_Start(files_, host_file_name_, kFile_Info_Header_Length);
  // Name and addresses are settled from the line, the start of the host file and the sidecar
  // together, so all three must be read first.
  const File_Source file = Resolve_File_Source(line, name, load, exec, start, host_file_size_,
                                               Read_Sidecar(files_, host_file_name_));
  header_length_ = file.header_length;
  // A file's room is its length in whole card sectors; the length field
  // keeps what is in use. The length is below 16M, so the room cannot wrap.
  const uint32_t room = static_cast<uint32_t>(Object_Room(file.length) - kObject_Header_Size);
  // Room and length are both recorded: a length of 700 gets a room of 1024. The addresses keep
  // their low 16 bits, so 0xFFFF1900 is stored as 0x1900.
  new_entry_ = Catalogue_Entry::File(file.name, room, static_cast<uint16_t>(file.load_address),
                                     static_cast<uint16_t>(file.exec_address), file.length);
}

// Object_Room counts the header too. It is taken off here because Append_Command adds it to the
// total itself. This works before and after Update, as entry_ is valid in both.
uint64_t Command_Add::Space_Needed() const {
  return Object_Room(entry_->Get_Size()) - kObject_Header_Size;
}

// Settles a clash of names before the entry goes in. It can run only once for a command, because
// it empties new_entry_.
void Command_Add::Update(Run_Context& run) {
  if (Catalogue_Entry* holder = Name_Holder(run.new_catalogue, *entry_)) {
    // The objects of the run lie below every object the card held before it,
    // so an address from the old objects' start up is an object on the card.
    const bool on_card = holder->Get_Card_Address() >= run.old_catalogue.Get_Objects_Start();
    const bool same_kind = holder->Get_Kind() == entry_->Get_Kind();
    // Replacing needs all three conditions: the holder was on the card before the run, it is of
    // the same kind, and DO REPLACE was in force when this line was read.
    if (!on_card || !same_kind || disc_options_.name_taken != Name_Taken::kReplace) {
      Refuse_Taken_Name(*holder, *entry_, Get_Line(),
                        on_card ? "put DO REPLACE before the ADD line to replace it" : "");
    }
    // Marked in the catalogue in memory, which the write-back commits with
    // the new object's entry: a cut leaves the one or the other.
    replaced_address_ = holder->Get_Card_Address();
    // The old holder is marked before the new entry is added, so two live entries never share the
    // name.
    run.new_catalogue.Delete_Entry(*holder);
  }
  // entry_ must point into the catalogue before new_entry_ is reset, or it would be left pointing
  // at a destroyed entry.
  entry_ = &run.new_catalogue.Add_Entry(std::move(*new_entry_)).entry;
  new_entry_.reset();
}

void Command_Add::Rehearse(Run_Context& /*run*/) {
  // Update sets the address, so this has meaning only after it; zero means that nothing is
  // replaced.
  if (replaced_address_ == 0) return;
  std::cout << "Would replace " << Describe_Kind(*entry_, Kind_Text::kWord)
            << entry_->Describe(" '%nms'") << " at " << quelbrin::Hex8(replaced_address_)
            << std::endl;
}

void Command_Add::Execute(Run_Context& run) {
  const Script_Line& line = Get_Line();
  std::cout << (replaced_address_ == 0 ? "Adding " : "Replacing ")
            << Describe_Kind(*entry_, Kind_Text::kWord) << entry_->Describe(" '%nms'") << std::endl;

  // Everything below checks the host file against what the reading phase
  // found before any byte of this object goes to the card.
  Check_Host_File_Unchanged(files_, line, host_file_name_, host_file_stamp_);
  // This is the length the object's room was placed for, and the later checks compare against it.
  const uint32_t length = entry_->Get_Data_Length();
  // The pieces may point into bytes and disc, so all three are declared outside the switch and
  // live until Write_Object returns.
  std::vector<Data_Piece> pieces;
  std::vector<uint8_t> bytes;  // owns the memory piece of a UEF tape
  Disc_Image disc;             // owns the memory pieces of a disc image
  switch (source_) {
    case Add_Source::kPlain:
    case Add_Source::kRaw_Tape:
      pieces.push_back(Data_Piece::Host_File(host_file_name_, 0, length));
      break;
    case Add_Source::kFile:
      pieces.push_back(Data_Piece::Host_File(host_file_name_, header_length_, length));
      break;
    case Add_Source::kBuilt_Tape:
      // The count is checked before the piece is made, since a shorter tape would let the piece
      // reach past the end of bytes.
      if (Build_Tape(line, bytes, Tape_Pass::kProduce).count != length) {
        Host_File_Changed(line, host_file_name_);
      }
      pieces.push_back(Data_Piece::Memory(bytes.data(), length));
      break;
    case Add_Source::kDFS_Disc:
    case Add_Source::kADFS_Disc: {
      // Repeats the reading phase's preparation with the same options and offset, so an unchanged
      // file must give the same size and layout.
      disc = Prepare_Disc_Image(files_, disc_options_, line, host_file_name_, host_file_size_,
                                Disc_Kind_Of(source_), Add_Phase::kExecuting, host_offset_);
      if (disc.image_size != length || disc.layout != disc_layout_) {
        Host_File_Changed(line, host_file_name_);
      }
      // The sizes are unsigned, so each branch subtracts the smaller from the larger. A host size
      // of 204800 and an image of 102400 print "102400 less"; equal sizes print nothing.
      if (disc.image_size < disc.host_size) {
        std::cout << "<shrunk from " << disc.host_size << " to " << disc.image_size << " bytes, "
                  << disc.host_size - disc.image_size << " less>" << std::endl;
      } else if (disc.image_size > disc.host_size) {
        std::cout << "<blown up from " << disc.host_size << " to " << disc.image_size << " bytes, "
                  << disc.image_size - disc.host_size << " more>" << std::endl;
      }
      // Only the list is moved out; disc keeps the memory that its pieces refer to.
      pieces = std::move(disc.pieces);
      break;
    }
  }
  // This comes last, after every check that can refuse the host file.
  run.after_record.Write_Object(*entry_, pieces);
}
