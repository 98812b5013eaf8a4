// NEW: creates an empty object on the card, without a host file.
//
//   NEW DFS DISC  <name>  <disc size>   1K to 400K
//   NEW ADFS DISC <name>  <disc size>   2K to 512M
//   NEW FILE      <name>  <file room>   at most 16M
//
// Like ADD, NEW places its entry in the new catalogue while updating and
// writes the object while executing; the two may share a run.
//
// A new disc is freshly formatted by the disc image library: an ADFS disc as
// one drive with a free space map and an empty root directory, its disc
// identifier drawn from the time-seeded generator (two discs made within the
// same second may share one); a DFS disc as one side of at most 200K, or as
// two sides one behind the other when it is larger, each with an empty
// catalogue. The drive's parts are written where they lie and every other
// byte of the disc is 0xE5, the free space of a formatted disc. A new file
// has a room of the size asked for (rounded up to whole sectors) and a length
// of 0: only its object header is written, and the room keeps whatever the
// card held there.
#ifndef COMMANDS_COMMAND_NEW_H_
#define COMMANDS_COMMAND_NEW_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "card/object_pieces.h"
#include "commands/command.h"
#include "discs/drive.h"

class Command_New : public Command {
 public:
  Command_New(Script_Line& line, const Disc_Options& options);

  void Update(Run_Context& run) override;
  void Execute(Run_Context& run) override;
  uint64_t Space_Needed() const override;
  const Catalogue_Entry* Get_New_Entry() const override { return entry_; }

 private:
  // The new object's entry, held here until Update hands it to the new
  // catalogue; entry_ points to it here, then there.
  std::optional<Catalogue_Entry> new_entry_;
  Catalogue_Entry* entry_ = nullptr;
  uint32_t size_ = 0;  // the disc size, or the file room as read
  Object_Kind kind_;
};

// The bytes of a new drive as pieces of the given total length: the drive's
// parts as memory pieces at their start sectors, 0xE5 fill pieces everywhere
// else. The memory the pieces point to is appended to `blocks`, which must
// outlive them. A drive that could not be made (its state is not 0) ends the
// run.
void Add_Drive_Pieces(const quelbrin::CFS_Drive& drive, uint32_t length,
                      std::vector<std::vector<uint8_t>>& blocks, std::vector<Data_Piece>& pieces);

#endif  // COMMANDS_COMMAND_NEW_H_
