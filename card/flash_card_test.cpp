#include "card/flash_card.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/host_open.h"
#include "card/object_pieces.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/quoted_name_matcher.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint64_t k4G = uint64_t{1} << 32;

std::string Read_Text(Flash_Card& card, uint32_t address, uint32_t length) {
  std::string text(length, '\0');
  card.Read(address, text.data(), length);
  return text;
}

TEST(FlashCard, AreaOffsetsAreWholeMultiplesOfFourGigabytes) {
  EXPECT_EQ(Area_Offset(1), 0u);
  EXPECT_EQ(Area_Offset(2), k4G);
  EXPECT_EQ(Area_Offset(9), 8 * k4G);
  EXPECT_EQ(Area_Offset(99), 98 * k4G);
}

TEST(FlashCard, SecondAreaLiesFourGigabytesFurther) {
  Scratch_Image image(k4G + 4096);
  image.Put(k4G + 0x201, "HELLO");
  image.Put(0x201, "WRONG");
  Flash_Card card(Host_File_System(), image.Path(), 0, Area_Offset(2));
  EXPECT_EQ(Read_Text(card, 0x201, 5), "HELLO");

  card.Write(0x400, "AREA2", 5);
  EXPECT_EQ(image.Bytes(k4G + 0x400, 5), Bytes({'A', 'R', 'E', 'A', '2'}));
  EXPECT_EQ(image.Bytes(0x400, 5), Bytes(5, 0));
}

TEST(FlashCard, PartialSectorReadCopiesFromTheWholeSector) {
  Scratch_Image image(2048);
  image.Put(0x200, Pattern(512));
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  uint8_t three[3];
  card.Read(0x201, three, 3);
  EXPECT_EQ(Bytes(three, three + 3), Bytes({1, 2, 3}));
}

TEST(FlashCard, PartialSectorWriteLeavesTheRestOfTheSector) {
  Scratch_Image image(2048);
  image.Put(0, Bytes(2048, 0xAA));
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  const uint8_t three[] = {1, 2, 3};
  card.Write(0x201, three, 3);
  Bytes expected(512, 0xAA);
  expected[1] = 1;
  expected[2] = 2;
  expected[3] = 3;
  EXPECT_EQ(image.Bytes(0x200, 512), expected);
  EXPECT_EQ(image.Bytes(0, 512), Bytes(512, 0xAA));
  EXPECT_EQ(image.Bytes(0x400, 1024), Bytes(1024, 0xAA));
}

TEST(FlashCard, PartialSectorWriteBeyondTheEndAddsAZeroSector) {
  Scratch_Image image(1024);
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  card.Write(0x601, "abc", 3);
  EXPECT_EQ(image.Size(), 0x800u);
  Bytes expected(512, 0);
  expected[1] = 'a';
  expected[2] = 'b';
  expected[3] = 'c';
  EXPECT_EQ(image.Bytes(0x600, 512), expected);
}

// Head, body and tail of one transfer, both ways.
TEST(FlashCard, UnalignedTransfersOfManySectors) {
  Scratch_Image image(0x4000);
  image.Put(0, Bytes(0x4000, 0x55));
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  const Bytes data = Pattern(0x1234, 7);
  card.Write(0x1F0, data.data(), uint32_t(data.size()));
  EXPECT_EQ(image.Bytes(0x1F0, data.size()), data);
  EXPECT_EQ(image.Bytes(0, 0x1F0), Bytes(0x1F0, 0x55));
  EXPECT_EQ(image.Bytes(0x1F0 + 0x1234, 0x200), Bytes(0x200, 0x55));

  Bytes back(data.size());
  card.Read(0x1F0, back.data(), uint32_t(back.size()));
  EXPECT_EQ(back, data);
}

// A device that cannot be opened fails every transfer that opens it, so one
// that passes has not opened it.
TEST(FlashCard, TransfersOfLengthZeroDoNotOpenTheDevice) {
  Flash_Card card(Host_File_System(), "/nonexistent/card.img", 0, 0);
  EXPECT_EQ(Failure_Of([&] { card.Read(0, nullptr, 0); }), "(no failure)");
  EXPECT_EQ(Failure_Of([&] { card.Write(0, nullptr, 0); }), "(no failure)");
  EXPECT_EQ(Failure_Of([&] { card.Write_Padded(0, 0, [](uint8_t*, uint32_t) {}); }),
            "(no failure)");
  uint8_t byte = 0;
  EXPECT_EQ(Failure_Of([&] { card.Read(0, &byte, 1); }),
            "cannot access flash card at '/nonexistent/card.img'");
}

