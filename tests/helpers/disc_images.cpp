/*
 * Builds disc images in memory whose file bytes can be predicted, and turns a drive's layout back
 * into bytes to compare with them. The random makers first lay objects along the disc with a
 * cursor, so that none overlap, then pass the list to the image makers, which write the structures
 * and the file patterns. Their choices all come from the caller's Random, so one seed and the same
 * order of calls give the same discs; an added or moved draw changes the discs that follow.
 */
#include "tests/helpers/disc_images.h"

#include <algorithm>
#include <map>
#include <string>

#include "discs/adfs_directory.h"
#include "discs/adfs_header.h"
#include "discs/disc_geometry.h"
#include "support/data_block.h"

namespace quelbrin::testing {

// Within a sector i * 7 runs through all 256 byte values, as 7 is odd, and i >> 8 shifts that run
// so that neighbouring sectors of a file differ. With seed 0, byte 0 is 0, byte 1 is 7 and byte
// 256 is 1.
uint8_t Pattern_Byte(uint32_t seed, uint32_t i) {
  return static_cast<uint8_t>((seed * 131 + i * 7 + (i >> 8)) ^ (seed >> 3));
}

std::vector<uint8_t> Pattern(uint32_t seed, uint32_t length) {
  std::vector<uint8_t> bytes(length);
  for (uint32_t i = 0; i < length; ++i) bytes[i] = Pattern_Byte(seed, i);
  return bytes;
}

namespace {

// Writes as much of the pattern as the image has room for; a start at or behind its end writes
// nothing. The position has 64 bits, so a large start sector cannot wrap round into the image.
void Put_Pattern(std::vector<uint8_t>& image, uint32_t start, uint32_t length, uint32_t seed) {
  const uint64_t position = uint64_t{start} * kSector_Bytes;
  for (uint32_t i = 0; i < length && position + i < image.size(); ++i) {
    image[position + i] = Pattern_Byte(seed, i);
  }
}

// Maps start sectors to sector counts through the whole tree, rounding up: 257 bytes count as 2
// sectors. Empty files are left out because they take no space, so their start may lie in a free
// block.
void Collect(const std::vector<ADFS_Object>& entries, std::map<uint64_t, uint64_t>& used) {
  for (const ADFS_Object& object : entries) {
    uint64_t sectors =
        object.directory ? 5 : (uint64_t{object.length} + kSector_Bytes - 1) / kSector_Bytes;
    if (sectors != 0) used[object.start] = sectors;
    if (object.directory) Collect(object.entries, used);
  }
}

// Writes one directory and, through its entries, everything below it. Each call has a block of its
// own, so the recursion leaves the caller's base position alone. The image must hold all of the
// directory, as no bounds are tested here.
void Write_Directory(std::vector<uint8_t>& image, uint32_t sector, uint32_t parent,
                     const std::vector<ADFS_Object>& entries) {
  uint8_t* data = image.data() + uint64_t{sector} * kSector_Bytes;
  CData_Block block(data, 0, 0);
  block.Bytes(kADFS_Directory_Bytes, 0).Fill(0);
  block.String(1).Set("Hugo");
  block.String(1275).Set("Hugo");
  block.String(1228).Set("D" + std::to_string(sector) + "\r");
  block.NVal24(kADFS_Parent_Sector).Set(parent);
  for (size_t i = 0; i < entries.size(); ++i) {
    const ADFS_Object& object = entries[i];
    // The offsets below count from this entry. Entry 46, the last that fits, starts at 5 + 26 * 46
    // = 1201 and ends before the directory's own name at 1228.
    block.Base_Position() = static_cast<int32_t>(5 + 26 * i);
    block.String(0).Set("O" + std::to_string(object.start) + "\r");
    // The top bit of byte 3 marks a directory; it is set after the name, which would overwrite it.
    // For start 123 the byte is the digit '3' and becomes 0xB3.
    if (object.directory) block.NVal8(3).Set('0' + (object.start % 10) + 0x80);
    block.NVal32(18).Set(object.directory ? kADFS_Directory_Bytes : object.length);
    block.NVal24(22).Set(object.start);
    if (object.directory) {
      Write_Directory(image, object.start, sector, object.entries);
    } else {
      Put_Pattern(image, object.start, object.length, object.seed);
    }
  }
}

}  // namespace

// The catalogue fills two sectors, so the image needs at least those. The count byte holds eight
// times the number of files, which limits a side to 31, and the size has ten bits, so at most 1023
// sectors can be stated.
std::vector<uint8_t> Make_DFS_Image(uint32_t sectors, const std::vector<DFS_File>& files,
                                    uint32_t image_sectors) {
  std::vector<uint8_t> image(uint64_t{image_sectors != 0 ? image_sectors : sectors} * kSector_Bytes,
                             kFree_Disc_Byte);
  std::fill(image.begin(), image.begin() + 512, 0);
  CData_Block block(image.data(), 0, 0);
  block.String(0).Set("TESTDISC");
  block.NVal8(261).Set(static_cast<uint32_t>(files.size() * 8));
  block.NVal8(262).Set((sectors >> 8) & 3);
  block.NVal8(263).Set(sectors & 0xFF);
  for (size_t i = 0; i < files.size(); ++i) {
    const DFS_File& file = files[i];
    block.String(static_cast<int32_t>(8 + 8 * i)).Set("F" + std::to_string(i) + "     $");
    block.Base_Position() = static_cast<int32_t>(256 + 8 + 8 * i);
    block.NVal16(4).Set(file.length & 0xFFFF);
    // One byte shares the high bits of both numbers: length 70000 (0x11170) and start 300 (0x12C)
    // give 0x11 here, and 0x2C in the next byte.
    block.NVal8(6).Set((((file.length >> 16) & 3) << 4) | ((file.start >> 8) & 3));
    block.NVal8(7).Set(file.start & 0xFF);
    // The next name is addressed from the start of the image again.
    block.Base_Position() = 0;
    Put_Pattern(image, file.start, file.length, file.seed);
  }
  return image;
}

std::vector<uint8_t> Make_ADFS_Image(uint32_t sectors, const std::vector<ADFS_Object>& root_entries,
                                     const std::vector<ADFS_Free_Block>* free_blocks,
                                     uint32_t image_sectors) {
  std::vector<uint8_t> image(uint64_t{image_sectors != 0 ? image_sectors : sectors} * kSector_Bytes,
                             kFree_Disc_Byte);
  std::fill(image.begin(), image.begin() + 7 * kSector_Bytes, 0);
  // The root lies at sector 2 and names itself as its parent.
  Write_Directory(image, 2, 2, root_entries);

  std::vector<ADFS_Free_Block> gaps;
  if (free_blocks == nullptr) {
    std::map<uint64_t, uint64_t> used{{0, 2}, {2, 5}};
    Collect(root_entries, used);
    // The map is ordered by start, and `end` is the first sector behind everything seen so far. On
    // 20 sectors with a 300-byte file at 10, the gaps are 3 sectors at 7 and 8 sectors at 12.
    uint64_t end = 0;
    for (const auto& [start, count] : used) {
      if (start > end)
        gaps.push_back({static_cast<uint32_t>(end), static_cast<uint32_t>(start - end)});
      end = std::max(end, start + count);
    }
    if (end < sectors)
      gaps.push_back({static_cast<uint32_t>(end), static_cast<uint32_t>(sectors - end)});
    free_blocks = &gaps;
  }
  CADFS_Header header(image.data());
  CData_Block block(header.Data(), 0, 0);
  for (size_t i = 0; i < free_blocks->size(); ++i) {
    CADFS_Header::iterator(header, static_cast<int32_t>(i))
        .Set((*free_blocks)[i].start, (*free_blocks)[i].length);
  }
  block.NVal8(510).Set(static_cast<uint32_t>(free_blocks->size() * 3));
  block.NVal24(252).Set(sectors);
  // The checksums must be taken after the last change to the map, and before it is copied into the
  // image.
  header.Update_Checksums();
  std::copy(header.Data(), header.Data() + 512, image.begin());
  return image;
}

std::vector<uint8_t> Layout_Bytes(const std::vector<Data_Piece>& pieces, const uint8_t* source,
                                  uint64_t source_length) {
  std::vector<uint8_t> bytes;
  for (const Data_Piece& piece : pieces) {
    switch (piece.kind) {
      case kPiece_Source:
        // The offset is tested first so that the subtraction cannot wrap, and no sum is formed
        // that could overflow. With 1000 source bytes, 200 from offset 900 fail because only 100
        // are left.
        if (piece.source_offset > source_length ||
            piece.length > source_length - piece.source_offset) {
          return bytes;
        }
        bytes.insert(bytes.end(), source + piece.source_offset,
                     source + piece.source_offset + piece.length);
        break;
      case kPiece_Memory:
        bytes.insert(bytes.end(), piece.memory, piece.memory + piece.length);
        break;
      case kPiece_Fill:
        bytes.insert(bytes.end(), piece.length, piece.fill_byte);
        break;
    }
  }
  return bytes;
}

namespace {

// Children are indexes into the node list, which stay valid when the list grows and moves its
// nodes.
struct Tree_Node {
  ADFS_Object object;
  std::vector<size_t> children;
};

// Copies a node with its whole subtree. The recursion ends because a child is added after its
// parent and so has a higher index.
ADFS_Object Assemble(const std::vector<Tree_Node>& nodes, size_t index) {
  ADFS_Object object = nodes[index].object;
  for (size_t child : nodes[index].children) object.entries.push_back(Assemble(nodes, child));
  return object;
}

}  // namespace

Random_DFS_Side Make_Random_DFS_Side(Random& random, uint32_t least_sectors,
                                     uint32_t most_sectors) {
  Random_DFS_Side side;
  side.sectors = random.Between(least_sectors, most_sectors);
  uint32_t cursor = 2;
  const uint32_t count = random.Between(0, 31);
  for (uint32_t i = 0; i < count; ++i) {
    cursor += random.Chance(50) ? random.Between(0, 4) : 0;
    const uint32_t length = random.Chance(25) ? 0 : random.Between(1, 3000);
    // A zero-length file needs a sector that no file starts at or covers.
    const uint32_t end = cursor + (length == 0 ? 1 : Sectors_For(length));
    // An empty file may start just behind the last sector: on 100 sectors with the cursor at 100,
    // its end of 101 is allowed, while a file of one byte stops the loop.
    if (end > side.sectors + (length == 0 ? 1 : 0)) break;
    side.files.push_back({cursor, length, 0});
    cursor = end;
  }
  // Catalogue order differs from disc order; seeds follow catalogue order.
  for (size_t i = side.files.size(); i > 1; --i) {
    std::swap(side.files[i - 1], side.files[random.Between(0, static_cast<uint32_t>(i - 1))]);
  }
  for (size_t i = 0; i < side.files.size(); ++i) side.files[i].seed = static_cast<uint32_t>(i);
  side.image = Make_DFS_Image(side.sectors, side.files);
  return side;
}

Random_ADFS_Disc Make_Random_ADFS_Disc(Random& random, uint32_t least_sectors,
                                       uint32_t most_sectors, bool children_first) {
  Random_ADFS_Disc disc;
  disc.sectors = random.Between(least_sectors, most_sectors);
  // Lay the objects out first, then hand the places to the tree either in
  // disc order or backwards, so that children lie after or before their parents.
  struct Slot {
    uint32_t start, length;
    bool directory;
  };
  std::vector<Slot> slots;
  uint32_t cursor = 7;
  const uint32_t count = random.Between(0, 60);
  for (uint32_t i = 0; i < count; ++i) {
    cursor += random.Chance(50) ? random.Between(0, 6) : 0;
    const bool directory = random.Chance(25);
    const uint32_t length = directory ? 1280 : random.Chance(25) ? 0 : random.Between(1, 4000);
    // A zero-length file needs a sector that no object starts at or covers.
    const uint32_t end = cursor + (length == 0 ? 1 : Sectors_For(length));
    if (end > disc.sectors + (length == 0 ? 1 : 0)) break;
    slots.push_back({cursor, length, directory});
    cursor = end;
  }
  if (children_first) std::reverse(slots.begin(), slots.end());
  std::vector<Tree_Node> nodes(1);  // node 0 stands for the root
  std::vector<size_t> directories{0};
  for (const Slot& slot : slots) {
    // Only directories already in the tree can be chosen, so no cycle can arise and each parent
    // comes before its children in slot order.
    const size_t parent =
        directories[random.Between(0, static_cast<uint32_t>(directories.size() - 1))];
    // A directory has room for 47 entries. The slots from here on are dropped, and their sectors
    // become free blocks in the map.
    if (nodes[parent].children.size() >= 47) break;
    // Seeds are the files' first start sectors, which their names record.
    nodes.push_back({{slot.start, slot.length, slot.start, slot.directory, {}}, {}});
    nodes[parent].children.push_back(nodes.size() - 1);
    if (slot.directory) directories.push_back(nodes.size() - 1);
  }
  std::vector<ADFS_Object> root_entries;
  for (size_t child : nodes[0].children) root_entries.push_back(Assemble(nodes, child));
  // The root has no entry of its own, so node 0 is not counted.
  disc.entries = nodes.size() - 1;
  disc.image = Make_ADFS_Image(disc.sectors, root_entries);
  return disc;
}

}  // namespace quelbrin::testing
