// Cursor bounds, selection, typing, line edits and the Edit menu commands of a document.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "document/ClipboardBuffer.h"
#include "document/TextDocument.h"
#include "platform/ClipboardHost.h"
#include "support/EditedDocument.h"
#include "support/ScriptedMessageHost.h"

namespace tolmar {
namespace {

using Lines = std::vector<std::string>;

}  // namespace

// GoogleTest finds this through the namespace of the argument's type, and that lookup does not see
// into an unnamed namespace. With it a failed comparison shows column and line instead of raw
// bytes.
static void PrintTo(const TextPosition& p, std::ostream* out) {
  *out << "(column " << p.Column << ", line " << p.Line << ")";
}

namespace {

// Gives each test a scripted message host and a clipboard in memory. A test must call Open before
// Doc(), since document_ is null until then. Most edits work on CurrentLine, the edit buffer of
// the cursor line, and the stored lines change only when that buffer is written back, so the tests
// look at both.
class DocumentEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clipboard buffer is shared by the whole process, so text left by an earlier test is
    // dropped before the in-memory clipboard is installed.
    FreeClipboardBuffer();
    SetClipboardHost(&clipboard_);
  }
  void TearDown() override {
    // The installed host is a pointer to a member of this fixture, so it is detached before that
    // member is destroyed.
    SetClipboardHost(nullptr);
    FreeClipboardBuffer();
  }

  // Replaces the document only. Recorded boxes and clipboard text carry over, which is why tests
  // that open several documents call host_.Clear() in between.
  void Open(const Lines& lines) { document_ = test::DocumentOfLines(lines); }
  TextDocument& Doc() { return *document_; }
  std::vector<std::string> Shown() const { return host_.BoxTexts(); }
  // Writes both ends directly, without any bounds check. The end is inclusive: {1, 0} to {3, 0}
  // covers three characters.
  void Select(TextPosition start, TextPosition end) {
    Doc().SelStart = start;
    Doc().SelEnd = end;
  }

  test::ScriptedMessageHost host_;
  MemoryClipboard clipboard_;
  std::unique_ptr<TextDocument> document_;
};

// ---- Cursor and selection bounds ----

TEST_F(DocumentEditingTest, ClampPositionBoundsColumnByLongestLineAndLineByDocument) {
  Open({"abc", "0123456789", "x"});
  struct Row {
    const char* name;
    TextPosition in;
    TextPosition out;
  } rows[] = {
      {"inside", {2, 1}, {2, 1}},
      {"negative column", {-4, 1}, {0, 1}},
      {"column beyond longest line", {30, 0}, {10, 0}},
      {"beyond a short line but within the longest", {8, 2}, {8, 2}},
      {"line past the end", {1, 9}, {1, 2}},
      {"negative line", {1, -3}, {1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // ClampPosition changes its argument in place, so it gets a copy and the row keeps its input.
    TextPosition p = row.in;
    Doc().ClampPosition(p);
    EXPECT_EQ(p, row.out);
  }
}

TEST_F(DocumentEditingTest, PlaceCursorStoresTheLineItLeavesAndLoadsTheNewOne) {
  Open({"abc", "def"});
  Doc().PlaceCursor(3, 0);
  ASSERT_TRUE(Doc().InsertChar('X'));
  EXPECT_EQ(Doc().StoredLine(0), "abc");  // not yet stored
  Doc().PlaceCursor(0, 1);
  // Leaving the line stores the buffer "abcX " without the blank that typing at the end had added.
  EXPECT_EQ(Doc().StoredLine(0), "abcX");
  EXPECT_EQ(Doc().CurrentLine, "def");
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{0, 1}));
}

TEST_F(DocumentEditingTest, PlaceCursorOutsideTheDocumentClampsBackAndDropsTrailingBlanks) {
  Open({"abc"});
  Doc().PlaceCursor(3, 0);
  Doc().InsertChar('X');
  // Typing at the end of a line keeps one blank behind the new character, and the cursor stands on
  // it at column 4.
  EXPECT_EQ(Doc().CurrentLine, "abcX ");
  Doc().PlaceCursor(1, 5);
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{1, 0}));
  EXPECT_EQ(Doc().CurrentLine, "abcX");
}

