/*
 * Checks directories byte by byte against literal offsets, so a changed layout constant in the
 * library fails here even if reading and writing still agree with each other. The tests either
 * build a directory from names or hand one a prepared 1280-byte vector, then compare raw bytes
 * with what the accessors return.
 */
#include "discs/adfs_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelbrin {
namespace {

// Takes an explicit width, so zero bytes inside the field are kept and compared too.
std::string Field(const CADFS_Directory& directory, size_t position, size_t width) {
  return std::string(reinterpret_cast<const char*>(directory.Data()) + position, width);
}

TEST(ADFSDirectory, NewRootDirectory) {
  // The root has no parent part, yet its bytes name sector 2, its own, as the parent.
  CADFS_Directory root(nullptr, 2, "$", "", "$");
  EXPECT_EQ(root.Data()[5], 0);
  EXPECT_EQ(root.Entry_Count(), 0);
  EXPECT_EQ(Field(root, 1, 4), "Hugo");
  EXPECT_EQ(Field(root, 1275, 4), "Hugo");
  // The length argument is needed because the literal contains zeros; without it the string would
  // end after the return.
  EXPECT_EQ(Field(root, 1228, 10), std::string("$\r\0\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(Field(root, 1238, 3), std::string("\x02\0\0", 3));
  EXPECT_EQ(Field(root, 1241, 19), std::string("$\r") + std::string(17, '\0'));
  EXPECT_EQ(root.Parent_Sector(), 2u);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(root.Data()[1227], 0);
  EXPECT_EQ(root.Data()[1279], 0);
}

TEST(ADFSDirectory, NamesAreCutToTheirField) {
  CADFS_Directory exact(nullptr, 2, "ABCDEFGHIJ", "", "");
  EXPECT_EQ(Field(exact, 1228, 10), "ABCDEFGHIJ");
  // The first byte behind the name holds the parent sector, which shows that no return was written
  // past a full field.
  EXPECT_EQ(exact.Data()[1238], 2);
  CADFS_Directory longer(nullptr, 2, "ABCDEFGHIJK", "", "T");
  EXPECT_EQ(Field(longer, 1228, 10), "ABCDEFGHIJ");
  EXPECT_EQ(Field(longer, 1241, 3), std::string("T\r\0", 3));
}

TEST(ADFSDirectory, SetAttributes) {
  CADFS_Directory directory(nullptr, 2, "NAME", "", "");
  // "x" matches nothing, "L" marks byte 2 and "r" byte 0: neither case nor order matters.
  directory.Set_Attributes(1228, "xLr");
  EXPECT_EQ(directory.Data()[1228], 'N' | 0x80);
  EXPECT_EQ(directory.Data()[1229], 'A');
  EXPECT_EQ(directory.Data()[1230], 'M' | 0x80);
  EXPECT_EQ(directory.Data()[1231], 'E');
  directory.Set_Attributes(1228, "xyz");
  EXPECT_EQ(directory.Data()[1229], 'A');
  directory.Set_Attributes(1228, "d");
  EXPECT_EQ(directory.Data()[1231], 'E' | 0x80);
  EXPECT_EQ(directory.Data()[1228], 'N' | 0x80);  // bits already set stay set
}

TEST(ADFSDirectory, EntryCountStopsAtTheFirstZeroByte) {
  // No byte is zero, so only the limit of 47 ends the count.
  std::vector<uint8_t> bytes(1280, 0x41);
  CADFS_Directory full(bytes.data(), nullptr);
  EXPECT_EQ(full.Entry_Count(), 47);
  bytes[5] = 0;
  CADFS_Directory empty(bytes.data(), nullptr);
  EXPECT_EQ(empty.Entry_Count(), 0);
  bytes[5] = 0x41;
  // Entry 3 starts at 83. The entries behind it are not zero but no longer count.
  bytes[5 + 26 * 3] = 0;
  CADFS_Directory three(bytes.data(), nullptr);
  EXPECT_EQ(three.Entry_Count(), 3);
}

TEST(ADFSDirectory, EntryFields) {
  // Little-endian fields: 00 05 00 00 is length 1280, and 34 12 56 is sector 0x561234.
  std::vector<uint8_t> bytes(1280, 0);
  const uint8_t entry[26] = {'A',  'B',  'C',  'D' | 0x80, 0,    0,    0,    0, 0,
                             0,    1,    2,    3,          4,    5,    6,    7, 8,
                             0x00, 0x05, 0x00, 0x00,       0x34, 0x12, 0x56, 9};
  std::copy(entry, entry + 26, bytes.begin() + 5 + 26);
  bytes[5] = 'X';
  CADFS_Directory directory(bytes.data(), nullptr);
  CADFS_Directory::iterator it(directory, 1);
  EXPECT_TRUE(it.Is_Directory());
  EXPECT_EQ(it.Length(), 1280u);
  EXPECT_EQ(it.Start_Sector(), 0x561234u);
  // The value needs 25 bits. Its top bit is dropped and must not reach the sequence number behind
  // the field, which stays 9.
  it.Set_Start_Sector(0x1000007);
  EXPECT_EQ(it.Start_Sector(), 7u);
  EXPECT_EQ(directory.Data()[5 + 26 + 25], 9);
  EXPECT_FALSE(directory.begin().Is_Directory());
}

}  // namespace
}  // namespace quelbrin