using FlashCardTest = testing::Test;

TEST(FlashCardTest, ReadingPastTheEndNamesTheSector) {
  Scratch_Image image(1024);
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  uint8_t sector[512];
  EXPECT_THAT(Failure_Of([&] { card.Read(0x400, sector, 512); }),
              testing::ContainsRegex("failed to read from flash card @      400 \\+      200"));
  EXPECT_THAT(Failure_Of([&] { card.Read(0x403, sector, 3); }),
              testing::ContainsRegex("failed to read from flash card @      400 \\+      200"));
}

TEST(FlashCardTest, AShortBodyIsReportedAtTheFirstMissingSector) {
  // 0x900 bytes: the sector at 0x800 is there only in part.
  Scratch_Image image(0x900);
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Bytes data(0x1000);
  EXPECT_THAT(Failure_Of([&] { card.Read(0, data.data(), 0x1000); }),
              testing::ContainsRegex("failed to read from flash card @      800 \\+      200"));
  EXPECT_THAT(Failure_Of([&] { card.Read(0x300, data.data(), 0xD00); }),
              testing::ContainsRegex("failed to read from flash card @      800 \\+      200"));
}

TEST(FlashCardTest, UnusableDevicesCannotBeAccessed) {
  Scratch_Image image(1024);
  const std::string directory = std::filesystem::path(image.Path()).parent_path().string();
  uint8_t sector[512] = {};
  Flash_Card folder(Host_File_System(), directory, 0, 0);
  EXPECT_THAT(Failure_Of([&] { folder.Read(0, sector, 512); }),
              Quotes_Name("cannot access flash card at", directory));
  EXPECT_THAT(Failure_Of([&] { folder.Write(0, sector, 512); }),
              Quotes_Name("cannot access flash card at", directory));
  Flash_Card missing(Host_File_System(), image.Sibling("missing.img"), 0, 0);
  EXPECT_THAT(Failure_Of([&] { missing.Write(0, sector, 512); }),
              Quotes_Name("cannot access flash card at", "missing.img"));
}

TEST(FlashCardTest, ReadOnlyImageCannotBeWritten) {
  Memory_File_System files;
  files.Add_File("card.img", Bytes(1024), {.writable = false});
  Flash_Card card(files, "card.img", 0, 0);
  uint8_t sector[512] = {};
  card.Read(0, sector, 512);
  EXPECT_EQ(Failure_Of([&] { card.Write(0, sector, 512); }),
            "the flash card at 'card.img' cannot be written");
}

// A card asked early is opened for writing then, and its first write uses
// that device: a read-only one is refused before anything reaches it.
TEST(FlashCardTest, AWriteIsAskedForBeforeTheFirstWrite) {
  Memory_File_System files;
  files.Add_File("card.img", Bytes(1024), {.writable = false});
  Flash_Card card(files, "card.img", 0, 0);
  EXPECT_EQ(Failure_Of([&] { card.Open_For_Writing(); }),
            "the flash card at 'card.img' cannot be written");
  files.Add_File("good.img", Bytes(1024));
  Flash_Card good(files, "good.img", 0, 0);
  good.Open_For_Writing();
  const uint64_t opened = files.Get_Calls(Call_Side::kWrite);
  good.Write(0, "ab", 2);
  EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), opened + 1);  // the write alone
}

// What a card remembers writing reads back past the cache alike on an honest
// card: each sector once, in its last bytes, however often it was written.
// On a card that wraps writes around at its real size, a sector that a later
// write reached through the wrap is named, with the hint.
TEST(FlashCard, VerifyReadsBackEverySectorWritten) {
  struct Case {
    uint64_t real_size;  // 0: an honest card
    std::string failure;
  };
  const Case cases[] = {
      {0, "(no failure)"},
      {0x4000, "flash card reads back other bytes than written @     5000 +      200"},
  };
  for (const Case& c : cases) {
    Memory_File_System files;
    files.Add_File("card.img", Bytes(0x10000));
    if (c.real_size != 0) files.Make_Counterfeit("card.img", c.real_size);
    Flash_Card card(files, "card.img", 0x1000, 0);
    card.Write(0, "header", 6);  // before: not remembered
    card.Remember_Writes();
    EXPECT_FALSE(card.Has_Unverified_Writes());
    card.Write(0x5000, Pattern(0x400, 1).data(), 0x400);  // wraps onto 0x1000 ...
    card.Buffered_Write(0x200, Pattern(0x200, 2).data(), 0x200);
    card.Buffered_Write(0x400, Pattern(0x200, 3).data(), 0x200);
    card.Flush_Pending();
    card.Write(0x1000, Pattern(0x200, 4).data(), 0x200);  // ... and is written over
    card.Write(0x203, "xy", 2);                           // the sector again, read-modify-write
    card.Sync();
    EXPECT_TRUE(card.Has_Unverified_Writes());
    uint64_t sectors = 0;
    EXPECT_EQ(Failure_Of([&] { sectors = card.Verify_Written(); }), c.failure);
    if (c.real_size == 0) {
      EXPECT_EQ(sectors, 5u);
    }
  }
}