// Column 0 steps to the previous line's last character, not behind it: "abc" gives column 2. An
// empty line has no last character and gives 0, never -1.
TEST_F(DocumentEditingTest, StepBackGoesToTheLastCharacterOfThePreviousLine) {
  Open({"abc", "", "de"});
  struct Row {
    const char* name;
    TextPosition in;
    TextPosition out;
  } rows[] = {
      {"start of document stays", {0, 0}, {0, 0}},
      {"within a line", {2, 2}, {1, 2}},
      {"column 0 to the previous line's last character", {0, 1}, {2, 0}},
      {"empty previous line gives column 0", {0, 2}, {0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TextPosition p = row.in;
    Doc().StepBack(p);
    EXPECT_EQ(p, row.out);
  }
}

TEST_F(DocumentEditingTest, SelectionEndsBeforeTheCursorAndStartsAtIt) {
  Open({"l0", "l1", "abc", "l3", "line4", "line5"});
  Doc().PlaceCursor(0, 5);
  Doc().SetSelectionEnd();
  EXPECT_EQ(Doc().SelEnd, (TextPosition{4, 4}));  // last character of line 4

  // "abc" ends at column 3. A start at column 8 lies beyond that and moves to the next line, while
  // column 3 itself stays, so that a selection can begin with the line break.
  Doc().PlaceCursor(8, 2);
  Doc().AnchorSelectionStart();
  EXPECT_EQ(Doc().SelStart, (TextPosition{0, 3}));  // beyond a 3-character line

  Doc().PlaceCursor(3, 2);
  Doc().AnchorSelectionStart();
  EXPECT_EQ(Doc().SelStart, (TextPosition{3, 2}));  // at the end of the line it stays

  Doc().PlaceCursor(5, 4);
  Doc().SetSelectionEnd();
  EXPECT_EQ(Doc().SelEnd, (TextPosition{4, 4}));  // column taken back to the line's length
}

TEST_F(DocumentEditingTest, ClickWithoutMovementLeavesAnEmptySelection) {
  Open({"abc"});
  Doc().PlaceCursor(2, 0);
  Doc().AnchorSelectionStart();
  // The start is {2, 0} and the end steps back to {1, 0}. An inclusive end before the start is
  // what makes a selection empty.
  Doc().SetSelectionEnd();
  EXPECT_FALSE(Doc().HasSelection());
  Doc().ClearSelection();
  EXPECT_EQ(Doc().SelStart, (TextPosition{0, 0}));
  // Column -1 is the regular end of a cleared selection: with both ends at {0, 0} one character
  // would be selected.
  EXPECT_EQ(Doc().SelEnd, (TextPosition{-1, 0}));
  EXPECT_FALSE(Doc().HasSelection());
}

// ---- Typing ----

TEST_F(DocumentEditingTest, TypingPadsBeyondTheEndAndInsertsInsideTheText) {
  // Here buffer is CurrentLine right after typing and stored is what StoreCurrentLine keeps of it.
  // Typing X at column 5 of "abc" pads two blanks, inserts X and leaves one blank behind it,
  // giving "abc  X ". The second line of that row is there only to let the cursor reach column 5.
  struct Row {
    const char* name;
    Lines lines;
    TextPosition cursor;
    std::string typed;
    std::string buffer;
    int column;
    std::string stored;
    int longest;
  } rows[] = {
      {"at the end", {"abc"}, {3, 0}, "X", "abcX ", 4, "abcX", 5},
      {"beyond the end", {"abc", "0123456789"}, {5, 0}, "X", "abc  X ", 6, "abc  X", 10},
      {"inside", {"abc"}, {1, 0}, "X", "aXbc", 2, "aXbc", 4},
      {"two at the end of the longest line",
       {"0123456789"},
       {10, 0},
       "XY",
       "0123456789XY ",
       12,
       "0123456789XY",
       13},
      {"tab", {"ab"}, {1, 0}, "\t", "a\tb", 2, "a\tb", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open(row.lines);
    Doc().PlaceCursor(row.cursor.Column, row.cursor.Line);
    for (char c : row.typed) EXPECT_TRUE(Doc().InsertChar(c));
    EXPECT_EQ(Doc().CurrentLine, row.buffer);
    EXPECT_EQ(Doc().CursorColumn(), row.column);
    // The blank behind the cursor counts here: "abcX " gives 5 although only 4 characters are
    // stored. Two typed characters share one such blank, so 10 becomes 13 and not 14.
    EXPECT_EQ(Doc().LongestLine, row.longest);
    EXPECT_TRUE(Doc().Modified);
    EXPECT_TRUE(Doc().SymbolsStale);
    // Typing changes a single line and does not ask for a full repaint, unlike splitting and
    // joining.
    EXPECT_FALSE(Doc().RepaintAll);
    Doc().StoreCurrentLine();
    EXPECT_EQ(Doc().StoredLine(row.cursor.Line), row.stored);
  }
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(DocumentEditingTest, TypingRefusesCharactersOutsideTheTypedSetSilently) {
  Open({"ab"});
  // Control characters other than tab, and bytes from 128 up, are refused by the return value
  // alone. No box appears, in contrast to a line that is too long.
  for (int c : {0, 8, 13, 27, 128, 200, 255}) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(Doc().InsertChar(static_cast<char>(c)));
  }
  EXPECT_EQ(Doc().CurrentLine, "ab");
  EXPECT_FALSE(Doc().Modified);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(DocumentEditingTest, TypingNeverMakesALineLongerThan255) {
  const std::string long253(253, 'a');
  // The limit applies to the buffer, which may include the blank behind the cursor. 253 characters
  // plus X and that blank make 255 and pass, while a line of 254 is refused even at column 0. At
  // column 254 of "ab" the padding gives 2 + 252 + 1 = 255, which fits; column 255 would need 256.
  // The second line of 255 lets the cursor get that far.
  struct Row {
    const char* name;
    Lines lines;
    TextPosition cursor;
    bool accepted;
    std::string stored;  // line 0 after storing
  } rows[] = {
      {"line of 254 characters", {std::string(254, 'a')}, {0, 0}, false, std::string(254, 'a')},
      {"253 characters, typed at the end", {long253}, {253, 0}, true, long253 + "X"},
      {"column 254 of a short line",
       {"ab", std::string(255, 'z')},
       {254, 0},
       true,
       "ab" + std::string(252, ' ') + "X"},
      {"column 255 of a short line", {"ab", std::string(255, 'z')}, {255, 0}, false, "ab"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Shown() returns every box since the last clear, so a refusal in one row would otherwise
    // appear in the next.
    host_.Clear();
    Open(row.lines);
    Doc().PlaceCursor(row.cursor.Column, row.cursor.Line);
    EXPECT_EQ(Doc().InsertChar('X'), row.accepted);
    EXPECT_LE(Doc().CurrentLine.size(), 255u);
    EXPECT_EQ(Doc().Modified, row.accepted);
    EXPECT_EQ(Shown(), row.accepted ? Lines{} : Lines{"Line too long"});
    if (!row.accepted) {
      EXPECT_EQ(host_.Boxes()[0].Title, "Error");
    }
    Doc().StoreCurrentLine();
    EXPECT_EQ(Doc().StoredLine(0), row.stored);
  }
}

TEST_F(DocumentEditingTest, AfterTypingAtTheEndOfA253CharacterLineTheBufferIsFull) {
  Open({std::string(253, 'a')});
  Doc().PlaceCursor(253, 0);
  ASSERT_TRUE(Doc().InsertChar('X'));
  EXPECT_EQ(Doc().CurrentLine.size(), 255u);  // the typed blank behind the X counts
  // The buffer length decides, not the stored length: without the blank only 254 characters would
  // be stored, yet Y is refused.
  EXPECT_FALSE(Doc().InsertChar('Y'));
  EXPECT_EQ(Shown(), Lines{"Line too long"});
}

// ---- Line edits ----

TEST_F(DocumentEditingTest, SplitLineKeepsLeadingBlanksOfTheSecondPart) {
  // In the last row column 7 exceeds the longest line, "next", so the cursor lands on column 4.
  // That is still behind "abc", and the split leaves an empty second line without padding the
  // first.
  struct Row {
    const char* name;
    std::string line;
    int column;
    Lines after;
  } rows[] = {
      {"between blanks", "ab  cd", 2, {"ab", "  cd", "next"}},
      {"at column 0", "abc", 0, {"", "abc", "next"}},
      {"beyond the end", "abc", 7, {"abc", "", "next"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open({row.line, "next"});
    Doc().PlaceCursor(static_cast<std::int16_t>(row.column), 0);
    Doc().SplitLine();
    EXPECT_EQ(test::StoredLines(Doc()), row.after);
    EXPECT_EQ(Doc().CursorPosition(), (TextPosition{0, 1}));
    EXPECT_EQ(Doc().CurrentLine, row.after[1]);
    // Every line below the split moves down, so repainting the cursor line would not be enough.
    EXPECT_TRUE(Doc().RepaintAll);
    EXPECT_TRUE(Doc().Modified);
  }
}

TEST_F(DocumentEditingTest, SplitLineStoresTheEditBufferWithoutTrailingBlanks) {
  Open({"abc"});
  Doc().PlaceCursor(3, 0);
  Doc().InsertChar('X');  // buffer "abcX "
  Doc().PlaceCursor(1, 0);
  // The blank from typing went when PlaceCursor stored the line, or at the latest when the split
  // stores both parts; otherwise the second part would be "bcX ".
  Doc().SplitLine();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"a", "bcX"}));
}

TEST_F(DocumentEditingTest, SplitLineIsRefusedWhenTheDocumentIsFull) {
  // Fills the document to its line limit. The split must notice this before it cuts the line, as
  // cursor, line count and Modified all stay as they were.
  Open(Lines(TextDocument::MaxLines, "x"));
  Doc().PlaceCursor(1, 5);
  Doc().SplitLine();
  EXPECT_EQ(Doc().LineCount(), TextDocument::MaxLines);
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{1, 5}));
  EXPECT_FALSE(Doc().Modified);
  EXPECT_EQ(Shown(), Lines{"Too many lines"});
}

// The join takes the first line from the edit buffer. After typing X behind "ab" that is "abX ",
// so the result is "abX cd". Blanks between the text and a cursor standing further right are not
// added: "ab" with the cursor at column 6 still gives "abcd".
TEST_F(DocumentEditingTest, JoinWithNextAppendsTheNextLineAsItStands) {
  struct Row {
    const char* name;
    Lines lines;
    TextPosition cursor;
    std::string typed;
    Lines after;
    int column;
  } rows[] = {
      {"plain", {"ab", "cd", "ef"}, {1, 0}, "", {"abcd", "ef"}, 1},
      {"cursor beyond the end adds no blanks",
       {"ab", "cd", "0123456789"},
       {6, 0},
       "",
       {"abcd", "0123456789"},
       6},
      {"blank typed at the end stays between", {"ab", "cd"}, {2, 0}, "X", {"abX cd"}, 3},
      {"empty next line", {"ab", "", "ef"}, {0, 0}, "", {"ab", "ef"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open(row.lines);
    Doc().PlaceCursor(row.cursor.Column, row.cursor.Line);
    for (char c : row.typed) Doc().InsertChar(c);
    Doc().JoinWithNext();
    EXPECT_EQ(test::VisibleLines(Doc()), row.after);
    // Unlike typing, a join reaches the stored lines at once, so the stored text must equal the
    // visible text.
    EXPECT_EQ(test::StoredLines(Doc()), row.after);
    EXPECT_EQ(Doc().CursorColumn(), row.column);
    EXPECT_TRUE(Doc().RepaintAll);
  }
}

TEST_F(DocumentEditingTest, JoinWithNextRaisesLongestLine) {
  Open({"abcdef", "ghijkl"});
  Doc().JoinWithNext();
  EXPECT_EQ(Doc().LongestLine, 12);
}

TEST_F(DocumentEditingTest, JoinWithNextOnTheLastLineChangesNothing) {
  Open({"ab", "cd"});
  // With no next line the join returns before it marks anything: neither Modified nor RepaintAll
  // is set.
  Doc().PlaceCursor(0, 1);
  Doc().JoinWithNext();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"ab", "cd"}));
  EXPECT_FALSE(Doc().Modified);
  EXPECT_FALSE(Doc().RepaintAll);
}

TEST_F(DocumentEditingTest, JoinThatWouldExceed255IsRefusedAndLosesNothing) {
  const std::string a(200, 'a');
  const std::string b(200, 'b');
  Open({a, b});
  Doc().PlaceCursor(200, 0);
  // Column 200 is the end of the line, so this deletion is a join. It would need 400 characters
  // and is refused with both lines intact.
  Doc().DeleteChar();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{a, b}));
  EXPECT_EQ(Shown(), Lines{"Line too long"});

  host_.Clear();
  Doc().PlaceCursor(0, 1);
  Doc().Backspace();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{a, b}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{0, 1}));  // the cursor did not move
  EXPECT_EQ(Shown(), Lines{"Line too long"});

  // Exactly 255 still joins.
  Open({std::string(100, 'a'), std::string(155, 'b')});
  // 100 + 155 = 255 is the longest join that is accepted.
  Doc().JoinWithNext();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{std::string(100, 'a') + std::string(155, 'b')}));
  EXPECT_EQ(Doc().LongestLine, 255);
}

