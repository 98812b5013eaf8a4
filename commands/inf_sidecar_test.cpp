#include "commands/inf_sidecar.h"

#include <gtest/gtest.h>

namespace {

Inf_Record Record(std::string name, uint32_t load, uint32_t exec,
                  std::optional<uint32_t> length = std::nullopt,
                  std::optional<uint8_t> access = std::nullopt,
                  std::optional<uint16_t> crc = std::nullopt) {
  return {std::move(name), load, exec, length, access, crc};
}

// Every form the Acorn tools write reads; the first line alone counts.
TEST(InfRecord, ReadsTheOlderAndTheNewerForms) {
  struct Case {
    const char* text;
    std::optional<Inf_Record> expected;
  };
  const Case cases[] = {
      {"$.ELITE FF1900 FF8023", Record("$.ELITE", 0xFFFF1900, 0xFFFF8023)},
      {"$.ELITE  FF1900 FF8023 002000 Locked\r\nnext line",
       Record("$.ELITE", 0xFFFF1900, 0xFFFF8023, 0x2000, 0x08)},
      {"B.GAME 00001900 00008023 00000400 L", Record("B.GAME", 0x1900, 0x8023, 0x400, 0x08)},
      {"$.X 1900 8023 Locked", Record("$.X", 0x1900, 0x8023, std::nullopt, 0x08)},
      {"GAMES.ELITE FFFF1900 FFFF8023 00001273 33 CRC=1A2b MODTIME=12",
       Record("GAMES.ELITE", 0xFFFF1900, 0xFFFF8023, 0x1273, 0x33, 0x1A2B)},
      {"$.Y 3000 3000 CRC=0001 100", Record("$.Y", 0x3000, 0x3000, 0x100, std::nullopt, 1)},
      // Digits above the low four that are all F mean the machine's memory;
      // others are kept as they are.
      {"$.F F1900 0F1900", Record("$.F", 0xFFFF1900, 0x000F1900)},
      {"$.G 1900 8023 SOMETHING 08", Record("$.G", 0x1900, 0x8023)},
      {"$.H 1900 8023 100 123", Record("$.H", 0x1900, 0x8023, 0x100)},
      {"$.ELITE FF1900", std::nullopt},
      {"$.ELITE FF1900 123456789", std::nullopt},
      {"$.ELITE 19G0 8023", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse_Inf_Record(c.text), c.expected) << c.text;
}

// What is written reads back as it was, in the newer form with upper-case
// digits.
TEST(InfRecord, WritesTheNewerFormThatReadsBack) {
  const Inf_Record full = Record("$.ELITE", 0xFFFF1900, 0xFFFF8023, 0x2000, 0x08, 0xBEEF);
  EXPECT_EQ(Format_Inf_Record(full), "$.ELITE FFFF1900 FFFF8023 00002000 08 CRC=BEEF\n");
  const Inf_Record bare = Record("GAMES.ELITE", 0x1900, 0x8023);
  EXPECT_EQ(Format_Inf_Record(bare), "GAMES.ELITE 00001900 00008023\n");
  EXPECT_EQ(Format_Inf_Record(Record("$.L", 0x1900, 0x1900, std::nullopt, 0x08)),
            "$.L 00001900 00001900 Locked\n");
  for (const Inf_Record& record :
       {full, bare, Record("$.A", 0, 0, 0, 0x33), Record("$.L", 0, 0, std::nullopt, 0x08)}) {
    EXPECT_EQ(Parse_Inf_Record(Format_Inf_Record(record)), record);
  }
}

}  // namespace