TEST(FlashCard, BufferCapacityIsRoundedToSectors) {
  Memory_File_System files;
  EXPECT_EQ(Flash_Card(files, "x", 0x400000, 0).Get_Buffer_Capacity(), 0x400000u);
  EXPECT_EQ(Flash_Card(files, "x", 1000, 0).Get_Buffer_Capacity(), 1024u);
  EXPECT_EQ(Flash_Card(files, "x", 0, 0).Get_Buffer_Capacity(), 0u);
}

// The device is opened once to read and once more, at the first write, to
// read and write; every transfer after that goes through the one open, and a
// view handed out before it still reads the card.
TEST(FlashCard, TheDeviceIsOpenedOnceToReadAndOnceToWrite) {
  Memory_File_System files;
  files.Add_File("card.img", Bytes(0x2000));
  Flash_Card card(files, "card.img", 0, 0);
  const std::unique_ptr<File> view = card.Open_View(0x1000, 0x200);
  uint8_t sector[512] = {};
  card.Read(0, sector, 512);
  card.Read(0x200, sector, 512);
  // Open and its look at what it opened, then the two reads.
  EXPECT_EQ(files.Get_Calls(Call_Side::kRead), 4u);
  EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), 0u);

  const Bytes data = Pattern(512, 7);
  card.Write(0x1000, data.data(), 512);
  card.Write(0x1200, data.data(), 512);
  card.Sync();
  card.Read(0x1000, sector, 512);
  // Open for writing, two writes and the sync; its look, and one more read.
  EXPECT_EQ(files.Get_Calls(Call_Side::kWrite), 4u);
  EXPECT_EQ(files.Get_Calls(Call_Side::kRead), 6u);
  Bytes seen(512);
  size_t count = 0;
  ASSERT_TRUE(view->Read_At(0, seen.data(), seen.size(), &count).Ok());
  EXPECT_EQ(count, 512u);
  EXPECT_EQ(seen, data);
}

// A card of `size` zero bytes in memory, whose file system records the
// writes that reach it: how the pending run leaves the buffer.
class BufferedCardTest : public testing::Test {
 protected:
  void Add_Card(uint32_t size) { files_.Add_File("card.img", Bytes(size)); }
  std::vector<Memory_Write> Writes() const { return files_.Get_Writes("card.img"); }
  Bytes Card_Bytes(uint32_t offset, uint32_t length) const {
    const Bytes image = *files_.Get_Bytes("card.img");
    return Bytes(image.begin() + offset, image.begin() + offset + length);
  }

  Memory_File_System files_;
};

