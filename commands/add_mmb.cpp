/*
 * Turns one script line into a series of ADD commands by walking a disc container chunk by chunk.
 * The file's size is taken once and bounds what follows: the first catalogue must fit, its chunk
 * count drives the loop, and a chunk whose catalogue the file cannot hold ends it. Read_Catalogue
 * fetches raw bytes, Read_MMB_Catalogue decodes them into discs, and Made_Adds takes each disc
 * either as an add or as a skip with its reason.
 */
#include "commands/add_mmb.h"

#include <memory>
#include <string>
#include <vector>

#include "base/host_open.h"
#include "base/messages.h"
#include "commands/command_add.h"
#include "commands/host_files.h"
#include "commands/made_adds.h"
#include "commands/mmb_file.h"
#include "commands/tokenizer.h"

namespace {

constexpr char kMMB_Keyword[] = "MMB";

// The catalogue of the chunk at `offset`, which the file holds whole.
std::vector<uint8_t> Read_Catalogue(File_System& files, const std::string& file, uint64_t offset) {
  std::vector<uint8_t> catalogue(kMMB_Catalogue_Size);
  size_t count = 0;
  // A read that succeeds but delivers too few bytes is refused as well, since the rest of the
  // buffer would still hold its initial zeros and be decoded as catalogue data.
  const Io_Status status = Open_Host_File(files, file, Open_Mode::kRead)
                               ->Read_At(offset, catalogue.data(), catalogue.size(), &count);
  if (!status.Ok() || count != catalogue.size()) {
    Fatal_Error("cannot read file " + Quoted_Name(file));
  }
  return catalogue;
}

}  // namespace

bool Is_Add_MMB(const Script_Line& line) {
  return Next_Word_Is(line, kMMB_Keyword);
}

void Read_Add_MMB(Command_List& list, Script_Line& line) {
  Match_Keyword(line, {kMMB_Keyword});
  const std::string file = Read_File_Name(line);
  File_System& files = list.files;
  const std::optional<uint64_t> size = Host_File_Size(files, file);
  if (!size) Line_Error(line, "file " + Quoted_Name(file) + " does not exist");
  if (*size < kMMB_Catalogue_Size) {
    Line_Error(line, "file " + Quoted_Name(file) + " is no MMB file: it is shorter than the " +
                         std::to_string(kMMB_Catalogue_Size) + " bytes of an MMB catalogue");
  }
  std::vector<uint8_t> catalogue_bytes = Read_Catalogue(files, file, 0);
  const uint32_t chunks = MMB_Chunk_Count(catalogue_bytes);
  Made_Adds adds(list, line, "MMB");
  uint64_t unknown_slots = 0;
  for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
    const uint64_t start = uint64_t{chunk} * kMMB_Chunk_Size;
    // The sizes are unsigned: when start lies past the end, the subtraction wraps to a huge value
    // that the first test misses, and the second catches it. Chunk 0 passes, because the size
    // check above assured it a full catalogue.
    if (*size - start < kMMB_Catalogue_Size || start > *size) {
      Line_Warning(line, "file " + Quoted_Name(file) + " ends before chunk " +
                             std::to_string(chunk + 1) + " of the " + std::to_string(chunks) +
                             " its catalogue announces; the discs of the rest are skipped");
      break;
    }
    // The first chunk's catalogue is read already, for the chunk count.
    if (chunk != 0) catalogue_bytes = Read_Catalogue(files, file, start);
    const MMB_Chunk_Catalogue catalogue = Read_MMB_Catalogue(catalogue_bytes, chunk, *size);
    unknown_slots += catalogue.unknown_slots;
    for (const MMB_Disc& disc : catalogue.discs) {
      const std::string number = std::to_string(disc.number);
      const std::string stem = disc.name.empty() ? "DISC" + number : Object_Name_Stem(disc.name);
      const std::string subject =
          "disc " + number + " '" + Shortened(stem) + "' of " + Quoted_Name(file);
      if (!disc.whole) {
        // A file whose size equals disc.offset holds no byte of the disc, so it counts as ending
        // before it.
        adds.Skip(subject,
                  *size > disc.offset ? "the file ends inside it" : "the file ends before it");
        continue;
      }
      adds.Add(subject, "DFS DISC N", stem, file + " (disc " + number + ")",
               [&](Script_Line& made) {
                 // The maker captures stem and disc by reference, so it is valid only during this
                 // pass of the loop.
                 return std::make_unique<Command_Add>(made, list.current_options, files,
                                                      stem.substr(0, kEntry_Name_Length), file,
                                                      disc.offset, kMMB_Disc_Size);
               });
    }
  }
  // The count is summed over the chunks read, so a file gives one such warning at most.
  if (unknown_slots != 0) {
    Line_Warning(line, std::to_string(unknown_slots) + " catalogue entries of " +
                           Quoted_Name(file) +
                           " hold a status byte that names no state; they are skipped");
  }
  if (adds.Get_Placed() == 0) {
    Line_Warning(line, "file " + Quoted_Name(file) + " holds no disc to add");
  }
}
