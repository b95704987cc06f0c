// The navigation commands as the frame runs them (Definition, Relaxed, Inherited,
// Backtrack, Select Block), through the in-memory host on the fixture units: where the
// cursor goes, which window is current, what is shown, the history, the cache files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "navigator/BacktrackHistory.h"
#include "navigator/Designator.h"
#include "navigator/HeadlessNavigationHost.h"
#include "navigator/NavigationMenu.h"
#include "support/NavigationFixtures.h"

namespace tolmar {
namespace {

namespace fs = std::filesystem;

// 1-based line and column, as an editor shows them.
struct Place {
  // Both counts start at 1, so zero is no real place. The {0, 0} entries in the Select Block table
  // are placeholders, and that test never compares them.
  int line = 0;
  int column = 0;
};

// The rows and expectations hold 1-based places, while the document counts lines and columns from
// 0. OpenAt and CursorOf convert in opposite directions, so a place given to one comes back
// unchanged from the other as long as the cursor has not moved.
class NavigationCommandsTest : public test::NavigationFixtureTest {
 protected:
  // Opens a file as the current window with the cursor at place.
  static TextDocument& OpenAt(HeadlessNavigationHost& windows, const std::string& fileName,
                              Place place) {
    TextDocument* document = windows.OpenFile(fileName);
    EXPECT_NE(document, nullptr) << fileName;
    // PlaceCursor takes the column first and counts from 0, the reverse of Place: {23, 3} becomes
    // PlaceCursor(2, 22). Swapped arguments would still compile, so check the order when adding a
    // call.
    document->PlaceCursor(static_cast<std::int16_t>(place.column - 1),
                          static_cast<std::int16_t>(place.line - 1));
    return *document;
  }

  // Adds back the 1 that OpenAt takes off, so a result can be compared directly with a row's
  // place.
  static Place CursorOf(const TextDocument& document) {
    return {document.Cursor.Line + 1, document.Cursor.Column + 1};
  }

