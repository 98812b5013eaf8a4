// EXTRACT: copies one object from the card into a host file.
//
//   EXTRACT <object type> [N | I, discs only] <FS or UE number | object name> <file name>
//
// The object is looked up in the old catalogue (the card as it was read; the
// card is never changed). The host file receives the object's data exactly
// as stored: its size, or a file's length (not its room). That copy is
// streamed in chunks, so no object is held whole.
//
// The host file is created or replaced whole or not at all
// (base/replacing_file.h): the data goes to a temporary file beside it, which
// is renamed over it once every byte is written and synced. A card read or a
// host write that fails (a full disk, a file size limit) leaves an existing
// file byte for byte as it was, and no temporary file.
//
// DFS and ADFS discs need the lacing indicator. "N" writes the disc as the
// card holds it, side after side; "I" interleaves its tracks, the layout of
// many double-sided image files. Interleaving knows 160 tracks, one full
// double-sided disc (400K for DFS, 640K for ADFS): a stored disc larger than
// that has no interleaved form, and its bytes beyond would be lost, so such
// a command fails while updating, before any host file is written. A shorter
// disc is interleaved as far as it reaches and padded with 0xE5, keeping its
// stored length. Such a file holds the first tracks of both sides, so it
// drops the second half of a single-sided disc: a disc whose dropped tracks
// hold anything but 0xE5 is refused too, while updating, pointing to "N".
// The interleaved disc is made while updating and held until it is written.
//
// With --inf (Run_Context::inf_sidecars), a FILE's copy gets a sidecar
// beside it, "<file name>.inf", holding the file's name, addresses and length
// in the form ADD FILE reads (commands/file_info.h); it goes into the same
// batch as the copy, so both are made durable and put in place together.
// A file name that is a device or a fifo (/dev/stdout) gets no sidecar, with
// a warning while updating.
//
// A file name that denotes the card itself is refused while updating too, and
// so is a sidecar name that does.
//
// A tape extracted to a name that ends in ".uef" (in any case), or to any
// name with --uef (Run_Context::uef_tapes), becomes a UEF file
// (commands/uef_tape.h) that ADD TAPE reads back to the same tape, made
// while updating and said by a line "<as a UEF file of N bytes, B tape
// blocks>" under the progress line. A tape that does not begin with a block
// cannot go into one and is refused while updating; every other name gets
// the stored bytes as they are.
#ifndef COMMANDS_COMMAND_EXTRACT_H_
#define COMMANDS_COMMAND_EXTRACT_H_

#include <optional>
#include <string>
#include <vector>

#include "commands/command.h"
#include "discs/disc_format.h"

class Command_Extract : public Command {
 public:
  Command_Extract(Script_Line& line, const Disc_Options& options);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  uint64_t Bytes_To_Move(const Run_Context& run) const override;

 private:
  enum class Tape_Output { kStored_Bytes, kUEF_File };

  // Reads the disc and interleaves it into interleaved_, or fails the line
  // when the interleaved file would lose some of it.
  void Interleave(Run_Context& run);
  // Makes the UEF file of the tape into uef_file_, or fails the line.
  void Make_UEF(Run_Context& run);
  // Puts the FILE's sidecar into the run's batch of host files.
  void Write_Sidecar(Run_Context& run);

  std::optional<Catalogue_Entry> search_template_;  // the object as the line names it
  const Catalogue_Entry* target_ = nullptr;         // owned by the old catalogue
  std::vector<uint8_t> interleaved_;
  std::vector<uint8_t> uef_file_;
  uint64_t uef_blocks_ = 0;
  Tape_Output tape_output_ = Tape_Output::kStored_Bytes;
  std::string file_name_;
  std::string sidecar_name_;                      // empty: no sidecar
  std::optional<quelbrin::Disc_Kind> disc_kind_;  // of a DFS or ADFS disc
};

#endif  // COMMANDS_COMMAND_EXTRACT_H_
