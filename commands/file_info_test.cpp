/*
 * Runs the header reader, the address check, the argument resolver and the sidecar reader and
 * writer on data held in memory. Host_File builds the byte images, so the tests need no disk. A
 * refusal comes back from Failure_Of as text and is compared with Line_Failure, the same message
 * in the context of the script line; a call that returns normally gives "(no failure)". The tables
 * carry the expected result beside each input, and each loop adds the case to its messages so that
 * a failing row can be found.
 */
#include "commands/file_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/helpers/test_lines.h"

namespace {

// A host file: a header naming PROG, load 0x1900, exec 0x8023 with the given
// length field, followed by `data` bytes.
std::vector<uint8_t> Host_File(const char* name, uint32_t length_field, size_t data) {
  // The fill covers the header too, but 16 name bytes and three fields of 2 bytes overwrite all 22
  // of them, so 0x5A is left only in the data.
  std::vector<uint8_t> file(22 + data, 0x5A);
  std::memset(file.data(), 0, 16);
  // Copies no terminating zero. A name of 16 characters therefore fills its field completely, and
  // a longer one would run into the address fields.
  std::memcpy(file.data(), name, std::strlen(name));
  const uint32_t fields[] = {0x1900, 0x8023, length_field};
  for (int i = 0; i < 3; ++i) {
    // Low byte first: 0x1900 becomes 00 19 at offsets 16 and 17, and the length (i = 2) lands at
    // 20 and 21. Bits above the low 16 are dropped.
    file[16 + 2 * i] = static_cast<uint8_t>(fields[i]);
    file[17 + 2 * i] = static_cast<uint8_t>(fields[i] >> 8);
  }
  return file;
}

TEST(FileInfoHeader, ValidOnlyWhenTheLengthAccountsForTheRest) {
  const std::vector<uint8_t> file = Host_File("PROG", 100, 100);
  const std::optional<File_Info_Header> header = Read_File_Info_Header(file, file.size());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->name, "PROG");
  EXPECT_EQ(header->load_address, 0x1900u);
  EXPECT_EQ(header->exec_address, 0x8023u);
  EXPECT_EQ(header->length, 100u);

  // The file has 22 + 100 = 122 bytes, so only a length field of 100 satisfies the rule. One less
  // and one more are both tried, since a header claiming too little is as invalid as one claiming
  // too much.
  EXPECT_FALSE(Read_File_Info_Header(Host_File("PROG", 99, 100), 122));
  EXPECT_FALSE(Read_File_Info_Header(Host_File("PROG", 101, 100), 122));
  // The length field is 16 bits: a file longer than 22 + 65535 has no header.
  EXPECT_FALSE(Read_File_Info_Header(Host_File("PROG", 4, 4), 22 + 0x10004));

  // A header alone, describing no data, is valid; anything shorter is none.
  const std::vector<uint8_t> empty_data = Host_File("E", 0, 0);
  EXPECT_TRUE(Read_File_Info_Header(empty_data, 22));
  EXPECT_FALSE(Read_File_Info_Header(std::span(empty_data).first(21), 21));
  // The caller's bytes must cover the header, whatever the stated file size.
  EXPECT_FALSE(Read_File_Info_Header(std::span(empty_data).first(21), 22));
}

TEST(FileInfoHeader, NameEndsAtTheFirstZeroByte) {
  std::vector<uint8_t> file = Host_File("ABCDEFGHIJKLMNOP", 0, 0);  // all 16 bytes used
  EXPECT_EQ(Read_File_Info_Header(file, 22)->name, "ABCDEFGHIJKLMNOP");
  // Only the D is replaced. E to P still follow in the field, and none of them may come back in
  // the name.
  file[3] = 0;
  EXPECT_EQ(Read_File_Info_Header(file, 22)->name, "ABC");
  // An empty name does not make the header invalid: the reader still returns one, and its name is
  // "".
  file[0] = 0;
  EXPECT_EQ(Read_File_Info_Header(file, 22)->name, "");
}