  // Drops the directory, so that a row can name a file without knowing where the fixture put its
  // units.
  static std::string BaseName(const std::string& fileName) {
    return fs::path(fileName).filename().string();
  }
};

// EXPECT_EQ on two places needs this operator. It has to stay in the namespace of Place, where
// argument-dependent lookup finds it from inside the test library.
bool operator==(Place a, Place b) {
  return a.line == b.line && a.column == b.column;
}
// Lets a failed expectation print a place as 23:7 instead of its raw bytes, and lets SCOPED_TRACE
// put one in its message.
std::ostream& operator<<(std::ostream& out, Place p) {
  return out << p.line << ":" << p.column;
}

TEST_F(NavigationCommandsTest, DefinitionMovesTheCursorOntoTheDeclaredNamesLastCharacter) {
  struct Row {
    const char* name;
    Place from;
    bool relaxed;
    const char* file;  // where the declaration is shown; empty when nothing is found
    Place to;          // the cursor there; the last character of the declared name
    const char* message;
  } rows[] = {
      {"own declaration of a variable", {23, 3}, false, "Drawing.pas", {23, 7}, ""},
      {"a method in an object type to its implementation",
       {14, 16},
       false,
       "Drawing.pas",
       {34, 21},
       ""},
      {"a forward heading to the routine", {27, 12}, false, "Drawing.pas", {45, 16}, ""},
      {"a declared label to its statement label", {6, 3}, false, "Drawing.pas", {67, 6}, ""},
      {"a local shadowing a global, inside its routine",
       {49, 3},
       false,
       "Drawing.pas",
       {47, 7},
       ""},
      {"the global after the routine's end", {54, 3}, false, "Drawing.pas", {23, 7}, ""},
      {"used before its declaration: found in a unit, skipping one not on the path",
       {54, 12},
       false,
       "StrUtilsEx.pas",
       {7, 7},
       ""},
      {"a field after a dot: the designator's first name",
       {61, 8},
       false,
       "Drawing.pas",
       {24, 6},
       ""},
      {"a field after a dot, relaxed: the field", {61, 8}, true, "Drawing.pas", {10, 5}, ""},
      {"a field of the method's object by its bare name",
       {36, 4},
       false,
       "Drawing.pas",
       {13, 10},
       ""},
      {"a parameter of a method heading in the object type is not",
       {42, 13},
       false,
       "",
       {42, 13},
       "Cannot find 'Depth'"},
      {"after a method's end its object's fields are not",
       {54, 20},
       false,
       "",
       {54, 20},
       "Cannot find 'Origin'"},
      {"a unit-qualified designator searches only that unit",
       {64, 16},
       false,
       "StrUtilsEx.pas",
       {6, 7},
       ""},
      {"the same name unqualified is the program's own",
       {64, 23},
       false,
       "Drawing.pas",
       {23, 14},
       ""},
      {"all units failing: the message names the word under the cursor",
       {65, 12},
       false,
       "",
       {65, 12},
       "Cannot find 'Part'"},
      {"inside with, not relaxed",
       {63, 5},
       false,
       "",
       {63, 5},
       "In 'WITH' scope, point to record name or use Relaxed mode."},
      {"inside with, relaxed", {63, 5}, true, "Drawing.pas", {10, 5}, ""},
      {"a directive word used as a name", {61, 22}, false, "Drawing.pas", {25, 7}, ""},
      {"a reserved word", {34, 3}, false, "", {34, 3}, "No reason to search for 'procedure'"},
      {"no identifier under the cursor",
       {2, 1},
       false,
       "",
       {2, 1},
       "Cursor must point at identifier"},
      {"inherited is handed to the Inherited command", {37, 4}, false, "", {37, 4}, "TBASE"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new host for each row, so that a unit window opened by one row is not there to be counted
    // or reused in the next.
    HeadlessNavigationHost windows;
    // The history is not held by the host and outlives it. Without this call the entries of
    // earlier successful rows would show up in the indicator checked below.
    ClearHistory();
    host.Clear();
    TextDocument& drawing = OpenAt(windows, layout_.Drawing, row.from);
    // Both commands run on the same table of rows. The places {61, 8} and {63, 5} appear once for
    // each mode: relaxed, both lead to the field at {10, 5}; not relaxed, the first leads to the
    // designator's first name and the second is refused.
    const auto found = row.relaxed ? RelaxedMenuCommand(windows) : DefinitionMenuCommand(windows);
    TextDocument& current = *windows.CurrentDocument();
    EXPECT_EQ(CursorOf(current), row.to);
    // One refresh of the status line for each command, whether the search succeeds or fails.
    EXPECT_EQ(windows.StatusUpdates(), 1);
    // The busy cursor must be taken down again on every way out, also when a unit was searched in
    // vain.
    EXPECT_FALSE(windows.BusyCursorShown());
    if (*row.file != '\0') {
      // Stops the test here if nothing was found, because the lines below read through the
      // optional.
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(BaseName(current.FileName), row.file);
      EXPECT_EQ(found->FileName, current.FileName);
      // Only the line is compared. NameStart is the first character of the name while row.to is
      // its last, so the columns differ for any name longer than one letter.
      EXPECT_EQ(found->NameStart.Line, row.to.line - 1);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
      // The search started where the cursor was; Backtrack returns there.
      EXPECT_EQ(HistorySlot(1).FileName, layout_.Drawing);
      EXPECT_EQ(HistorySlot(1).Position.Line, row.from.line - 1);
      EXPECT_EQ(HistorySlot(1).Position.Column, row.from.column - 1);
      EXPECT_EQ(HistoryIndicator(), "Back <");
    } else {
      // The row for "inherited" ends here too: the Inherited command has shown the ancestor, but
      // no declaration was found for the caller.
      EXPECT_FALSE(found.has_value());
      // Compares addresses, so the current window must be the very document the search started in,
      // not another one loaded from the same file.
      EXPECT_EQ(&current, &drawing);
      EXPECT_EQ(windows.WindowCount(), 1);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{row.message});
      // A failed search takes its own history entry back.
      EXPECT_EQ(HistoryIndicator(), "");
    }
  }
}

TEST_F(NavigationCommandsTest, FoundDeclarationNamesTheFirstCharacterOfTheDeclaredName) {
  HeadlessNavigationHost windows;
  OpenAt(windows, layout_.Drawing, {14, 16});
  const auto found = DefinitionMenuCommand(windows);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->FileName, layout_.Drawing);
  EXPECT_EQ(found->NameStart, (TextPosition{16, 33}));  // "Paint" in "procedure TView.Paint"
}

// Heading and implementation are in the same unit, so the cursor moves within the window already
// open and the current document stays the same object.
TEST_F(NavigationCommandsTest, InterfaceHeadingJumpsToTheImplementation) {
  HeadlessNavigationHost windows;
  TextDocument& shapes = OpenAt(windows, layout_.Units + "Shapes.pas", {14, 12});
  ASSERT_TRUE(DefinitionMenuCommand(windows).has_value());
  EXPECT_EQ(windows.CurrentDocument(), &shapes);
  EXPECT_EQ(CursorOf(shapes), (Place{26, 15}));
}

TEST_F(NavigationCommandsTest, AUnitFoundGetsANewWindowAndASecondSearchThereFocusesIt) {
  HeadlessNavigationHost windows;
  TextDocument& drawing = OpenAt(windows, layout_.Drawing, {54, 12});
  ASSERT_TRUE(DefinitionMenuCommand(windows).has_value());
  ASSERT_EQ(windows.WindowCount(), 2);
  EXPECT_EQ(windows.CurrentIndex(), 1);
  EXPECT_EQ(BaseName(windows.Window(1).FileName), "StrUtilsEx.pas");
  // Counts how often the busy cursor was put up: once for the whole search, although it goes
  // through more than one file.
  EXPECT_EQ(windows.BusyCursorShows(), 1);

  // The unit's window is reused, not opened again.
  windows.Activate(0);
  drawing.PlaceCursor(15, 63);  // "Count" after "StrUtilsEx."
  ASSERT_TRUE(DefinitionMenuCommand(windows).has_value());
  EXPECT_EQ(windows.WindowCount(), 2);
  EXPECT_EQ(windows.CurrentIndex(), 1);
  EXPECT_EQ(CursorOf(windows.Window(1)), (Place{6, 7}));
  // The indicator has one arrow for each stored place: {54, 12} from the first search and {64, 16}
  // from the second.
  EXPECT_EQ(HistoryIndicator(), "Back <<");

  // Backtrack returns to where the last search started, in the program's window.
  BacktrackMenuCommand(windows);
  // The latest place comes off first, so Backtrack goes to {64, 16} and not to {54, 12}, whose
  // entry remains as the single arrow.
  EXPECT_EQ(windows.CurrentIndex(), 0);
  EXPECT_EQ(CursorOf(drawing), (Place{64, 16}));
  EXPECT_EQ(HistoryIndicator(), "Back <");
}

// A unit has to be loaded to be searched, yet only a unit that holds the declaration may become a
// window. The cache files are the trace that the search really went through the others.
TEST_F(NavigationCommandsTest, AUnitSearchedInVainIsNotKeptOpen) {
  HeadlessNavigationHost windows;
  OpenAt(windows, layout_.Drawing, {65, 12});
  EXPECT_FALSE(DefinitionMenuCommand(windows).has_value());
  EXPECT_EQ(windows.WindowCount(), 1);
  // Both units on the path were searched and so have their cache files; the one that is
  // not on the path has none anywhere.
  EXPECT_GT(fs::file_size(layout_.Units + "Shapes.sym"), 0u);
  EXPECT_GT(fs::file_size(layout_.Units + "StrUtilsEx.sym"), 0u);
  // The program's own cache goes beside its source in the work directory, and those of the units
  // go beside theirs. A file that does not exist makes file_size throw, which also fails the test.
  EXPECT_GT(fs::file_size(layout_.Work + "Drawing.sym"), 0u);
  EXPECT_FALSE(fs::exists(layout_.Work + "Missing.sym"));
  EXPECT_FALSE(fs::exists(layout_.Units + "Missing.sym"));
}

TEST_F(NavigationCommandsTest, ASecondSearchIsServedFromTheCacheFiles) {
  {
    // The inner block ends this host before the unit is changed, so the second search cannot use a
    // table still held by one of its documents.
    HeadlessNavigationHost windows;
    OpenAt(windows, layout_.Drawing, {54, 12});
    ASSERT_TRUE(DefinitionMenuCommand(windows).has_value());
  }
  // The unit loses the declaration without a later date (and keeps its line count, which
  // a cache file must match): only a search that reads the cache file still finds it.
  const std::string unit = layout_.Units + "StrUtilsEx.pas";
  // "Later" and "Other" both have five letters, and the time of the file is kept, so nothing but
  // the text shows that the unit changed. Parsing it again would no longer find "Later".
  test::RewriteKeepingTime(unit, test::ReplacedInFile(unit, "Later", "Other"));
  // Cuts off the three letters of "pas" and puts "sym" in their place, keeping the full stop.
  const auto cacheTime = fs::last_write_time(unit.substr(0, unit.size() - 3) + "sym");

  HeadlessNavigationHost windows;
  OpenAt(windows, layout_.Drawing, {54, 12});
  ASSERT_TRUE(DefinitionMenuCommand(windows).has_value());
  EXPECT_EQ(CursorOf(*windows.CurrentDocument()), (Place{7, 7}));
  // An unchanged time shows that the cache was read and not written again.
  EXPECT_EQ(fs::last_write_time(unit.substr(0, unit.size() - 3) + "sym"), cacheTime);
}

// The command returns the ancestor's name in upper case, or an empty string with a message that
// tells the two failures apart: a method whose object has no ancestor, and a place outside any
// method.
TEST_F(NavigationCommandsTest, InheritedNamesTheAncestorOfTheMethodAroundTheCursor) {
  struct Row {
    const char* name;
    Place at;
    std::string ancestor;
    const char* message;
  } rows[] = {
      {"in a method of an object with an ancestor", {36, 3}, "TBASE", "TBASE"},
      {"in a method that declares nothing, of an object without one",
       {31, 3},
       "",
       "Object does not inherit anything"},
      {"in a plain routine after the methods",
       {54, 3},
       "",
       "Cursor must be in method implementation"},
      {"in the main block after the routines",
       {62, 3},
       "",
       "Cursor must be in method implementation"},
      {"in the declarations before any method",
       {23, 3},
       "",
       "Cursor must be in method implementation"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host.Clear();
    HeadlessNavigationHost windows;
    TextDocument& drawing = OpenAt(windows, layout_.Drawing, row.at);
    EXPECT_EQ(InheritedMenuCommand(windows), row.ancestor);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{row.message});
    // Makes sure that there is exactly one box before the next line reads the first.
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].Title, row.ancestor.empty() ? "Warning" : "Information");
    // Unlike Definition, this command only shows a name and leaves the cursor where it was.
    EXPECT_EQ(CursorOf(drawing), row.at);
    EXPECT_EQ(windows.StatusUpdates(), 1);
  }
}