TEST_F(DocumentEditingTest, BackspaceDeletesBeforeTheCursorOrJoinsLines) {
  // Backspace acts by where the cursor stands. Within or just behind the text it deletes the
  // character before it. At column 0 it joins onto the previous line and the cursor takes that
  // line's old length, 3 for "abc". Further right than the end it joins the next line and only
  // steps one column left, so 10 becomes 9 although the text now ends at 6.
  struct Row {
    const char* name;
    Lines lines;
    TextPosition cursor;
    Lines after;
    TextPosition cursorAfter;
  } rows[] = {
      {"inside a line", {"abc"}, {2, 0}, {"ac"}, {1, 0}},
      {"column 0 joins onto the previous line",
       {"l0", "l1", "l2", "abc", "def"},
       {0, 4},
       {"l0", "l1", "l2", "abcdef"},
       {3, 3}},
      {"far beyond the end joins the next line",
       {"abc", "def", "0123456789"},
       {10, 0},
       {"abcdef", "0123456789"},
       {9, 0}},
      {"one past the end joins too", {"abc", "defgh"}, {4, 0}, {"abcdefgh"}, {3, 0}},
      {"just behind the last character", {"abc", "defgh"}, {3, 0}, {"ab", "defgh"}, {2, 0}},
      {"column 0 of line 0", {"abc", "def"}, {0, 0}, {"abc", "def"}, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open(row.lines);
    Doc().PlaceCursor(row.cursor.Column, row.cursor.Line);
    Doc().Backspace();
    EXPECT_EQ(test::VisibleLines(Doc()), row.after);
    EXPECT_EQ(Doc().CursorPosition(), row.cursorAfter);
    EXPECT_TRUE(Doc().Modified);
  }
}

TEST_F(DocumentEditingTest, DeleteCharRemovesAtTheCursorOrJoinsTheNextLine) {
  Open({"abc", "def"});
  Doc().PlaceCursor(1, 0);
  Doc().DeleteChar();
  EXPECT_EQ(Doc().CurrentLine, "ac");
  // Column 2 is the end of "ac", so the second deletion joins instead of removing a character.
  Doc().PlaceCursor(2, 0);
  Doc().DeleteChar();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"acdef"}));

  Open({"abc", "def"});
  Doc().PlaceCursor(3, 1);
  Doc().DeleteChar();  // end of the last line
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"abc", "def"}));
  EXPECT_TRUE(Doc().Modified);
  EXPECT_FALSE(Doc().RepaintAll);
}