TEST_F(BufferedCardTest, ReserveJoinsRunsInFrontAndBehindAndFlushesOtherwise) {
  Add_Card(0x30000);
  Flash_Card card(files_, "card.img", 4096, 0);
  EXPECT_EQ(card.Reserve(0x10000, 0), nullptr);
  EXPECT_EQ(card.Reserve(0x10000, 4096), nullptr);

  std::fill_n(card.Reserve(0x10000, 512), 512, 0x11);
  std::fill_n(card.Reserve(0xFE00, 512), 512, 0x22);   // in front
  std::fill_n(card.Reserve(0x10200, 512), 512, 0x33);  // behind
  EXPECT_TRUE(Writes().empty());                       // nothing written yet

  // Adjacent to neither end: the run so far goes in one write.
  std::fill_n(card.Reserve(0x20000, 512), 512, 0x44);
  EXPECT_EQ(Writes(), (std::vector<Memory_Write>{{0xFE00, 1536}}));
  EXPECT_EQ(Card_Bytes(0xFE00, 512), Bytes(512, 0x22));
  EXPECT_EQ(Card_Bytes(0x10000, 512), Bytes(512, 0x11));
  EXPECT_EQ(Card_Bytes(0x10200, 512), Bytes(512, 0x33));

  // Filling the buffer to the brim still joins; with no room left, even an
  // adjacent reservation flushes first.
  std::fill_n(card.Reserve(0x20200, 3584), 3584, 0x55);
  EXPECT_EQ(Writes().size(), 1u);
  std::fill_n(card.Reserve(0x21000, 512), 512, 0x66);
  EXPECT_EQ(Writes(), (std::vector<Memory_Write>{{0xFE00, 1536}, {0x20000, 4096}}));
  EXPECT_EQ(Card_Bytes(0x20000, 512), Bytes(512, 0x44));
  EXPECT_EQ(Card_Bytes(0x20200, 3584), Bytes(3584, 0x55));

  card.Flush_Pending();
  card.Flush_Pending();  // nothing is left to write
  EXPECT_EQ(Writes(), (std::vector<Memory_Write>{{0xFE00, 1536}, {0x20000, 4096}, {0x21000, 512}}));
  EXPECT_EQ(Card_Bytes(0x21000, 512), Bytes(512, 0x66));
}

// The run moves to the back of the buffer to grow in front, and to the front
// to grow behind; the bytes must still reach their own card addresses.
TEST_F(BufferedCardTest, ReserveMovesThePendingRunWithinTheBuffer) {
  Add_Card(0x10000);
  Flash_Card card(files_, "card.img", 4096, 0);
  const Bytes a = Pattern(1024, 1), b = Pattern(1024, 2), c = Pattern(1024, 3);
  std::copy(a.begin(), a.end(), card.Reserve(0x8000, 1024));
  std::copy(b.begin(), b.end(), card.Reserve(0x7C00, 1024));
  std::copy(c.begin(), c.end(), card.Reserve(0x8400, 1024));
  card.Flush_Pending();
  EXPECT_EQ(Writes(), (std::vector<Memory_Write>{{0x7C00, 3072}}));
  EXPECT_EQ(Card_Bytes(0x7C00, 1024), b);
  EXPECT_EQ(Card_Bytes(0x8000, 1024), a);
  EXPECT_EQ(Card_Bytes(0x8400, 1024), c);
}

TEST_F(BufferedCardTest, BufferedWriteOfABufferFullGoesDirectly) {
  Add_Card(0x10000);
  Flash_Card card(files_, "card.img", 4096, 0);
  const Bytes big = Pattern(4096);
  card.Buffered_Write(0x1000, big.data(), 4096);
  EXPECT_EQ(Writes(), (std::vector<Memory_Write>{{0x1000, 4096}}));
  EXPECT_EQ(Card_Bytes(0x1000, 4096), big);

  const Bytes small = Pattern(100, 9);
  card.Buffered_Write(0x3000, small.data(), 100);
  EXPECT_EQ(Writes().size(), 1u);
  card.Flush_Pending();
  // A part sector is written whole, over what the card held around it.
  EXPECT_EQ(Writes(), (std::vector<Memory_Write>{{0x1000, 4096}, {0x3000, 512}}));
  EXPECT_EQ(Card_Bytes(0x3000, 100), small);
}

// What EXTRACT does with an object: a host file created or replaced whole,
// even when it receives nothing.
void Extract(Flash_Card& card, uint32_t address, uint32_t length, const std::string& name) {
  std::unique_ptr<Replacing_File> file = Open_Replacing_File(card.Get_File_System(), name);
  card.Read_Into(address, length, *file);
  Check_Written(file->Commit(), name);
}

TEST(FlashCard, ReadIntoFillsAHostFileWhole) {
  Scratch_Image image(0x400000);
  const Bytes card_bytes = Pattern(0x200000, 3);
  image.Put(0x100000, card_bytes);
  const std::string big = image.Sibling("big.bin");
  const std::string empty = image.Sibling("empty.bin");
  Write_Host_File(empty, Pattern(10));
  Flash_Card card(Host_File_System(), image.Path(), 0, 0);
  Extract(card, 0x100000, 0x180000, big);
  Extract(card, 0x100000, 0, empty);
  EXPECT_EQ(Read_Host_File(big), Bytes(card_bytes.begin(), card_bytes.begin() + 0x180000));
  EXPECT_TRUE(std::filesystem::exists(empty));
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);
  EXPECT_THAT(Failure_Of([&] { Extract(card, 0, 100, image.Sibling("no/dir")); }),
              Quotes_Name("cannot open file", "no/dir"));
}