TEST_F(NavigationCommandsTest, InheritedAfterAMethodThatDeclaresNothingBeforeTheMainBlock) {
  const std::string source = directory.Write("work/Last.pas",
                                             "program Last;\n"
                                             "type\n"
                                             "  TKid = object(TDad)\n"
                                             "    procedure Go;\n"
                                             "  end;\n"
                                             "procedure TKid.Go;\n"
                                             "begin\n"
                                             "end;\n"
                                             "\n"
                                             "begin\n"
                                             "  Go;\n"
                                             "end.\n");
  // std::pair deduces const char* from each literal. Both elements therefore have one type
  // although the texts differ in length, as the braced list of the loop requires.
  for (const auto& [at, message] :
       {std::pair{Place{7, 1}, "TDAD"},
        std::pair{Place{11, 3}, "Cursor must be in method implementation"}}) {
    SCOPED_TRACE(message);
    host.Clear();
    HeadlessNavigationHost windows;
    OpenAt(windows, source, at);
    InheritedMenuCommand(windows);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{message});
  }
}

// The abort state is shared by all runs and stays set until something resets it. A command that
// finds its table already built must not take the code of an earlier run for a failure of its own.
TEST_F(NavigationCommandsTest, AnAbortLeftByAnEarlierRunDoesNotStopInherited) {
  HeadlessNavigationHost windows;
  TextDocument& drawing = OpenAt(windows, layout_.Drawing, {36, 3});
  ASSERT_EQ(InheritedMenuCommand(windows), "TBASE");  // the table is built now
  AbortRun(AbortCode::Silent, "left over");           // as a failed run leaves it
  // Drops the box of the first call, so that the single "TBASE" expected at the end can only come
  // from the second.
  host.Clear();
  drawing.PlaceCursor(2, 41);
  EXPECT_EQ(InheritedMenuCommand(windows), "TBASE");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"TBASE"});
}