TEST_F(DocumentEditingTest, DeleteLineTakesTheLineWithItsUnsavedEdits) {
  Open({"a", "b", "c"});
  Doc().PlaceCursor(1, 1);
  Doc().InsertChar('X');
  // The typed X exists only in the edit buffer, which must go with the line and not be written
  // into the line that takes its place.
  Doc().DeleteLine();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"a", "c"}));
  // The column is kept although "c" has one character; a cursor beyond the text of its line is
  // allowed.
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{2, 1}));
  EXPECT_EQ(Doc().CurrentLine, "c");
  EXPECT_TRUE(Doc().RepaintAll);

  Doc().DeleteLine();  // the last line: the cursor moves up
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"a"}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{2, 0}));
  EXPECT_EQ(Doc().CurrentLine, "a");
}

TEST_F(DocumentEditingTest, DocumentWithoutLinesGetsOneWhenTextIsInserted) {
  Open({"only"});
  Doc().DeleteLine();
  // Deleting the only line leaves a document with no lines at all, so every edit must cope with a
  // cursor line that does not exist.
  ASSERT_EQ(Doc().LineCount(), 0);
  // Edits that only delete have nothing to work on.
  Doc().Backspace();
  Doc().DeleteChar();
  Doc().JoinWithNext();
  Doc().DeleteLine();
  Doc().PlaceCursor(3, 2);
  EXPECT_EQ(Doc().LineCount(), 0);
  EXPECT_EQ(Doc().CursorLine(), 0);

  Doc().PlaceCursor(0, 0);
  // InsertChar first creates the missing line and then types into it at the end, hence "Z " with
  // its blank.
  EXPECT_TRUE(Doc().InsertChar('Z'));
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"Z "}));

  Open({"only"});
  Doc().DeleteLine();
  // The split also creates a line first and then divides it, so one call gives two empty lines.
  Doc().SplitLine();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"", ""}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{0, 1}));
}

