#include "commands/command_add.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "card/card_header.h"
#include "commands/command_reader.h"
#include "discs/disc_geometry.h"
#include "discs/interleave.h"
#include "tests/helpers/test_lines.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCard_Size = 1 << 20;

Bytes Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write_Bytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A 200K DFS side with one file of `length` bytes in sector 2: SHRINK makes
// it 2 sectors of catalogue plus the file's sectors.
Bytes DFS_Disc(uint32_t length) {
  Bytes image(quelbrin::kDFS_Geometry.side_bytes, 0);
  image[261] = 8;
  image[262] = 800 >> 8;
  image[263] = 800 & 0xFF;
  for (int c = 0; c < 7; ++c) image[8 + c] = c == 0 ? 'A' : ' ';
  image[15] = '$';
  image[264 + 4] = static_cast<uint8_t>(length);
  image[264 + 5] = static_cast<uint8_t>(length >> 8);
  image[264 + 7] = 2;
  return image;
}

Bytes UEF_Tape(uint8_t first_data_byte) {
  Bytes uef = {'U', 'E', 'F', ' ', 'F', 'i', 'l', 'e', '!', 0, 10, 0};
  const Bytes chunk = {0x00, 0x01, 4, 0, 0, 0, first_data_byte, 1, 2, 3};
  uef.insert(uef.end(), chunk.begin(), chunk.end());
  return uef;
}

// Runs one ADD against a formatted 1M card without a write buffer, so that
// every byte the command writes reaches the card file at once.
class CommandAddTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("varnok-add-" + std::to_string(::getpid()));
    fs::create_directories(directory_);
    // Short relative names keep each message on one line.
    home_ = fs::current_path();
    fs::current_path(directory_);
    Bytes card(kCard_Size, 0);
    Encode_Global_Header(kGlobal_Header_Signature, 0, kCard_Size, card.data());
    Write_Bytes(Card(), card);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(directory_);
  }

  std::string Card() const { return "card.img"; }

  // Reads and places the command, changes the host file, then executes.
  void Add_Then_Change(const std::string& script, bool shrink, const std::string& file,
                       const Bytes& before, const Bytes& after, const std::string& expected_error) {
    Write_Bytes(file, before);
    const Bytes card_before = Read_Bytes(Card());
    Script_Line line = Test_Line(script + " " + file);
    Command_List list(Host_File_System());
    list.current_options.shrink = shrink;
    Read_Command(list, line);
    ASSERT_EQ(list.commands.size(), 1u);

    Flash_Card card(Host_File_System(), Card(), 0, 0);
    Flash_Card_Header header(card);
    Flash_Card_Catalogue old_catalogue(card, header, kCatalogue_Address, 0);
    Flash_Card_Catalogue new_catalogue(card, header, kCatalogue_Address, 0);
    Object_Area after_record(card, old_catalogue, list.total);
    Replacing_File_Batch host_files;
    Run_Context run{card, old_catalogue, new_catalogue, after_record, host_files, false, false};
    list.commands[0]->Update(run);

    if (after.empty()) {
      fs::remove(file);
    } else {
      Write_Bytes(file, after);
    }
    testing::internal::CaptureStderr();
    EXPECT_THAT(Failure_Of([&] { list.commands[0]->Execute(run); }),
                testing::ContainsRegex(expected_error))
        << script;
    // A drive error found now is the change, not a reason to warn again.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << script;
    EXPECT_EQ(Read_Bytes(Card()), card_before) << script;
  }

  fs::path directory_;
  fs::path home_;
};