TEST(CheckFileAddress, SixteenBitsOnly) {
  // The line only gives the failure its context. The addresses under test are passed directly and
  // are not parsed from this text.
  const Script_Line line = Test_Line("FILE X 10000 0 x");
  EXPECT_EQ(Failure_Of([&] { Check_File_Address(line, 0, "load address"); }), "(no failure)");
  // 0xFFFF is the last address accepted and 0x10000 the first refused. The description passed in
  // becomes the start of the message.
  EXPECT_EQ(Failure_Of([&] { Check_File_Address(line, 0xFFFF, "load address"); }), "(no failure)");
  EXPECT_EQ(Failure_Of([&] { Check_File_Address(line, 0x10000, "load address"); }),
            Line_Failure("load address should be between 0000 and FFFF for a file"));
  EXPECT_EQ(Failure_Of([&] { Check_File_Address(line, 0xFFFFFF, "exec address"); }),
            Line_Failure("exec address should be between 0000 and FFFF for a file"));
}

TEST(ResolveFileSource, FromArgumentsAndHeader) {
  const std::vector<uint8_t> with_header = Host_File("PROG", 100, 100);
  // 122 - 99 is 23, not 22, so this file has no header although its first bytes look like one.
  const std::vector<uint8_t> bad_header = Host_File("PROG", 99, 100);
  const char* kNo_Info =
      "Cannot derive file's name, load address or exec address, information not found";
  // An empty optional stands for an address left out of the command.
  const std::optional<uint32_t> ask;
  // The expected values are name, load, exec, header length and data length, in that order. With
  // the valid 122-byte file, asking for even one value gives 22 and 100, while giving all three
  // gives 0 and 122. A row with an error text has no expected source.
  struct Case {
    const char* what;
    const std::vector<uint8_t>* file;
    const char* name;
    std::optional<uint32_t> load, exec;
    File_Source expected;
    std::string error;
  } cases[] = {
      {"all asked", &with_header, "-", ask, ask, {"PROG", 0x1900, 0x8023, 22, 100}, ""},
      {"name asked", &with_header, "-", 0x2000, 0x3000, {"PROG", 0x2000, 0x3000, 22, 100}, ""},
      {"exec asked", &with_header, "X", 0x2000, ask, {"X", 0x2000, 0x8023, 22, 100}, ""},
      {"all given", &with_header, "X", 0, 0, {"X", 0, 0, 0, 122}, ""},
      {"no header", &bad_header, "-", 0x1900, 0x8023, {}, kNo_Info},
      {"bad header given", &bad_header, "X", 1, 2, {"X", 1, 2, 0, 122}, ""},
      {"big load",
       &with_header,
       "X",
       0x1FF00,
       ask,
       {},
       "load address should be between 0000 and FFFF for a file"},
      {"big exec",
       &with_header,
       "-",
       0x1900,
       0xFF8023,
       {},
       "exec address should be between 0000 and FFFF for a file"},
  };
  const Script_Line line = Test_Line("FILE");
  for (const Case& c : cases) {
    File_Source source;
    const std::string failure = Failure_Of([&] {
      source = Resolve_File_Source(line, c.name, c.load, c.exec, *c.file, c.file->size());
    });
    EXPECT_EQ(failure, c.error.empty() ? "(no failure)" : Line_Failure(c.error)) << c.what;
    // After a refusal nothing was assigned to `source`, so there are no fields to compare.
    if (!c.error.empty()) continue;
    EXPECT_EQ(source.name, c.expected.name) << c.what;
    EXPECT_EQ(source.load_address, c.expected.load_address) << c.what;
    EXPECT_EQ(source.exec_address, c.expected.exec_address) << c.what;
    EXPECT_EQ(source.header_length, c.expected.header_length) << c.what;
    EXPECT_EQ(source.length, c.expected.length) << c.what;
  }
}