// ---- Copy, Clear, Cut ----

TEST_F(DocumentEditingTest, CopyAndClearAcrossTwoLines) {
  Open({"abcd", "wxyz"});
  // The inclusive end {1, 1} takes in the x. Copying gives "bcd", a line break and "wx"; deleting
  // leaves "a" joined to "yz".
  Select({1, 0}, {1, 1});
  Doc().CopySelection();
  EXPECT_EQ(clipboard_.Text(), "bcd\r\nwx");
  EXPECT_EQ(ClipboardBufferSize(), 0);  // handed over to the clipboard
  EXPECT_FALSE(Doc().Modified);

  Doc().DeleteSelection();
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"ayz"}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{1, 0}));
  EXPECT_FALSE(Doc().HasSelection());
  EXPECT_TRUE(Doc().Modified);
  EXPECT_TRUE(Doc().RepaintAll);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(DocumentEditingTest, ClearRemovesWhatTheSelectionCovers) {
  // An end on a line's last character leaves that line's break in place, so removing "l1" and "l2"
  // leaves an empty line. An end on an empty line has no character to stand for and takes the
  // break instead, so no empty line remains. A start at the line's length, such as {2, 0} in "ab",
  // makes the selection begin with the break.
  struct Row {
    const char* name;
    Lines lines;
    TextPosition start;
    TextPosition end;
    std::string copied;
    Lines after;
    TextPosition cursor;
  } rows[] = {
      {"within one line", {"abcdef", "x"}, {1, 0}, {3, 0}, "bcd", {"aef", "x"}, {1, 0}},
      {"through middle lines",
       {"abcd", "mid1", "mid2", "wxyz", "end"},
       {2, 0},
       {0, 3},
       "cd\r\nmid1\r\nmid2\r\nw",
       {"abxyz", "end"},
       {2, 0}},
      {"whole lines up to a line's last character",
       {"l0", "l1", "l2", "l3"},
       {0, 1},
       {1, 2},
       "l1\r\nl2",
       {"l0", "", "l3"},
       {0, 1}},
      {"end on an empty line takes its line break",
       {"l0", "l1", "", "l3"},
       {0, 1},
       {0, 2},
       "l1\r\n",
       {"l0", "l3"},
       {0, 1}},
      {"from the end of a line takes the line break",
       {"ab", "cd"},
       {2, 0},
       {0, 1},
       "\r\nc",
       {"abd"},
       {2, 0}},
      {"to the end of the last line", {"ab", "cd"}, {1, 0}, {1, 1}, "b\r\ncd", {"a"}, {1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Open(row.lines);
    Select(row.start, row.end);
    // Copying comes first because it leaves the selection alone, while deleting clears it.
    Doc().CopySelection();
    EXPECT_EQ(clipboard_.Text(), row.copied);
    Doc().DeleteSelection();
    EXPECT_EQ(test::VisibleLines(Doc()), row.after);
    EXPECT_EQ(Doc().CursorPosition(), row.cursor);
    EXPECT_FALSE(Doc().HasSelection());
  }
}

// A deletion inside the cursor line changes only the edit buffer. The stored line still holds
// "abcdef", and loading it again brings the text back.
TEST_F(DocumentEditingTest, ClearWithinTheCursorLineKeepsTheStoredLineForEscape) {
  Open({"abcdef"});
  Select({1, 0}, {2, 0});
  Doc().DeleteSelection();
  EXPECT_EQ(Doc().CurrentLine, "adef");
  Doc().LoadCurrentLine();  // Escape reverts the cursor line
  EXPECT_EQ(Doc().CurrentLine, "abcdef");
}

TEST_F(DocumentEditingTest, ClearAcrossLongLinesCutsNothingOnTheWay) {
  // Deleting from the end joins the rest of the last line onto the whole first line
  // (200 + 49 characters) before the first line's tail goes; nothing of it may be lost.
  std::string first(10, 'f');
  first += std::string(190, 'g');
  std::string last(151, 'h');
  last += std::string(49, 'k');
  Open({first, std::string(250, 'm'), last});
  // The inclusive end at column 150 is the last h, so the 49 k remain and follow the 10 f, 59
  // characters in all. The middle line disappears completely.
  Select({10, 0}, {150, 2});
  Doc().DeleteSelection();
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{std::string(10, 'f') + std::string(49, 'k')}));
  EXPECT_TRUE(host_.Boxes().empty());
  EXPECT_LE(Doc().LongestLine, 255);
}

