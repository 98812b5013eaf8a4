// Writes the small sample files that the demo and the whole-program tests use,
// all made here from scratch so that no third-party image is needed:
//
//   games.ssd   a 200K single-sided DFS disc with three files spread out, so
//               that COMPACT and SHRINK have something to do
//   games.dsd   a 400K double-sided DFS disc, tracks interleaved
//   disc40.dsd  a 200K double-sided DFS disc of 40 tracks a side, interleaved,
//               with gaps between its files on both sides
//   work.adf    a 160K ADFS disc (old map) with a file, a directory and a
//               subdirectory holding a file, with gaps between them
//   arcade.uef  a UEF tape: two data blocks and chunks that are not tape data
//   notes       a file with a 22-byte information header (name NOTES, load
//               1900, exec 8023)
//   monitor.rom an 8K tool ROM
//
// Usage: make-samples DIRECTORY
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put_Text(Bytes& b, size_t at, const std::string& text) {
  std::memcpy(b.data() + at, text.data(), text.size());
}

Bytes Pattern(size_t length, uint8_t seed) {
  Bytes data(length);
  for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(seed + i * 7);
  return data;
}

// A DFS side of `sectors` sectors: catalogue in sectors 0-1, files as given.
struct Dfs_File {
  std::string name;
  uint32_t load, exec, start;
  Bytes data;
};

Bytes Dfs_Side(uint32_t sectors, const std::string& title, const std::vector<Dfs_File>& files) {
  Bytes disc(sectors * 256, 0xE5);
  std::fill(disc.begin(), disc.begin() + 512, 0);
  Put_Text(disc, 0, title.substr(0, 8));
  if (title.size() > 8) Put_Text(disc, 256, title.substr(8, 4));
  disc[261] = static_cast<uint8_t>(files.size() * 8);
  disc[262] = static_cast<uint8_t>((sectors >> 8) & 3);
  disc[263] = static_cast<uint8_t>(sectors & 0xFF);
  for (size_t i = 0; i < files.size(); ++i) {
    const Dfs_File& f = files[i];
    std::string name = (f.name + "       ").substr(0, 7);
    Put_Text(disc, 8 + 8 * i, name);
    disc[15 + 8 * i] = '$';
    size_t info = 264 + 8 * i;
    uint32_t length = static_cast<uint32_t>(f.data.size());
    Put(disc, info, f.load & 0xFFFF, 2);
    Put(disc, info + 2, f.exec & 0xFFFF, 2);
    Put(disc, info + 4, length & 0xFFFF, 2);
    disc[info + 6] = static_cast<uint8_t>(((f.exec >> 16) & 3) << 6 | ((length >> 16) & 3) << 4 |
                                          ((f.load >> 16) & 3) << 2 | ((f.start >> 8) & 3));
    disc[info + 7] = static_cast<uint8_t>(f.start & 0xFF);
    std::copy(f.data.begin(), f.data.end(), disc.begin() + f.start * 256);
  }
  return disc;
}

// Name fields end in a carriage return when shorter than the field.
void Put_Name(Bytes& b, size_t at, const std::string& name, size_t width) {
  Put_Text(b, at, name.substr(0, width));
  if (name.size() < width) b[at + name.size()] = 0x0D;
}

struct Adfs_Entry {
  std::string name;
  bool directory;
  uint32_t load, exec, length, start;
};

Bytes Adfs_Directory(const std::string& name, uint32_t parent,
                     const std::vector<Adfs_Entry>& entries) {
  Bytes dir(1280, 0);
  Put_Text(dir, 1, "Hugo");
  for (size_t i = 0; i < entries.size(); ++i) {
    const Adfs_Entry& e = entries[i];
    size_t at = 5 + 26 * i;
    Put_Name(dir, at, e.name, 10);
    dir[at + 0] |= 0x80;  // R
    if (e.directory)
      dir[at + 3] |= 0x80;  // D
    else
      dir[at + 1] |= 0x80;  // W
    Put(dir, at + 10, e.load, 4);
    Put(dir, at + 14, e.exec, 4);
    Put(dir, at + 18, e.length, 4);
    Put(dir, at + 22, e.start, 3);
  }
  Put_Name(dir, 1228, name, 10);
  Put(dir, 1238, parent, 3);
  Put_Name(dir, 1241, name, 19);
  Put_Text(dir, 1275, "Hugo");
  return dir;
}

void Adfs_Checksums(Bytes& map) {
  for (size_t sector = 0; sector < 512; sector += 256) {
    unsigned sum = 255, carry = 0;
    for (int i = 254; i >= 0; --i) {
      sum += map[sector + i] + carry;
      carry = sum > 255;
      if (carry) sum -= 256;
    }
    map[sector + 255] = static_cast<uint8_t>(sum);
  }
}