TEST_F(NavigationCommandsTest, SelectBlockSelectsTheConstructFromItsKeyword) {
  struct Row {
    const char* name;
    Place at;
    Place first, last;  // the selection, inclusive
    const char* message;
  } rows[] = {
      {"begin without a semicolon after its end", {69, 4}, {69, 3}, {71, 5}, ""},
      {"begin with a semicolon after its end", {30, 1}, {30, 1}, {32, 4}, ""},
      {"procedure in a program: the routine with its body", {45, 5}, {45, 1}, {50, 4}, ""},
      {"if with its statement", {68, 3}, {68, 3}, {71, 5}, ""},
      {"another word", {61, 3}, {0, 0}, {0, 0}, "Here not selectable block"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host.Clear();
    HeadlessNavigationHost windows;
    TextDocument& drawing = OpenAt(windows, layout_.Drawing, row.at);
    SetRelaxedMode(true);  // the entry clears it
    const bool measured = SelectBlockMenuCommand(windows);
    EXPECT_FALSE(RelaxedMode());
    EXPECT_EQ(windows.StatusUpdates(), 1);
    if (*row.message != '\0') {
      EXPECT_FALSE(measured);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{row.message});
      EXPECT_EQ(host.Boxes()[0].Title, "Error");
      EXPECT_FALSE(drawing.HasSelection());
      // Nothing was selected, so the places in such a row mean nothing and the comparisons below
      // are skipped.
      continue;
    }
    EXPECT_TRUE(measured);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    // SelStart and SelEnd count from 0 like the cursor, hence the added 1 before they are compared
    // with a row.
    EXPECT_EQ((Place{drawing.SelStart.Line + 1, drawing.SelStart.Column + 1}), row.first);
    EXPECT_EQ((Place{drawing.SelEnd.Line + 1, drawing.SelEnd.Column + 1}), row.last);
    // The cursor stands just after the construct's last token.
    EXPECT_EQ(CursorOf(drawing), (Place{row.last.line, row.last.column + 1}));
    EXPECT_TRUE(drawing.RepaintAll);
  }
}