TEST_F(DocumentEditingTest, ClearKeepsNoCutTextAsTheStoredLine) {
  // The rest of the last line (190 characters) cannot follow the whole first line (200).
  Open({std::string(200, 'a'), std::string(200, 'b')});
  Select({0, 0}, {9, 1});
  Doc().DeleteSelection();
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{std::string(190, 'b')}));
  // The stored line has to match the result as well, otherwise loading it would bring back a
  // shortened intermediate text.
  EXPECT_EQ(Doc().StoredLine(0), std::string(190, 'b'));
  Doc().LoadCurrentLine();  // Escape
  EXPECT_EQ(Doc().CurrentLine, std::string(190, 'b'));
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(DocumentEditingTest, ClearWhoseResultWouldExceed255IsRefused) {
  const Lines lines = {std::string(200, 'a'), std::string(200, 'b')};
  Open(lines);
  // 150 characters stay before the selection and 190 behind it. Their sum of 340 exceeds 255, so
  // the deletion is refused before any line changes, and the selection survives for another try.
  Select({150, 0}, {9, 1});
  Doc().DeleteSelection();
  EXPECT_EQ(test::StoredLines(Doc()), lines);
  EXPECT_FALSE(Doc().Modified);
  EXPECT_TRUE(Doc().HasSelection());
  EXPECT_EQ(Shown(), Lines{"Line too long"});
}

TEST_F(DocumentEditingTest, SelectionBeyondTheDocumentIsTakenAsFarAsItExists) {
  Open({"abc", "def", "ghi"});
  Select({1, 1}, {1, 2});
  Doc().PlaceCursor(0, 2);
  Doc().DeleteLine();  // the selection now reaches past the last line
  Doc().CopySelection();
  EXPECT_EQ(clipboard_.Text(), "ef");
  Doc().DeleteSelection();
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"abc", "d"}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{1, 1}));

  // A selection wholly past the end: nothing to copy or clear.
  Open({"abc"});
  Select({0, 3}, {2, 5});
  // Removes the "ef" copied above, so that HasText() can show that nothing new was written.
  clipboard_.Empty();
  Doc().CopySelection();
  EXPECT_FALSE(clipboard_.HasText());
  Doc().DeleteSelection();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"abc"}));
  // The selection is cleared even though no text was removed, while Modified stays false.
  EXPECT_FALSE(Doc().HasSelection());
  EXPECT_FALSE(Doc().Modified);
}

TEST_F(DocumentEditingTest, SelectionBeyondALineEndNeverReachesIntoTheNextLine) {
  // The selection was made while the line was longer.
  Open({"abc", "defghijklmnop"});
  // Column 10 is allowed by the longest line but lies beyond "abc". The copy stops at the end of
  // the text and gives "bc".
  Select({1, 0}, {10, 0});
  Doc().CopySelection();
  EXPECT_EQ(clipboard_.Text(), "bc");
  Doc().DeleteSelection();
  // An end beyond the text takes the line break along when deleting, so the next line moves up
  // whole, without losing a character of its own.
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"adefghijklmnop"}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{1, 0}));

  Open({"abc", "defghijklmnop"});
  // Both ends lie beyond the text. The start is drawn back to the line's length, 3, and only the
  // line break is removed.
  Select({5, 0}, {8, 0});
  Doc().DeleteSelection();
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"abcdefghijklmnop"}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{3, 0}));
}

TEST_F(DocumentEditingTest, CopyRefusesSelectionsCountedAtOrAbove65528Bytes) {
  const Lines lines(700, std::string(100, 'c'));
  Open(lines);
  clipboard_.PutText("before");
  // 700 lines of 100 characters come to 70000 bytes even without line breaks, which is above the
  // limit.
  Select({0, 0}, {99, 699});
  Doc().CopySelection();
  EXPECT_EQ(Shown(), Lines{"Selection too large for clipboard"});
  // The size is checked before the clipboard is emptied, so its earlier text survives the refusal.
  EXPECT_EQ(clipboard_.Text(), "before");
  EXPECT_EQ(ClipboardBufferSize(), 0);

  host_.Clear();
  // 500 lines give 50000 characters and 499 line breaks of two bytes, 50998 in all: the last line
  // adds no break.
  Select({0, 0}, {99, 499});
  Doc().CopySelection();
  EXPECT_TRUE(host_.Boxes().empty());
  EXPECT_EQ(clipboard_.Text().size(), 500u * 100u + 499u * 2u);

  // The count takes whole lines: two characters of each of 700 lines are still refused.
  host_.Clear();
  Select({98, 0}, {0, 699});
  Doc().CopySelection();
  EXPECT_EQ(Shown(), Lines{"Selection too large for clipboard"});
}

TEST_F(DocumentEditingTest, CutDeletesOnlyWhatReachedTheClipboard) {
  Open({"abcd", "wxyz"});
  Select({1, 0}, {1, 1});
  Doc().CutSelection();
  EXPECT_EQ(clipboard_.Text(), "bcd\r\nwx");
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"ayz"}));

  // Too large for the clipboard: the text stays.
  const Lines lines(700, std::string(100, 'c'));
  Open(lines);
  Select({0, 0}, {99, 699});
  // The copy inside the cut fails on size, so the deletion must not follow; the selection stays as
  // well.
  Doc().CutSelection();
  EXPECT_EQ(test::StoredLines(Doc()), lines);
  EXPECT_TRUE(Doc().HasSelection());

  // The clipboard cannot be opened: the text stays, and so does the buffer.
  host_.Clear();
  Open({"abcd", "wxyz"});
  Select({1, 0}, {1, 1});
  // With the clipboard locked the copied text cannot be handed over. It stays in the clipboard
  // buffer, while the document keeps its own text.
  clipboard_.SetLocked(true);
  Doc().CutSelection();
  EXPECT_EQ(Shown(), Lines{"Cannot open clipboard"});
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"abcd", "wxyz"}));
  EXPECT_EQ(ClipboardBufferText(), "bcd\r\nwx");
  clipboard_.SetLocked(false);
  // The kept buffer allows the transfer to be repeated later without selecting and copying again.
  EXPECT_TRUE(PutClipboardText());
  EXPECT_EQ(clipboard_.Text(), "bcd\r\nwx");
}

