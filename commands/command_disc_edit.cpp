/*
 * Edits the contents of a disc image stored on the card: its files, directories, title or boot
 * option. The constructor parses the line and, for a put, loads the host file, so syntax errors
 * appear before the disc is looked at. Update turns the parsed fields into a change computed from
 * the batch's view of the disc and adds it to that batch. Execute and Rehearse then only print,
 * and both rely on the target and change that Update stored.
 */
#include "commands/command_disc_edit.h"

#include <iostream>

#include "base/messages.h"
#include "commands/disc_edit_batch.h"
#include "commands/file_info.h"
#include "commands/host_files.h"
#include "commands/inf_sidecar.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"
#include "discs/disc_edit.h"
#include "support/hex_text.h"
#include "support/number_text.h"

namespace {

using quelbrin::Name_Use;

// More than any sidecar's first line needs.
constexpr uint64_t kLongest_Inf_Line = 512;
constexpr uint32_t kAddress_Digits = 8;

// A hexadecimal address of up to 8 digits, or "-" for none.
std::optional<uint32_t> Read_Disc_Address(Script_Line& line, const std::string& description) {
  const std::string word = Read_Argument(line, description, Argument_Extent::kWord);
  // Empty is distinct from address 0: for an empty one Read_Put looks in a header or sidecar,
  // while a typed 0 is kept.
  if (word == "-") return std::nullopt;
  // Digits only: no sign and no 0x, which Parse_Hexadecimal would take.
  const bool digits = !word.empty() && word.size() <= kAddress_Digits &&
                      word.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
  const std::optional<uint64_t> value =
      digits ? quelbrin::Parse_Hexadecimal(word) : std::optional<uint64_t>();
  if (!value) {
    Line_Error(line, "expected " + description + " (up to 8 hexadecimal digits, or -), got " +
                         Quoted_Name(word));
  }
  // At most 8 digits got this far, so the cast loses nothing: the largest input, FFFFFFFF, just
  // fills 32 bits.
  return static_cast<uint32_t>(*value);
}

std::optional<Inf_Record> Read_Sidecar(File_System& files, const std::string& host_file_name) {
  const std::string sidecar_name = Inf_Sidecar_Name(host_file_name);
  // A host file without a sidecar is an ordinary case, so it gives an empty result and leaves the
  // error to the caller.
  if (!Host_File_Size(files, sidecar_name)) return std::nullopt;
  const std::vector<uint8_t> text = Read_Host_File_Start(files, sidecar_name, kLongest_Inf_Line);
  return Parse_Inf_Record(
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// Strips one pair of quotes, only when both ends have one: "A B" in quotes becomes A B, and a lone
// quote character stays because of the length test.
std::string Unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

Command_Disc_Edit::Command_Disc_Edit(Script_Line& line, const Disc_Options& options,
                                     File_System& files, Disc_Edit_Kind kind)
    : Command(line, options), kind_(kind), disc_(Read_Disc_Reference(line)) {
  // Put and title return instead of breaking because their last argument takes the rest of the
  // line; the other forms go on to Expect_End.
  switch (kind_) {
    case Disc_Edit_Kind::kPut:
      Read_Put(line, files);
      return;
    case Disc_Edit_Kind::kErase:
      name_ = Read_Disc_File_Name(line, disc_.kind, Name_Use::kPattern, "file name or pattern");
      break;
    case Disc_Edit_Kind::kRename:
      name_ = Read_Disc_File_Name(line, disc_.kind, Name_Use::kOne_Name, "file name");
      new_name_ = Read_Disc_File_Name(line, disc_.kind, Name_Use::kOne_Name, "new file name");
      break;
    case Disc_Edit_Kind::kAccess:
      name_ = Read_Disc_File_Name(line, disc_.kind, Name_Use::kPattern, "file name or pattern");
      // Kept as typed; Set_Access interprets it when Update computes the change.
      text_ = Next_Word(line);
      break;
    case Disc_Edit_Kind::kTitle:
      Read_Drive(line);
      text_ = Unquoted(Rest_Of_Line(line));
      return;
    case Disc_Edit_Kind::kBoot_Option: {
      Read_Drive(line);
      const std::string word = Read_Argument(line, "boot option", Argument_Extent::kWord);
      // The length is tested first, so word[0] exists and "10" is refused rather than read as 1.
      if (word.size() != 1 || word[0] < '0' || word[0] > '3') {
        Line_Error(line, "expected boot option 0, 1, 2 or 3, got " + Quoted_Name(word));
      }
      number_ = uint32_t(word[0] - '0');
      break;
    }
    case Disc_Edit_Kind::kCreate_Directory:
      name_ = Read_Disc_File_Name(line, disc_.kind, Name_Use::kOne_Name, "directory name");
      break;
  }
  Expect_End(line);
}

// The drive is optional, and without a leading colon nothing but blanks is consumed. In a title
// line ":2 GAMES" selects drive 2 and leaves GAMES, so a title that itself starts with a colon has
// to be quoted.
void Command_Disc_Edit::Read_Drive(Script_Line& line) {
  Skip_Blanks(line);
  if (line.rest.empty() || line.rest[0] != ':') return;
  const std::string word = Next_Word(line);
  if (word != ":0" && word != ":2") {
    Line_Error(line, "expected drive :0 or :2, got " + Quoted_Name(word));
  }
  drive_ = uint32_t(word[1] - '0');
}

void Command_Disc_Edit::Read_Put(Script_Line& line, File_System& files) {
  const std::string name = Read_Argument(line, "file name", Argument_Extent::kWord);
  const std::optional<uint32_t> load = Read_Disc_Address(line, "load address");
  const std::optional<uint32_t> exec = Read_Disc_Address(line, "exec address");
  const std::string host_name = Read_File_Name(line);
  Read_Host_File(files, host_name, data_);
  std::string chosen = name;
  load_ = load.value_or(0);
  exec_ = exec.value_or(0);
  // Values on the line win; a header or sidecar fills only the gaps. With the name and both
  // addresses given, neither is looked for, and a header at the start of the file is stored as
  // part of its data.
  if (name == "-" || !load || !exec) {
    const std::optional<File_Info_Header> header = Read_File_Info_Header(data_, data_.size());
    if (header) {
      if (name == "-") chosen = header->name;
      if (!load) load_ = header->load_address;
      if (!exec) exec_ = header->exec_address;
      // The header has served its purpose and is not file content, so the size and bytes put on
      // the disc start after it.
      data_.erase(data_.begin(), data_.begin() + kFile_Info_Header_Length);
    } else if (const std::optional<Inf_Record> sidecar = Read_Sidecar(files, host_name)) {
      if (name == "-") chosen = sidecar->name;
      if (!load) load_ = sidecar->load_address;
      if (!exec) exec_ = sidecar->exec_address;
      if (sidecar->access) {
        access_ = *sidecar->access;
        // A DFS file's sidecar gives no read or write rights (a DFS file has
        // none to keep): on ADFS it gets the rights a new file has.
        const uint32_t rights =
            quelbrin::kAccess_Read | quelbrin::kAccess_Write | quelbrin::kAccess_Execute;
        // Execute alone counts as a right and is left as it is; with none of the three set, read
        // and write are added and the other bits survive.
        if (disc_.kind == quelbrin::Disc_Kind::kADFS && (*access_ & rights) == 0) {
          *access_ |= quelbrin::kAccess_Read | quelbrin::kAccess_Write;
        }
      }
    } else {
      Line_Error(line,
                 "file " + Quoted_Name(host_name) +
                     " has neither an information header nor a .inf sidecar to take " +
                     (name == "-" ? "the name" : "the addresses") + " from",
                 "give the name and both addresses on the line");
    }
  }
  // A name taken from a header or sidecar passes the same check as a typed one, so it can still be
  // refused here.
  quelbrin::Parsed_Disc_Name parsed =
      quelbrin::Parse_Disc_Name(disc_.kind, chosen, Name_Use::kOne_Name);
  if (parsed.refusal.Refused()) Line_Error(line, parsed.refusal.text);
  name_ = parsed.name;
}

// Computes the change without touching the batch or this command, which lets Update call it again
// after compacting.
quelbrin::Disc_Change Command_Disc_Edit::Make_Change(const quelbrin::Disc_View& view) const {
  switch (kind_) {
    case Disc_Edit_Kind::kPut:
      return quelbrin::Put_File(view, {name_, load_, exec_, &data_, access_});
    case Disc_Edit_Kind::kErase:
      return quelbrin::Erase_Files(view, name_);
    case Disc_Edit_Kind::kRename:
      return quelbrin::Rename_File(view, name_, new_name_);
    case Disc_Edit_Kind::kAccess:
      return quelbrin::Set_Access(view, name_, text_);
    case Disc_Edit_Kind::kTitle:
      return quelbrin::Set_Title(view, drive_, text_);
    case Disc_Edit_Kind::kBoot_Option:
      return quelbrin::Set_Boot_Option(view, drive_, number_);
    case Disc_Edit_Kind::kCreate_Directory:
      return quelbrin::Create_Directory(view, name_);
  }
  return {};
}

void Command_Disc_Edit::Update(Run_Context& run) {
  target_ = &Find_Entry(run.new_catalogue, disc_.search_template, Get_Line());
  Disc_Edit_Batch& batch = *run.disc_edits;
  change_ = Make_Change(batch.View(run.card, *target_, disc_.kind));
  // The drive comes from name_, since drive_ is set only by the title and boot option forms.
  if (change_.refusal.kind == quelbrin::kRefused_No_Room && disc_options_.compact) {
    // DO COMPACT: the side's files move together first (through the card's
    // journal, as they overwrite used sectors), then the file is placed.
    const quelbrin::Disc_Change compaction =
        quelbrin::Compact_Disc(batch.View(run.card, *target_, disc_.kind), name_.drive);
    // If compaction is refused, change_ still holds the first refusal and the no-room error below
    // reports it. Otherwise the compaction must enter the batch before the new view is taken, or
    // the retry would see the old layout.
    if (!compaction.Refused()) {
      batch.Add(*target_, compaction);
      compacted_ = true;
      change_ = Make_Change(batch.View(run.card, *target_, disc_.kind));
    }
  }
  if (change_.Refused()) {
    if (change_.refusal.kind == quelbrin::kRefused_No_Room) {
      Line_Error(Get_Line(), Disc_Phrase(*target_) + ": " + change_.refusal.text,
                 disc_options_.compact
                     ? "EXTRACT the disc, then ADD it back bigger with DO BLOWUP <size>"
                     : "DO COMPACT before the PUT compacts the disc first; or EXTRACT the disc, "
                       "then ADD it back bigger with DO BLOWUP <size>");
    }
    Refuse_On_Disc(Get_Line(), *target_, change_.refusal);
  }
  batch.Add(*target_, change_);
}

// Each phrase ends in a preposition because Execute appends the disc's description to it.
std::string Command_Disc_Edit::Action() const {
  const std::string name = quelbrin::Name_Text(disc_.kind, name_);
  // Drive 0 goes unmentioned; drive 2 gives " of drive 2".
  const std::string drive = disc_.kind == quelbrin::Disc_Kind::kDFS && drive_ != 0
                                ? " of drive " + std::to_string(drive_)
                                : "";
  switch (kind_) {
    case Disc_Edit_Kind::kPut:
      return "Putting " + name + " (" + std::to_string(data_.size()) + " bytes, load " +
             quelbrin::Hex8(load_) + ", exec " + quelbrin::Hex8(exec_) + ") into";
    case Disc_Edit_Kind::kErase:
      return "Erasing " + name + " from";
    case Disc_Edit_Kind::kRename:
      return "Renaming " + name + " to " + quelbrin::Name_Text(disc_.kind, new_name_) + " on";
    case Disc_Edit_Kind::kAccess:
      return "Setting the access of " + name + " to \"" + text_ + "\" on";
    case Disc_Edit_Kind::kTitle:
      return "Setting the title" + drive + " to \"" + text_ + "\" on";
    case Disc_Edit_Kind::kBoot_Option:
      return "Setting the boot option" + drive + " to " + std::to_string(number_) + " on";
    case Disc_Edit_Kind::kCreate_Directory:
      return "Creating the directory " + name + " on";
  }
  return "";
}

void Command_Disc_Edit::Execute(Run_Context& /*run*/) {
  if (compacted_) {
    std::cout << "Compacting drive " << name_.drive << " of " << Disc_Phrase(*target_) << std::endl;
  }
  std::cout << Action() << " " << Disc_Phrase(*target_) << std::endl;
}

void Command_Disc_Edit::Rehearse(Run_Context& run) {
  Execute(run);
  // The runs it would write, at byte positions of the disc.
  for (const quelbrin::Disc_Extent* extent : change_.In_Order()) {
    // An extent is file data if its address lies inside the file_data array; with three elements,
    // indexes 0 to 2 match. This works because In_Order yields pointers to the change's own
    // extents, not copies. A compaction's runs are not listed, as they went into the batch
    // separately.
    const bool data = extent >= change_.file_data.data() &&
                      extent < change_.file_data.data() + change_.file_data.size();
    std::cout << "<" << (data ? "file data" : "structure") << ": " << extent->bytes.size()
              << " bytes at disc byte " << quelbrin::Hex8(uint32_t(extent->position)) << ">"
              << std::endl;
  }
}
