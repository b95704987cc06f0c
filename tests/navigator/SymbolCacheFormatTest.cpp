// The cache file's one object: its exact byte layout, reading it back, and refusing
// every stream that is not a whole, consistent table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/DeclarationRecording.h"
#include "navigator/SymbolCacheFormat.h"
#include "support/SampleDeclarations.h"

namespace tolmar {
namespace {

// Takes int values so that bytes above 127, such as 0xFF, can be written in a braced list without
// a narrowing error. Each one is cut to a single char.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A variable AB on line 2 whose scope ends at (7, 10), a method marker T, three lines
// and the unit Crt.
DeclarationTable SmallTable() {
  DeclarationTable table;
  RecordSymbol(table, tk::Identifier, "ab", {5, 2}, tk::Var, 0, 1);
  // Closes the scope of AB only, because T is not recorded yet. T therefore keeps the open scope
  // (32767, 32767); with the two calls swapped the table would no longer match the bytes below.
  CloseScopes(table, 0, {7, 10});
  RecordSymbol(table, tk::None, "T", {-1, -1}, tk::Method, 2, 0);
  PrepareLineDepths(table, 3);
  StoreLineDepth(table, 1, 1);
  StoreLineDepth(table, 2, 0x11);
  AddUsedUnit(table, "Crt");
  return table;
}

// Numbers of two bytes have the low byte first, so 0xFF, 0x7F is 32767, and a name is one length
// byte followed by its characters. The number before each group is its offset: the AB record takes
// 20 bytes, from 8 up to 28, and the whole object 64. The tests below patch single bytes by these
// offsets, so a change of the layout moves them too.
const std::string SmallTableBytes =
    Bytes({103,  0,                              // 0: the table object
           2,    0,    10,   0,    10,   0,      // 2: two records, room 10, step 10
           102,  0,    2,    'A',  'B',          // 8: a record named AB
           3,    65,                             // identifier, var
           5,    0,    2,    0,                  // Position: column 5, line 2
           7,    0,    10,   0,                  // ScopeEnd: column 7, line 10
           0,    0,    1,    0xFF, 0xFF,         // RecordDepth 0, RoutineDepth 1, Reserved -1
           102,  0,    1,    'T',  0,    7,      // 28: the marker T: code 0, kind 7
           0xFF, 0xFF, 0xFF, 0xFF,               // Position (-1, -1)
           0xFF, 0x7F, 0xFF, 0x7F,               // the open scope (32767, 32767)
           2,    0,    0,    0xFF, 0xFF,         // RecordDepth 2, RoutineDepth 0, Reserved -1
           3,    0,    0,    1,    0x11,         // 47: three line depths
           1,    0,    10,   0,    10,   0,      // 52: one unit name, room 10, step 10
           100,  0,    3,    'C',  'r',  't'});  // 58: the unit Crt

TEST(SymbolCacheFormatTest, SmallTableIsWrittenInTheExactLayout) {
  EXPECT_EQ(WriteSymbolCacheObject(SmallTable()), SmallTableBytes);
}

TEST(SymbolCacheFormatTest, WrittenTableReadsBackIdentically) {
  const DeclarationTable shapes = test::ShapesTable();
  const std::string bytes = WriteSymbolCacheObject(shapes);
  DeclarationTable read;
  ASSERT_TRUE(ReadSymbolCacheObject(bytes, read, static_cast<int>(shapes.LineDepths.size())));
  EXPECT_TRUE(read == shapes);
  EXPECT_EQ(read.Records.Capacity(), 30);
  // Writing the table again also covers what the comparison of the tables may not, since the room
  // and step of both lists are part of the bytes.
  EXPECT_EQ(WriteSymbolCacheObject(read), bytes);

  DeclarationTable small;
  // Without a line count the reader has no document to compare with, and the depths are taken as
  // stored.
  ASSERT_TRUE(ReadSymbolCacheObject(SmallTableBytes, small));
  EXPECT_TRUE(small == SmallTable());
}

TEST(SymbolCacheFormatTest, RoomAndGrowthStepAreRestoredWithTheLists) {
  std::string bytes = SmallTableBytes;
  // Changes the low byte only; the high byte is 0 already, so the room becomes 40.
  bytes[4] = 40;  // record list room
  bytes[6] = 25;  // record list step
  bytes[54] = 3;  // unit list room
  bytes[56] = 7;  // unit list step
  DeclarationTable table;
  ASSERT_TRUE(ReadSymbolCacheObject(bytes, table));
  EXPECT_EQ(table.Records.Capacity(), 40);
  EXPECT_EQ(table.Records.GrowthStep(), 25);
  EXPECT_EQ(table.UsedUnits.Capacity(), 3);
  EXPECT_EQ(table.UsedUnits.GrowthStep(), 7);
  for (int i = 0; i < 3; ++i) AddUsedUnit(table, "U");
  // The list held one name with room for 3. Three more make 4, so it grows once by the restored
  // step: 3 + 7 = 10.
  EXPECT_EQ(table.UsedUnits.Capacity(), 10);
  EXPECT_EQ(WriteSymbolCacheObject(table).substr(2, 6), Bytes({2, 0, 40, 0, 25, 0}));
}

// Cuts the 64 bytes at each length from 0 to 63, so the end falls once inside every field, count
// and name.
TEST(SymbolCacheFormatTest, EveryTruncationIsRefused) {
  for (std::size_t length = 0; length < SmallTableBytes.size(); ++length) {
    SCOPED_TRACE(length);
    DeclarationTable table;
    EXPECT_FALSE(ReadSymbolCacheObject(SmallTableBytes.substr(0, length), table));
  }
}

// A row overwrites bytes at one offset and leaves the length as it was, so the changed value alone
// must cause the refusal. The oversized record count also raises the room to the same 16252, which
// gets it past the comparison of the two. The line count of 16 is one more than the 15 bytes that
// follow it.
TEST(SymbolCacheFormatTest, InconsistentStreamsAreRefusedAndLeaveTheTableAsItWas) {
  struct Row {
    const char* name;
    std::size_t offset;
    std::string replacement;
  } rows[] = {
      {"another object type", 0, Bytes({102, 0})},
      {"a foreign file", 0, "PK\x03\x04"},
      {"a negative record count", 2, Bytes({0xFF, 0xFF})},
      {"a record count above the room", 2, Bytes({11, 0})},
      {"an oversized record count", 2, Bytes({0x7C, 0x3F, 0x7C, 0x3F})},
      {"a room above the list limit", 4, Bytes({0xFD, 0x3F})},
      {"a growth step of 0", 6, Bytes({0, 0})},
      {"a negative growth step", 6, Bytes({0xF6, 0xFF})},
      {"an absent record", 8, Bytes({0, 0})},
      {"a unit name where a record belongs", 8, Bytes({100, 0})},
      {"a name longer than the stream", 10, Bytes({250})},
      {"a negative line count", 47, Bytes({0xFF, 0xFF})},
      {"a line count beyond the stream", 47, Bytes({0x10, 0x00})},
      {"a unit count above the room", 52, Bytes({11, 0})},
      {"an oversized unit count", 52, Bytes({9, 0})},
      {"an absent unit name", 58, Bytes({0, 0})},
      {"a record where a unit name belongs", 58, Bytes({102, 0})},
      {"a unit name longer than the stream", 60, Bytes({4})},
  };
  // A filled table that differs from the one in the stream, so that even a partly stored result
  // would show in the comparison.
  const DeclarationTable before = test::ShapesTable();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string bytes = SmallTableBytes;
    // Guards the table of rows: a replacement running past the end would lengthen the stream and
    // test something else.
    ASSERT_LE(row.offset + row.replacement.size(), bytes.size());
    bytes.replace(row.offset, row.replacement.size(), row.replacement);
    DeclarationTable table = before;
    EXPECT_FALSE(ReadSymbolCacheObject(bytes, table));
    EXPECT_TRUE(table == before);
  }
}

// A whole table at the front is not enough; the stream must end with it, whether one zero byte
// follows or a second complete table.
TEST(SymbolCacheFormatTest, BytesAfterTheObjectAreRefused) {
  DeclarationTable table;
  EXPECT_FALSE(ReadSymbolCacheObject(SmallTableBytes + Bytes({0}), table));
  EXPECT_FALSE(ReadSymbolCacheObject(SmallTableBytes + SmallTableBytes, table));
}

// The count must be equal, not just large enough: the table has three lines and is refused for a
// document of four as well as for one of two.
TEST(SymbolCacheFormatTest, LineDepthsMustCoverTheDocumentsLines) {
  DeclarationTable table;
  EXPECT_FALSE(ReadSymbolCacheObject(SmallTableBytes, table, 4));
  EXPECT_FALSE(ReadSymbolCacheObject(SmallTableBytes, table, 2));
  EXPECT_TRUE(ReadSymbolCacheObject(SmallTableBytes, table, 3));
}

}  // namespace
}  // namespace tolmar