// ---- Paste ----

TEST_F(DocumentEditingTest, PasteSplitsAtCrLfAndSelectsWhatItInserted) {
  Open({"", "after"});
  clipboard_.PutText("a\r\nb");
  // The pair of carriage return and line feed acts as one split: "a" goes into the empty line and
  // "b" onto a new one before "after". The cursor ends behind "b" at {1, 1}, so the inclusive
  // selection end is {0, 1}.
  Doc().PasteClipboard();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"a", "b", "after"}));
  EXPECT_EQ(Doc().CursorPosition(), (TextPosition{1, 1}));
  EXPECT_EQ(Doc().SelStart, (TextPosition{0, 0}));
  EXPECT_EQ(Doc().SelEnd, (TextPosition{0, 1}));
  EXPECT_TRUE(Doc().Modified);
  EXPECT_TRUE(Doc().RepaintAll);
  EXPECT_EQ(ClipboardBufferText(), "a\r\nb");  // kept until the next clipboard operation

  Doc().CopySelection();  // the selection is the pasted text
  EXPECT_EQ(clipboard_.Text(), "a\r\nb");
}

TEST_F(DocumentEditingTest, PasteInsertsEveryByteThatTypingRefuses) {
  Open({"xy"});
  Doc().PlaceCursor(1, 0);
  // The bar keeps the carriage return and the line feed apart. Only the two in direct sequence
  // split a line; single ones are inserted as characters, so the document keeps one line.
  clipboard_.PutText(std::string("\t\xC8\r|\n") + "\x01");
  Doc().PasteClipboard();
  EXPECT_EQ(Doc().CurrentLine, std::string("x\t\xC8\r|\n\x01y"));
  EXPECT_EQ(Doc().LineCount(), 1);
  // Typing is back to tab and 32..127.
  EXPECT_TRUE(Doc().InsertChar('\t'));
  EXPECT_FALSE(Doc().InsertChar('\xC8'));
}

TEST_F(DocumentEditingTest, PasteInsertsAtTheCursorWithoutReplacingTheSelection) {
  Open({"abcdef"});
  Select({0, 0}, {2, 0});
  Doc().PlaceCursor(4, 0);
  clipboard_.PutText("XY");
  // The old selection is neither deleted nor used as the place to insert. The text goes in at
  // column 4, and the selection then moves to the two new characters.
  Doc().PasteClipboard();
  EXPECT_EQ(Doc().CurrentLine, "abcdXYef");
  EXPECT_EQ(Doc().SelStart, (TextPosition{4, 0}));
  EXPECT_EQ(Doc().SelEnd, (TextPosition{5, 0}));
}

TEST_F(DocumentEditingTest, PasteStopsAtALineThatIsFull) {
  Open({std::string(252, 'a')});
  Doc().PlaceCursor(252, 0);
  clipboard_.PutText("XYZ");
  Doc().PasteClipboard();
  // The first box comes from the refused character and the second from the paste, which then gives
  // up instead of trying Z.
  EXPECT_EQ(Shown(), (Lines{"Line too long", "Paste failed to insert a character"}));
  // X leaves the blank that typing at the end adds, which fills the line for Y.
  EXPECT_EQ(Doc().CurrentLine, std::string(252, 'a') + "X ");
  EXPECT_EQ(Doc().SelStart, (TextPosition{252, 0}));
  // The selection covers only what went in: X at column 252 is both its start and its inclusive
  // end.
  EXPECT_EQ(Doc().SelEnd, (TextPosition{252, 0}));
  EXPECT_LE(Doc().LongestLine, 255);
}

TEST_F(DocumentEditingTest, PasteWithoutClipboardTextDoesNothing) {
  Open({"abc"});
  Select({0, 0}, {1, 0});
  // An empty clipboard is no error: no box, and the selection stays. A locked one, tried below, is
  // reported.
  Doc().PasteClipboard();
  EXPECT_EQ(Doc().CurrentLine, "abc");
  EXPECT_TRUE(Doc().HasSelection());
  EXPECT_FALSE(Doc().Modified);
  EXPECT_TRUE(host_.Boxes().empty());

  clipboard_.PutText("zz");
  clipboard_.SetLocked(true);
  Doc().PasteClipboard();
  EXPECT_EQ(Doc().CurrentLine, "abc");
  EXPECT_FALSE(Doc().Modified);
  EXPECT_EQ(Shown(), Lines{"Cannot open clipboard"});
}

TEST_F(DocumentEditingTest, PasteOfTextTooLargeForTheBufferIsRefusedWhole) {
  Open({"abc"});
  // One byte below ClipboardLimit is already refused. The check covers the whole text before the
  // first character is inserted, so no partial paste remains.
  clipboard_.PutText(std::string(ClipboardLimit - 1, 'p'));
  Doc().PasteClipboard();
  EXPECT_EQ(Shown(), Lines{"Clipboard text too large to paste"});
  EXPECT_EQ(test::VisibleLines(Doc()), (Lines{"abc"}));
  EXPECT_FALSE(Doc().Modified);
  EXPECT_EQ(ClipboardBufferSize(), 0);
}