// Card writes that fail, fall short or are stopped by a kill, on a card of
// 0xAA bytes held in memory. A fault strikes one numbered write-side call;
// the card must then hold the written bytes of every step made before that
// call, the old bytes of every step after it, and of a short step the first
// half of its bytes.
struct Card_Step {
  uint64_t call;  // the write-side call that writes the step
  uint32_t start;
  uint32_t end;
};

struct Fault_Case {
  uint64_t call;
  std::string message;
};

class Faulty_Card {
 public:
  explicit Faulty_Card(uint32_t size) : old_(size, 0xAA) { files_.Add_File("card.img", old_); }

  Memory_File_System& Files() { return files_; }
  const Bytes& Old() const { return old_; }

  // Runs the work with the fault planned; checks the failure it raises (or
  // that it is killed) and then the card, against `written`, the card as the
  // whole work would leave it.
  void Check(const Fault_Case& c, Fault_Kind kind, const std::function<void()>& work,
             const Bytes& written, const std::vector<Card_Step>& steps) {
    files_.Plan_Fault({Call_Side::kWrite, c.call, kind, ENOSPC});
    if (kind == Fault_Kind::kKill) {
      EXPECT_THROW(work(), Simulated_Kill) << "call " << c.call;
    } else {
      EXPECT_EQ(Failure_Of(work), c.message) << "call " << c.call;
    }
    Bytes expected = old_;
    for (const Card_Step& step : steps) {
      uint32_t end = step.end;
      if (step.call > c.call || (step.call == c.call && kind != Fault_Kind::kShort)) continue;
      if (step.call == c.call) end = step.start + (step.end - step.start) / 2;
      std::copy(written.begin() + step.start, written.begin() + end, expected.begin() + step.start);
    }
    EXPECT_TRUE(files_.Get_Bytes("card.img") == expected) << "call " << c.call;
  }

 private:
  Memory_File_System files_;
  Bytes old_;
};

constexpr Fault_Kind kEvery_Fault[] = {Fault_Kind::kFail, Fault_Kind::kShort, Fault_Kind::kKill};
const std::string kFailed_Write = "failed to write to flash card @ ";

// The first Write opens the card for writing (call 1), writes the partial
// head sector whole (read, modify, write), the whole sectors in one step, and
// the partial tail sector; the card stays open for the transfers after it.
TEST(FlashCardFaults, AFailedWriteNamesItsStepAndKeepsTheStepsBefore) {
  const Bytes data = Pattern(0x420, 7);
  const std::vector<Card_Step> steps = {{2, 0, 0x200}, {3, 0x200, 0x600}, {4, 0x600, 0x800}};
  const Fault_Case cases[] = {
      {1, "cannot access flash card at 'card.img'"},
      {2, kFailed_Write + "       0 +      200"},
      {3, kFailed_Write + "     200 +      400"},
      {4, kFailed_Write + "     600 +      200"},
  };
  for (Fault_Kind kind : kEvery_Fault) {
    for (const Fault_Case& c : cases) {
      Faulty_Card faulty(0x1000);
      Bytes written = faulty.Old();
      std::copy(data.begin(), data.end(), written.begin() + 0x1F0);
      Flash_Card card(faulty.Files(), "card.img", 0, 0);
      faulty.Check(
          c, kind, [&] { card.Write(0x1F0, data.data(), uint32_t(data.size())); }, written, steps);
    }
  }
}

// The pending run reaches the card in one Write when it is flushed; a failed
// flush drops it, so nothing of it is written again later.
TEST(FlashCardFaults, AFailedFlushDropsThePendingRun) {
  const Bytes front = Pattern(512, 1), back = Pattern(512, 2);
  const std::vector<Card_Step> steps = {{2, 0x200, 0x600}};
  const Fault_Case cases[] = {
      {1, "cannot access flash card at 'card.img'"},
      {2, kFailed_Write + "     200 +      400"},
  };
  for (Fault_Kind kind : kEvery_Fault) {
    for (const Fault_Case& c : cases) {
      Faulty_Card faulty(0x1000);
      Flash_Card card(faulty.Files(), "card.img", 4096, 0);
      card.Buffered_Write(0x400, back.data(), 512);
      card.Buffered_Write(0x200, front.data(), 512);
      EXPECT_EQ(faulty.Files().Get_Calls(Call_Side::kWrite), 0u);
      Bytes written = faulty.Old();
      std::copy(front.begin(), front.end(), written.begin() + 0x200);
      std::copy(back.begin(), back.end(), written.begin() + 0x400);
      faulty.Check(
          c, kind, [&] { card.Flush_Pending(); }, written, steps);
      const uint64_t calls = faulty.Files().Get_Calls(Call_Side::kWrite);
      card.Flush_Pending();
      EXPECT_EQ(faulty.Files().Get_Calls(Call_Side::kWrite), calls);
    }
  }
}