TEST_F(CommandAddTest, HostFilesThatChangeBeforeExecutingWriteNothing) {
  const std::string changed = "line 1.1: file 'x' changed while Varnok was running";
  struct Case {
    const char* script;
    bool shrink;
    Bytes before;
    Bytes after;  // empty: the file is removed
    std::string error;
  };
  Bytes header_file(22 + 100, 'd');
  header_file[0] = 'P';
  header_file[1] = 0;
  header_file[20] = 100;
  header_file[21] = 0;
  Bytes header_file_grown = header_file;
  header_file_grown.push_back('d');
  // The file one sector further on, and a second entry at the same sector.
  Bytes moved_file = DFS_Disc(256);
  moved_file[264 + 7] = 3;
  Bytes unsound = DFS_Disc(256);
  unsound[261] = 16;
  unsound[272 + 7] = 2;
  // Both as the first side of a double-sided disc, interleaved.
  const auto interleaved = [](const Bytes& side) {
    Bytes sides = side;
    const Bytes second = DFS_Disc(512);
    sides.insert(sides.end(), second.begin(), second.end());
    Bytes result(sides.size());
    quelbrin::Interleave_Disc(quelbrin::Disc_Kind::kDFS, sides.data(), uint32_t(sides.size()),
                              result.data(), uint32_t(result.size()));
    return result;
  };
  const Case cases[] = {
      {"ADD TOOL T", false, Bytes(1000, 't'), Bytes(999, 't'), changed},
      {"ADD TOOL T", false, Bytes(1000, 't'), Bytes(1001, 't'), changed},
      // Same size, rewritten: its modification time tells.
      {"ADD TOOL T", false, Bytes(1000, 't'), Bytes(1000, 'u'), changed},
      {"ADD TELFS DISC T", false, Bytes(1000, 't'), {}, "cannot find file 'x'"},
      {"ADD TAPE T", false, Bytes(1000, '*'), Bytes(4000, '*'), changed},
      {"ADD FILE - - -", false, header_file, header_file_grown, changed},
      // Same size, but the one block no longer starts with its sync byte.
      {"ADD TAPE T", false, UEF_Tape('*'), UEF_Tape('#'), changed},
      // Same size, but processes to another size.
      {"ADD DFS DISC N D", true, DFS_Disc(256), DFS_Disc(512), changed},
      // Processes to the same size, from another place in the file.
      {"ADD DFS DISC N D", true, DFS_Disc(256), moved_file, changed},
      // Its catalogue no longer holds together.
      {"ADD DFS DISC N D", true, DFS_Disc(256), unsound, changed},
      {"ADD DFS DISC I D", true, interleaved(DFS_Disc(256)), interleaved(unsound), changed},
      // Within the same disc sector: only the file's size tells.
      {"ADD ADFS DISC N D", false, Bytes(1000, 0), Bytes(1001, 0), changed},
      {"ADD DFS DISC I D", false, DFS_Disc(256), Bytes(1000, 0), changed},
  };
  for (const Case& c : cases) {
    Add_Then_Change(c.script, c.shrink, "x", c.before, c.after, c.error);
  }
}

// ADD's host file must be a readable regular file when its line is read; its
// name is the rest of the line, blanks included.
TEST_F(CommandAddTest, HostFilesThatAreNoReadableFileAreRefused) {
  Write_Bytes("my image.ue", Bytes(2, 1));
  Script_Line blank_inside = Test_Line("TOOL T my image.ue");
  EXPECT_EQ(Command_Add(blank_inside, Disc_Options{}, Host_File_System()).Space_Needed(), 512u);

  Write_Bytes("rom.bin", Bytes(10, 1));
  fs::create_directories("games");
  for (const char* name : {"rom.bin ", "games", "missing", "/dev/null"}) {
    Script_Line line = Test_Line(std::string("TOOL T ") + name);
    EXPECT_THAT(Failure_Of([&] { Command_Add(line, Disc_Options{}, Host_File_System()); }),
                testing::Eq(Line_Failure("file '" + std::string(name) + "' does not exist")))
        << name;
  }
  const std::string long_name(300, 'n');
  Script_Line missing_long = Test_Line("TOOL T " + long_name);
  EXPECT_THAT(
      Failure_Of([&] { Command_Add(missing_long, Disc_Options{}, Host_File_System()); }),
      testing::Eq(Line_Failure("file '" + long_name.substr(0, 256) + "...' does not exist")));
}

TEST_F(CommandAddTest, SpaceNeededIsTheRoundedSize) {
  Write_Bytes("tool", Bytes(513, 1));
  Script_Line line = Test_Line("TOOL T tool");
  Command_Add add(line, Disc_Options{}, Host_File_System());
  EXPECT_EQ(add.Space_Needed(), 1024u);
}

TEST_F(CommandAddTest, HostFilesBeyondTheCardAreRefused) {
  // Sparse files: only their sizes matter.
  struct Case {
    const char* script;
    uint64_t size;
    const char* error;
  };
  const Case cases[] = {
      {"TOOL T", 0xFFFFFC01, "file 'big' is too large for the card \\(4294966273"},
      {"TELFS DISC T", uint64_t{1} << 32, "file 'big' is too large for the card"},
      {"DFS DISC N D", uint64_t{5} << 30, "disc image is too large for the card"},
      {"FILE X 0 0", uint64_t{1} << 24, "file size should not exceed 16M - 1"},
  };
  for (const Case& c : cases) {
    { std::ofstream("big", std::ios::binary | std::ios::trunc); }
    fs::resize_file("big", c.size);
    Script_Line line = Test_Line(std::string(c.script) + " " + "big");
    EXPECT_THAT(Failure_Of([&] { Command_Add(line, Disc_Options{}, Host_File_System()); }),
                testing::ContainsRegex(c.error))
        << c.script;
  }
  // A raw tape is classified by its first byte alone.
  { std::ofstream("big", std::ios::binary | std::ios::trunc) << '*'; }
  fs::resize_file("big", uint64_t{1} << 32);
  Script_Line line = Test_Line("TAPE T big");
  EXPECT_THAT(Failure_Of([&] { Command_Add(line, Disc_Options{}, Host_File_System()); }),
              testing::ContainsRegex("file 'big' is too large for the card \\(4294967296"));
}

}  // namespace