TEST_F(DocumentEditingTest, PasteIntoADocumentWithoutLines) {
  Open({"only"});
  Doc().DeleteLine();
  clipboard_.PutText("one\r\ntwo");
  // The paste creates the first line itself and splits at the line break, so exactly two lines
  // result, with no empty one left over.
  Doc().PasteClipboard();
  EXPECT_EQ(test::StoredLines(Doc()), (Lines{"one", "two"}));
  EXPECT_EQ(Doc().SelStart, (TextPosition{0, 0}));
  EXPECT_EQ(Doc().SelEnd, (TextPosition{2, 1}));
}

TEST_F(DocumentEditingTest, PasteStopsWhenTheDocumentIsFull) {
  // Leaves room for one more line. The first line break uses it, and the second is refused, so "c"
  // is never inserted.
  Lines lines(TextDocument::MaxLines - 1, "x");
  Open(lines);
  clipboard_.PutText("a\r\nb\r\nc");
  Doc().PasteClipboard();
  EXPECT_EQ(Shown(), (Lines{"Too many lines", "Paste failed to insert a character"}));
  EXPECT_EQ(Doc().LineCount(), TextDocument::MaxLines);
  EXPECT_EQ(Doc().GetLine(0), "a");
  // The x that stood behind the cursor moved down with the first split, and "b" was typed in front
  // of it.
  EXPECT_EQ(Doc().GetLine(1), "bx");
}

// ---- Hostile positions ----

// Every line of the document within the limits a stored line keeps.
void ExpectWellFormed(const TextDocument& document) {
  // A failed ASSERT leaves only this helper, so the caller has to ask HasFatalFailure() before it
  // goes on.
  ASSERT_LE(document.LineCount(), TextDocument::MaxLines);
  for (const std::string& line : test::StoredLines(document)) {
    ASSERT_LE(line.size(), TextDocument::MaxLineLength);
    // Storing a line removes its trailing blanks. CurrentLine is checked for length alone, because
    // typing may leave a blank at its end.
    ASSERT_TRUE(line.empty() || line.back() != ' ');
  }
  ASSERT_LE(document.CurrentLine.size(), TextDocument::MaxLineLength);
  ASSERT_LE(document.LongestLine, 255);
}

TEST_F(DocumentEditingTest, EditsAtHostilePositionsStayWithinTheText) {
  // Cursor and selection set to anything, as a stale or hand-made position could be;
  // the sanitizer build turns any read or write outside a line into a failure.
  const std::int16_t hostile[] = {-32768, -300, -2,  -1,  0,   1,   2,   3,
                                  199,    200,  253, 254, 255, 256, 300, 32767};
  // The fixed seed makes a build repeat the same rounds, so a failing round number can be run
  // again.
  std::mt19937 random(20240601);
  auto pick = [&] { return hostile[random() % std::size(hostile)]; };
  clipboard_.PutText("a\r\nbc");
  host_.Clear();
  for (int round = 0; round < 4000; ++round) {
    // A fresh document every 200 rounds keeps long, short and empty lines in play after the edits
    // have worn the old one down.
    if (round % 200 == 0) {
      Open({std::string(200, 'a'), "", "bc  d", std::string(255, 'z'), "e"});
    }
    using Edit = void (TextDocument::*)();
    // Holds the edits that take no arguments. InsertChar and PlaceCursor need some, so they get
    // the two operation numbers behind the end of this table.
    static const Edit edits[] = {
        &TextDocument::SplitLine,       &TextDocument::JoinWithNext,
        &TextDocument::Backspace,       &TextDocument::DeleteChar,
        &TextDocument::DeleteLine,      &TextDocument::CopySelection,
        &TextDocument::DeleteSelection, &TextDocument::CutSelection,
        &TextDocument::PasteClipboard,  &TextDocument::AnchorSelectionStart,
        &TextDocument::SetSelectionEnd, &TextDocument::ClampCursor,
    };
    const std::size_t operation = random() % (std::size(edits) + 2);
    SCOPED_TRACE(testing::Message() << "round " << round << ", operation " << operation);
    // Sets the members directly and so bypasses the clamping in PlaceCursor. Each edit has to
    // bring the cursor and the selection into range by itself.
    Doc().Cursor = TextPosition{pick(), pick()};
    Doc().SelStart = TextPosition{pick(), pick()};
    Doc().SelEnd = TextPosition{pick(), pick()};
    if (operation == std::size(edits)) {
      Doc().InsertChar('q');
    } else if (operation == std::size(edits) + 1) {
      Doc().PlaceCursor(pick(), pick());
    } else {
      (Doc().*edits[operation])();
    }
    ExpectWellFormed(Doc());
    // Stops at the first broken document, since later rounds would only repeat the damage under
    // other numbers.
    if (HasFatalFailure()) return;
    // Copy and cut replace the clipboard text, so it is regularly set back to one that contains a
    // line break and makes the paste split lines.
    if (round % 7 == 0) clipboard_.PutText("a\r\nbc");
    host_.Clear();
  }
}

}  // namespace
}  // namespace tolmar