// Commands one after another in one window: each moves the cursor, and a cursor leaving a
// line stores that line anew, so the text an earlier run scanned may be gone. Every command
// reads the text as it stands then and finds what it finds in a window just opened.
TEST_F(NavigationCommandsTest, CommandsOneAfterAnotherInOneWindowReadTheTextAsItStandsNow) {
  struct Row {
    Place at;
    Place first, last;  // the selection, inclusive
  } rows[] = {
      {{69, 4}, {69, 3}, {71, 5}},
      {{30, 1}, {30, 1}, {32, 4}},
      {{45, 5}, {45, 1}, {50, 4}},
      {{68, 3}, {68, 3}, {71, 5}},
  };
  HeadlessNavigationHost windows;
  TextDocument& drawing = OpenAt(windows, layout_.Drawing, {1, 1});
  // The second pass repeats the same places after every command has already moved the cursor in
  // and out of these lines, so the first row is also tried on text that earlier runs have scanned
  // and stored anew.
  for (int pass = 1; pass <= 2; ++pass) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << " at " << row.at);
      windows.Activate(0);
      drawing.PlaceCursor(static_cast<std::int16_t>(row.at.column - 1),
                          static_cast<std::int16_t>(row.at.line - 1));
      ASSERT_TRUE(SelectBlockMenuCommand(windows));
      EXPECT_EQ((Place{drawing.SelStart.Line + 1, drawing.SelStart.Column + 1}), row.first);
      EXPECT_EQ((Place{drawing.SelEnd.Line + 1, drawing.SelEnd.Column + 1}), row.last);

      drawing.PlaceCursor(2, 53);  // "Total" after the routine's end
      ASSERT_TRUE(DefinitionMenuCommand(windows).has_value());
      EXPECT_EQ(CursorOf(drawing), (Place{23, 7}));
      drawing.PlaceCursor(2, 35);  // in TView.Paint
      EXPECT_EQ(InheritedMenuCommand(windows), "TBASE");
    }
  }
  // "Total" is declared in the program itself, so none of the six searches had a reason to open a
  // unit.
  EXPECT_EQ(windows.WindowCount(), 1);
}