Bytes Work_Adfs() {
  const uint32_t sectors = 640;
  Bytes disc(sectors * 256, 0xE5);
  Bytes readme(300, 'r');
  Bytes elite = Pattern(1000, 0x41);
  Bytes map(512, 0);
  const uint32_t free_blocks[][2] = {{14, 6}, {25, 5}, {34, sectors - 34}};
  for (int i = 0; i < 3; ++i) {
    Put(map, 3 * i, free_blocks[i][0], 3);
    Put(map, 256 + 3 * i, free_blocks[i][1], 3);
  }
  Put(map, 252, sectors, 3);
  Put(map, 507, 0x4B1D, 2);
  map[510] = 9;
  Adfs_Checksums(map);
  std::copy(map.begin(), map.end(), disc.begin());
  Bytes root = Adfs_Directory(
      "$", 2, {{"README", false, 0x1900, 0x1900, 300, 7}, {"GAMES", true, 0, 0, 1280, 9}});
  Bytes games = Adfs_Directory("GAMES", 2, {{"ARCADE", true, 0, 0, 1280, 20}});
  Bytes arcade = Adfs_Directory("ARCADE", 9, {{"ELITE", false, 0x1100, 0x1100, 1000, 30}});
  std::copy(root.begin(), root.end(), disc.begin() + 2 * 256);
  std::copy(readme.begin(), readme.end(), disc.begin() + 7 * 256);
  std::copy(games.begin(), games.end(), disc.begin() + 9 * 256);
  std::copy(arcade.begin(), arcade.end(), disc.begin() + 20 * 256);
  std::copy(elite.begin(), elite.end(), disc.begin() + 30 * 256);
  return disc;
}

Bytes Interleave_Dfs(const Bytes& side0, const Bytes& side1) {
  const size_t track = 2560;
  Bytes disc;
  for (size_t t = 0; t < side0.size() / track; ++t) {
    disc.insert(disc.end(), side0.begin() + t * track, side0.begin() + (t + 1) * track);
    disc.insert(disc.end(), side1.begin() + t * track, side1.begin() + (t + 1) * track);
  }
  return disc;
}

void Uef_Chunk(Bytes& uef, uint16_t id, const Bytes& data) {
  size_t at = uef.size();
  uef.resize(at + 6);
  Put(uef, at, id, 2);
  Put(uef, at + 2, static_cast<uint32_t>(data.size()), 4);
  uef.insert(uef.end(), data.begin(), data.end());
}

Bytes Arcade_Uef() {
  Bytes uef = {'U', 'E', 'F', ' ', 'F', 'i', 'l', 'e', '!', 0, 10, 0};
  Bytes block1 = Pattern(264, 3);
  block1[0] = '*';
  Bytes block2 = Pattern(20, 9);
  block2[0] = '*';
  Uef_Chunk(uef, 0x0110, {0xDC, 0x05});  // carrier tone
  Uef_Chunk(uef, 0x0100, block1);
  Uef_Chunk(uef, 0x0117, {0xB0, 0x04});  // data encoding: 1200 baud
  Uef_Chunk(uef, 0x0112, {0x10, 0x00});  // gap
  Uef_Chunk(uef, 0x0100, block2);
  return uef;
}

Bytes Notes_File() {
  std::string text = "Varnok sample notes.\nSaved with an information header.\n";
  Bytes file(22, 0);
  Put_Text(file, 0, "NOTES");
  Put(file, 16, 0x1900, 2);
  Put(file, 18, 0x8023, 2);
  Put(file, 20, static_cast<uint32_t>(text.size()), 2);
  file.insert(file.end(), text.begin(), text.end());
  return file;
}

void Save(const std::string& directory, const std::string& name, const Bytes& data) {
  std::string path = directory + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out) {
    std::fprintf(stderr, "make-samples: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-samples DIRECTORY\n");
    return 2;
  }
  const std::string directory = argv[1];
  Bytes games = Dfs_Side(800, "GAMES",
                         {{"ELITE", 0x1900, 0x1900, 10, Pattern(700, 1)},
                          {"CHUCKIE", 0x1100, 0x1100, 40, Pattern(2600, 2)},
                          {"README", 0, 0, 60, Bytes(100, 'g')}});
  Save(directory, "games.ssd", games);
  Bytes side1 = Dfs_Side(800, "UTILITIES", {{"DUMP", 0x1900, 0x1900, 2, Pattern(500, 5)}});
  Save(directory, "games.dsd", Interleave_Dfs(games, side1));
  Bytes forty0 = Dfs_Side(400, "FORTY",
                          {{"BOOT", 0x1900, 0x1900, 12, Pattern(300, 7)},
                           {"MAZE", 0x2000, 0x2000, 90, Pattern(4000, 8)}});
  Bytes forty1 = Dfs_Side(400, "FORTY-B", {{"DATA", 0, 0, 200, Pattern(1200, 9)}});
  Save(directory, "disc40.dsd", Interleave_Dfs(forty0, forty1));
  Save(directory, "work.adf", Work_Adfs());
  Save(directory, "arcade.uef", Arcade_Uef());
  Save(directory, "notes", Notes_File());
  Save(directory, "monitor.rom", Pattern(8192, 0x20));
  return 0;
}
