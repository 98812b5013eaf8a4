/*
 * Builds small cards in memory, runs Check_Card on them and compares the printed report and the
 * fatal error, if there was one. Check_Objects does the shared work: it formats a card, adds
 * objects, lets a test damage the image, then opens it and catches the failure. One test covers
 * what objects hold, the other a catalogue record that disagrees with its object.
 */
#include "commands/card_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/card_change.h"
#include "tests/helpers/disc_images.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"
#include "tests/tools/rom_forge.h"

namespace {

using Bytes = std::vector<uint8_t>;

// failure and hint stay empty when Check_Card returns normally, which is how a test recognises a
// run without faults.
struct Checked {
  std::string output;
  std::string failure;
  std::string hint;
};

// A card with the objects, added as ADD writes them, then checked.
Checked Check_Objects(const std::vector<std::tuple<Object_Kind, uint8_t, Bytes>>& objects,
                      const std::function<void(Memory_File_System&)>& damage = nullptr) {
  Memory_File_System files;
  files.Add_File("card.img", Formatted_Card_Image(0x200000));
  Scoped_File_System use(files);
  uint64_t room = 0;
  // Change_Test_Card takes the room of all objects at once, so it is summed before the first one
  // is added.
  for (const auto& object : objects) room += Object_Room(uint32_t(std::get<2>(object).size()));
  Change_Test_Card(room, [&](Flash_Card_Catalogue& catalogue, Object_Area& area) {
    int number = 0;
    for (const auto& [kind, subtype, data] : objects) {
      Add_Test_Object(catalogue, area, kind, subtype, "O" + std::to_string(number++), data);
    }
  });
  // The damage comes after the objects are written and before the card is opened, so the check
  // meets it as part of the image.
  if (damage) damage(files);
  Flash_Card card("card.img", 0, 0);
  Checked checked;
  Captured_Output output;
  try {
    Check_Card(card);
  } catch (const Failure& failure) {
    checked.failure = failure.Get_Message();
    checked.hint = failure.Get_Hint();
  }
  checked.output = output.Text();
  return checked;
}

// A ROM must be the one its FS number names, by the rule of ADD FS; a disc
// must open sound. Faults of what objects hold end the run without the
// rescue's hint, which cannot mend them.
TEST(CardCheck, TheObjectsMustHoldWhatTheirEntriesSay) {
  const Bytes dfs = quelbrin::testing::Make_DFS_Image(40, {{2, 700, 1}});
  // FS #50 accepts a ROM that is not recognised, unlike FS #5 on the second card.
  const Checked sound = Check_Objects({{Object_Kind::kFS, 2, rom_forge::Make_Rom(2)},
                                       {Object_Kind::kFS, 50, rom_forge::Make_Rom(0)},
                                       {Object_Kind::kDFS_Disc, 0, dfs}});
  EXPECT_EQ(sound.failure, "");
  EXPECT_THAT(sound.output,
              testing::EndsWith("\nCheck             : 3 entries, 0 faults, 0 notes\n"));

  const Checked wrong = Check_Objects({{Object_Kind::kFS, 3, rom_forge::Make_Rom(2)},
                                       {Object_Kind::kFS, 5, rom_forge::Make_Rom(0)},
                                       {Object_Kind::kDFS_Disc, 0, Bytes(40 * 256, 0xFF)}});
  // Objects are laid from the card's top downwards, each with a 512-byte header below its data. In
  // hex: 200000 - 4000 = 1fc000, then 1fc000 - 200 - 4000 = 1f7e00, then 1f7e00 - 200 - 2800 =
  // 1f5400.
  EXPECT_THAT(wrong.output,
              testing::HasSubstr("fault: entry 0 (an FS #3 at 001fc000) holds the ROM "
                                 "of FS #2 (DFS 2.26 (Vekto)), not ADFS 1.30 (Vekto)\n"));
  EXPECT_THAT(wrong.output, testing::HasSubstr("fault: entry 1 (an FS #5 at 001f7e00) holds no "
                                               "known ROM, not ADFS 1.50 (Vekto)\n"));
  EXPECT_THAT(wrong.output, testing::HasSubstr("(a DFS disc named 'O2' at 001f5400) does not open "
                                               "sound: drive 0: "));
  EXPECT_THAT(wrong.output,
              testing::EndsWith("Check             : 3 entries, 3 faults, 0 notes\n"));
  EXPECT_EQ(wrong.failure, "the flash card at 'card.img' has 3 faults");
  EXPECT_EQ(wrong.hint, "");
}

// A fault of the catalogue names --rescue; a note alone leaves the status 0.
TEST(CardCheck, ACatalogueFaultNamesTheRescue) {
  const Checked faulty =
      Check_Objects({{Object_Kind::kTool, 0, Pattern(100)}}, [](Memory_File_System& files) {
        Bytes image = *files.Get_Bytes("card.img");
        // Only the catalogue record changes, from 100 (0x64) to 99 (0x63); the object header still
        // says 100, and this mismatch is the one fault.
        image[512 + 8] = 99;  // the record's size
        files.Add_File("card.img", image);
      });
  EXPECT_THAT(faulty.output, testing::HasSubstr("its object header records size 00000064 (the "
                                                "catalogue 00000063)"));
  EXPECT_EQ(faulty.failure, "the flash card at 'card.img' has 1 fault");
  EXPECT_EQ(faulty.hint, "run varnok with --rescue to rebuild the catalogue");
}

}  // namespace
