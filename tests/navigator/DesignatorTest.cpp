// The designator under the cursor, in normal and relaxed mode.
#include <gtest/gtest.h>

#include <string>

#include "navigator/Designator.h"
#include "document/TextDocument.h"
#include "support/EditedDocument.h"
#include "support/ScriptedMessageHost.h"

namespace tolmar {
namespace {

// x at column 2, aa at 7 and 8, bb at 10 and 11, cc at 14 and 15 (0-based).
const std::string SampleLine = "  x := aa.bb^.cc;";

class DesignatorTest : public ::testing::Test {
 protected:
  // Relaxed mode is kept outside the fixture, so it is switched off again for the tests that
  // follow, among them the one that expects it to be off at the start.
  void TearDown() override { SetRelaxedMode(false); }

  CursorDesignator ScanAt(const std::string& line, int column, bool relaxed) {
    document_ = test::DocumentOfLines({"first line", line});
    document_->PlaceCursor(static_cast<std::int16_t>(column), 1);
    SetRelaxedMode(relaxed);
    return ScanDesignator(*document_);
  }

  // Collects the message boxes a scan raises, so a test can check their text or that there were
  // none.
  test::ScriptedMessageHost host_;
  std::unique_ptr<TextDocument> document_;
};

TEST_F(DesignatorTest, SampleLineInBothModes) {
  // In normal mode position is the column two past the last letter of the first name: aa ends at
  // 8, which gives 10. In relaxed mode only the word itself counts: bb ends at 11, which gives 13.
  // On the caret nothing is found and the cursor's own column 12 stays. In "a.1b" the part under
  // the cursor starts with a digit, so the designator is there but the word is empty.
  struct Row {
    const char* name;
    std::string line;
    int column;
    bool relaxed;
    std::string word;
    std::string designator;
    std::string firstName;
    int position;
  } rows[] = {
      {"on the first b", SampleLine, 10, false, "bb", "aa.bb^.cc", "aa", 10},
      {"on the first b, relaxed", SampleLine, 10, true, "bb", "bb", "bb", 13},
      {"on the second a", SampleLine, 8, false, "aa", "aa.bb^.cc", "aa", 10},
      {"on the c after the caret", SampleLine, 14, false, "cc", "aa.bb^.cc", "aa", 10},
      {"on the caret itself", SampleLine, 12, false, "", "", "", 12},
      {"on the blank after x", SampleLine, 3, false, "x", "x", "x", 4},
      {"on x", SampleLine, 2, false, "x", "x", "x", 4},
      {"blank just behind the designator", "p^.next := 1", 7, false, "next", "p^.next", "p", 2},
      {"on a call's name", "f(x).y", 0, false, "f", "f", "f", 2},
      {"relaxed after a call", "f(x).y", 5, true, "y", "y", "y", 7},
      {"number in a designator", "a.1b", 2, false, "", "a.1b", "a", 2},
      {"underscore names", "_a1.b_2", 5, false, "b_2", "_a1.b_2", "_a1", 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CursorDesignator d = ScanAt(row.line, row.column, row.relaxed);
    EXPECT_EQ(d.Word, row.word);
    EXPECT_EQ(d.Designator, row.designator);
    EXPECT_EQ(d.FirstName, row.firstName);
    EXPECT_EQ(d.Position.Column, row.position);
    EXPECT_EQ(d.Position.Line, 1);
  }
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(DesignatorTest, NothingFoundKeepsTheCursorPosition) {
  // The second and third rows put the cursor just past the last character. "p^.next" has seven
  // characters, so column 7 finds nothing, whereas a blank that is really there behind the word,
  // as in "p^.next := 1", still finds next.
  struct Row {
    const char* name;
    std::string line;
    int column;
  } rows[] = {
      {"blank at column 0", SampleLine, 0},
      {"just past the end of the line", SampleLine, 17},
      {"past the end right behind a word", "p^.next", 7},
      {"on an operator", SampleLine, 5},
      {"number", "a := 15", 6},
      {"empty line", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CursorDesignator d = ScanAt(row.line, row.column, false);
    EXPECT_EQ(d.Word, "");
    EXPECT_EQ(d.Position.Line, 1);
  }
  // Repeats one row to check the remaining fields: the column stays where the cursor was and both
  // names are empty.
  const CursorDesignator beyond = ScanAt(SampleLine, 17, false);
  EXPECT_EQ(beyond.Position.Column, 17);
  EXPECT_EQ(beyond.Designator, "");
  EXPECT_EQ(beyond.FirstName, "");
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(DesignatorTest, DesignatorAfterACallOrIndexCannotBeScanned) {
  // Going left from the word, the scan meets a closing bracket it cannot step over. It gives up,
  // and the message ends with that bracket.
  struct Row {
    const char* name;
    std::string line;
    int column;
    std::string shown;
  } rows[] = {
      {"after a call", "f(x).y", 5, "Cannot scan expression -- )"},
      {"after an index", "a[1]^.z", 6, "Cannot scan expression -- ]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The host lives as long as the test, so without this the second row would count two boxes.
    host_.Clear();
    const CursorDesignator d = ScanAt(row.line, row.column, false);
    EXPECT_EQ(d.Word, "");
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].Text, row.shown);
    EXPECT_EQ(host_.Boxes()[0].Title, "Error");
  }
  host_.Clear();
  // Relaxed mode takes only the word under the cursor and does not reach the bracket to its left,
  // so the same place gives a result and no message.
  EXPECT_EQ(ScanAt("a[1]^.z", 6, true).Word, "z");
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(DesignatorTest, ScansTheLineAsTheUserSeesItAndStoresIt) {
  document_ = test::DocumentOfLines({"abc"});
  document_->PlaceCursor(3, 0);
  document_->InsertChar('.');
  document_->InsertChar('d');
  const CursorDesignator d = ScanDesignator(*document_);
  EXPECT_EQ(d.Word, "d");
  EXPECT_EQ(d.Designator, "abc.d");
  // Nothing but the scan runs between the typing and this check, so callers can rely on the stored
  // line matching the scanned one afterwards.
  EXPECT_EQ(document_->StoredLine(0), "abc.d");
}

TEST_F(DesignatorTest, CursorsOutsideTheLineFindNothingAndReadNothingOutsideIt) {
  // With 255 characters the last column is 254: the cursor there gets the whole name, and one
  // column further gets nothing.
  const std::string fullName = "a" + std::string(254, 'b');  // 255 characters, one name
  struct Row {
    const char* name;
    std::string line;
    TextPosition cursor;
    std::string word;
  } rows[] = {
      {"negative column", "abc", {-1, 1}, ""},
      {"most negative column", "abc", {-32768, 1}, ""},
      {"largest column", "abc", {32767, 1}, ""},
      {"line past the document", "abc", {0, 9}, ""},
      {"negative line", "abc", {0, -4}, ""},
      {"last character of a full line", fullName, {254, 1}, fullName},
      {"just behind a full line", fullName, {255, 1}, ""},
      {"closing parenthesis at column 0", ")a", {1, 1}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    document_ = test::DocumentOfLines({"first line", row.line});
    // The cursor is assigned directly, without PlaceCursor, so the current line has to be loaded
    // by hand before the scan reads it.
    document_->Cursor = row.cursor;
    document_->LoadCurrentLine();
    const CursorDesignator d = ScanDesignator(*document_);
    EXPECT_EQ(d.Word, row.word);
    // Holds for every row, including the full line whose name alone already has 255 characters.
    EXPECT_LE(d.Designator.size(), 255u);
  }
}

TEST_F(DesignatorTest, RelaxedModeStartsOff) {
  EXPECT_FALSE(RelaxedMode());
}

}  // namespace
}  // namespace tolmar