// An object larger than the write buffer goes to the card in 1 MiB chunks,
// each its own Write on the card opened once; its bytes come from a host file.
TEST(FlashCardFaults, AFailedChunkOfAnObjectKeepsTheChunksBefore) {
  const uint32_t kAddress = 0x10000;
  const uint32_t kLength = 0x180000 + 100;  // padded to 0x180200
  const Bytes host = Pattern(kLength, 9);
  const std::vector<Card_Step> steps = {{2, kAddress, kAddress + 0x100000},
                                        {3, kAddress + 0x100000, kAddress + 0x180200}};
  const Fault_Case cases[] = {
      {1, "cannot access flash card at 'card.img'"},
      {2, kFailed_Write + "   10000 +   100000"},
      {3, kFailed_Write + "  110000 +    80200"},
  };
  for (Fault_Kind kind : kEvery_Fault) {
    for (const Fault_Case& c : cases) {
      Faulty_Card faulty(0x200000);
      faulty.Files().Add_File("object.bin", host);
      Bytes written = faulty.Old();
      std::copy(host.begin(), host.end(), written.begin() + kAddress);
      std::fill_n(written.begin() + kAddress + kLength, 0x200 - 100, 0x7A);
      Flash_Card card(faulty.Files(), "card.img", 4096, 0);
      faulty.Check(
          c, kind,
          [&] {
            Write_Pieces(card, kAddress, kLength,
                         {Data_Piece::Host_File("object.bin", 0, kLength)});
          },
          written, steps);
    }
  }
}

// EXTRACT's host file is written under a temporary name in 1 MiB chunks as
// Read_Into reads the card (open, two writes), then synced, closed and
// renamed over the target. A failure at any step, a short write, a file size limit,
// a kill, or a card that cannot be read leaves an existing target as it was
// and, unless the process died, no temporary file.
TEST(FlashCardFaults, AReadIntoAFileThatFailsLeavesTheHostFileAsItWas) {
  constexpr uint32_t kLength = kCard_Transfer_Chunk + 0x800;
  const Bytes old_file = Pattern(300, 9);
  const Fault_Case cases[] = {
      {1, "cannot open file 'out.bin'"},  {2, "cannot write file 'out.bin'"},
      {3, "cannot write file 'out.bin'"}, {4, "cannot write file 'out.bin'"},
      {5, "cannot write file 'out.bin'"}, {6, "cannot write file 'out.bin'"},
  };
  const auto read = [](Flash_Card& card) { Extract(card, 0, kLength, "out.bin"); };
  const std::vector<std::string> paths = {"card.img", "out.bin"};
  for (Fault_Kind kind : kEvery_Fault) {
    for (const Fault_Case& c : cases) {
      Faulty_Card faulty(kLength);
      faulty.Files().Add_File("out.bin", old_file);
      Flash_Card card(faulty.Files(), "card.img", 0, 0);
      faulty.Check(c, kind, [&] { read(card); }, faulty.Old(), {});
      EXPECT_EQ(faulty.Files().Get_Bytes("out.bin"), old_file) << c.call;
      if (kind != Fault_Kind::kKill) {
        EXPECT_EQ(faulty.Files().Get_Paths(), paths) << c.call;
      }
    }
  }
  // A card cut short: the second chunk cannot be read.
  Memory_File_System files;
  files.Add_File("card.img", Bytes(kCard_Transfer_Chunk + 0x200, 0xAA));
  files.Add_File("out.bin", old_file);
  Flash_Card card(files, "card.img", 0, 0);
  EXPECT_EQ(Failure_Of([&] { read(card); }),
            "failed to read from flash card @   100200 +      200");
  EXPECT_EQ(files.Get_Bytes("out.bin"), old_file);
  EXPECT_EQ(files.Get_Paths(), paths);
}

}  // namespace