TEST(ResolveFileSource, ShortFilesAndTheLengthLimit) {
  const Script_Line line = Test_Line("FILE");
  const std::vector<uint8_t> tiny = {1, 2, 3};
  EXPECT_EQ(Resolve_File_Source(line, "X", 0, 0, tiny, tiny.size()).length, 3u);
  // The name is asked for, but 3 bytes cannot hold a header and no sidecar is passed, so there is
  // nowhere to take it from.
  EXPECT_NE(Failure_Of([&] { Resolve_File_Source(line, "-", 0, 0, tiny, tiny.size()); }),
            "(no failure)");
  const std::vector<uint8_t> none;
  EXPECT_EQ(Resolve_File_Source(line, "X", 0, 0, none, 0).length, 0u);

  // Only the first bytes are handed over for a big file; its size decides.
  const std::vector<uint8_t> start(22, 0);
  // 0xFFFFFF is the largest length that 24 bits hold, and the next size up is the first one
  // refused below.
  EXPECT_EQ(Resolve_File_Source(line, "X", 0, 0, start, 0xFFFFFF).length, 0xFFFFFFu);
  // The low 32 bits of 1 << 40 are all zero, so a limit check made on a narrowed copy of the size
  // would take this file for an empty one.
  for (uint64_t size : {uint64_t{0x1000000}, uint64_t{1} << 40}) {
    EXPECT_EQ(Failure_Of([&] { Resolve_File_Source(line, "X", 0, 0, start, size); }),
              Line_Failure("file size should not exceed 16M - 1"));
  }
}

}  // namespace

namespace {

TEST(InfSidecar, TakesNameAndAddressesFromTheFirstLine) {
  // FF1900 has six digits with FF on top and gives 0x1900, whereas 31900 has five digits and stays
  // as it is. "$. 1900 8023" gives no sidecar because nothing is left of the name once "$." is
  // dropped.
  const struct {
    const char* text;
    const char* name;  // nullptr: no sidecar
    uint32_t load, exec;
  } cases[] = {
      {"$.ELITE  FF1900 FF8023 002000 Locked\n", "ELITE", 0x1900, 0x8023},
      {"NOTES 1900 8023", "NOTES", 0x1900, 0x8023},
      {"B.PROG FFFF0E00 FFFF0E00 100\r\nsecond line", "B.PROG", 0x0E00, 0x0E00},
      // Not the machine's own memory: left whole for ADD to refuse.
      {"BIG 31900 8023", "BIG", 0x31900, 0x8023},
      {"NAME 1900", nullptr, 0, 0},
      {"NAME 19G0 8023", nullptr, 0, 0},
      {"$. 1900 8023", nullptr, 0, 0},
      {"", nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<File_Info_Header> sidecar = Parse_Inf_Sidecar(c.text);
    // Stops the test at the first mismatch, because the lines below dereference the result.
    ASSERT_EQ(sidecar.has_value(), c.name != nullptr) << c.text;
    if (!sidecar) continue;
    EXPECT_EQ(sidecar->name, c.name) << c.text;
    EXPECT_EQ(sidecar->load_address, c.load) << c.text;
    EXPECT_EQ(sidecar->exec_address, c.exec) << c.text;
  }
}

TEST(InfSidecar, WrittenLinesReadBackAsTheyWere) {
  // "$.X" is written as "$.$.X", and the reader drops just one "$.", so the name survives.
  const File_Info_Header cases[] = {
      {"NOTES", 0x1900, 0x8023, 0x123},
      {"$.X", 0, 0xFFFF, 0},  // a name that begins like the directory
      {"A.B!~", 0xFFFF, 0x0E00, 0xFFFFFF},
  };
  for (const File_Info_Header& info : cases) {
    const std::string line = Format_Inf_Sidecar(info);
    const std::optional<File_Info_Header> back = Parse_Inf_Sidecar(line);
    ASSERT_TRUE(back) << line;
    EXPECT_EQ(back->name, info.name) << line;
    EXPECT_EQ(back->load_address, info.load_address) << line;
    // The length is left out of the comparison: the reader always returns 0 for it, whatever was
    // written.
    EXPECT_EQ(back->exec_address, info.exec_address) << line;
  }
  // The round trip would accept any layout the two functions agree on. This fixes the exact text,
  // with its digit counts and the newline.
  EXPECT_EQ(Format_Inf_Sidecar({"NOTES", 0x1900, 0x8023, 0x123}),
            "$.NOTES 00001900 00008023 000123\n");
}

}  // namespace