// In a unit's implementation a procedure is selected with its body, as in a program. The positions
// are 0-based with the column first: {0, 25} to {3, 28} is {26, 1} to {29, 4} as an editor shows
// it.
TEST_F(NavigationCommandsTest, SelectBlockOnAProcedureInAUnitsImplementation) {
  HeadlessNavigationHost windows;
  TextDocument& shapes = OpenAt(windows, layout_.Units + "Shapes.pas", {26, 1});
  ASSERT_TRUE(SelectBlockMenuCommand(windows));
  EXPECT_EQ(shapes.SelStart, (TextPosition{0, 25}));
  EXPECT_EQ(shapes.SelEnd, (TextPosition{3, 28}));
}

TEST_F(NavigationCommandsTest, WithoutAWindowTheCommandsShowNoWindowSelected) {
  HeadlessNavigationHost windows;
  EXPECT_FALSE(DefinitionMenuCommand(windows).has_value());
  EXPECT_FALSE(RelaxedMenuCommand(windows).has_value());
  EXPECT_EQ(InheritedMenuCommand(windows), "");
  EXPECT_FALSE(SelectBlockMenuCommand(windows));
  // One box for each of the four calls above, in a host that has no document to work on.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(4, "No window selected"));
  EXPECT_EQ(windows.StatusUpdates(), 0);
  // Backtrack needs no window; with an empty history it only refreshes the status line.
  BacktrackMenuCommand(windows);
  EXPECT_EQ(windows.StatusUpdates(), 1);
  // Still the four boxes from before: Backtrack on an empty history gives no message.
  EXPECT_EQ(BoxTexts().size(), 4u);
}

// Inherited leaves the mode as the Relaxed command set it, while Select Block clears it on entry.
TEST_F(NavigationCommandsTest, RelaxedStaysSetForInherited) {
  HeadlessNavigationHost windows;
  TextDocument& drawing = OpenAt(windows, layout_.Drawing, {65, 12});
  // The search fails, so the program stays the current window and the cursor set next is the one
  // Inherited reads.
  RelaxedMenuCommand(windows);  // "Cannot find 'Part'"
  drawing.PlaceCursor(2, 35);
  InheritedMenuCommand(windows);
  EXPECT_TRUE(RelaxedMode());
  // The first box holds the failed search, so only the last one belongs to Inherited.
  EXPECT_EQ(BoxTexts().back(), "TBASE");
}

TEST_F(NavigationCommandsTest, ATraversalThatFailsIsReportedAndEndsTheCommand) {
  const std::string broken = directory.Write("work/Broken.pas",
                                             "program Broken;\n"
                                             "procedure P(var: Integer);\n"
                                             "begin\n"
                                             "end;\n"
                                             "begin\n"
                                             "end.\n");
  HeadlessNavigationHost windows;
  TextDocument& document = OpenAt(windows, broken, {2, 11});
  EXPECT_FALSE(DefinitionMenuCommand(windows).has_value());
  ASSERT_EQ(BoxTexts().size(), 1u);
  // Looks for a part of the text only, so the report may hold more around it.
  EXPECT_NE(BoxTexts()[0].find("Abort at line 2. Unexpected_Token"), std::string::npos)
      << BoxTexts()[0];
  EXPECT_EQ(CursorOf(document), (Place{2, 11}));
  EXPECT_EQ(HistoryIndicator(), "");
  // A table that was not built to its end must not reach the disk, where a later search could read
  // it as whole.
  EXPECT_FALSE(fs::exists(layout_.Work + "Broken.sym"));
}

}  // namespace
}  // namespace tolmar
