// Finding editor windows by name, for the frame, the backtrack history and the definition
// search.
#include <gtest/gtest.h>

#include "navigator/BacktrackHistory.h"
#include "navigator/SymbolCache.h"
#include "support/TempDirectory.h"
#include "ui/EditorWindow.h"
#include "ui/OpenEditorWindows.h"
#include "ui/support/MemoryWindows.h"

namespace tolmar {
namespace {

// Opens editor windows on an in-memory host and looks them up through FindEditorWindow,
// BacktrackStep and OpenDocumentForLookup. The history and the definition search reach windows
// through the installed services, so SetUp installs these before a test and TearDown removes them.
// The history outlives a single test and is cleared on both sides. Each window that Open makes
// becomes the active one, which the history test relies on when it pushes an entry.
class OpenEditorWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearHistory();
    InstallEditorWindowServices();
  }
  void TearDown() override {
    RemoveEditorWindowServices();
    ClearHistory();
  }
  EditorWindow& Open(const std::string& title, int lines = 30) {
    auto document = CreateDocument(100, 50);
    for (int i = 0; i < lines; ++i) document->InsertLine(document->LineCount(), "text");
    // Set by hand to the length of "text", as the lines are inserted here and not loaded from a
    // file.
    document->LongestLine = 4;
    EditorWindow* window = mdi_.CreateEditorWindow(title, std::move(document));
    mdi_.Activate(*window);
    return *window;
  }

  test::MemoryWindowSystem windowSystem_;
  test::MemoryMdiHost mdi_;
};

TEST_F(OpenEditorWindowsTest, FindEditorWindowTakesTheLastWindowOfTheNameWithCaseIgnored) {
  EXPECT_EQ(FindEditorWindow("A.PAS"), nullptr);
  EditorWindow& first = Open("/src/A.PAS");
  Open("/src/B.PAS");
  // The same name in another case, opened last: it hides the first window until it is closed, and
  // then the first is found again.
  EditorWindow& again = Open("/src/a.pas");
  EXPECT_EQ(FindEditorWindow("/SRC/A.PAS"), &again);
  mdi_.Close(again);
  EXPECT_EQ(FindEditorWindow("/src/a.pas"), &first);
  EXPECT_EQ(FindEditorWindow("/src/C.PAS"), nullptr);
}

// A file opened under a name relative to the current directory (the command line, a relative
// search path) is the same file as its whole name (the Open dialog's), and a second window
// on it would let one window's save overwrite the other's changes.
TEST_F(OpenEditorWindowsTest, ARelativeNameAndTheWholeNameFindTheSameWindow) {
  test::TempDirectory directory;
  const std::string whole = directory.Write("src/Draw.pas", "program Draw;\r\n");
  // Makes the relative names below resolve against the temporary directory. Being declared after
  // it, the scope ends before the directory object is destroyed.
  test::CurrentDirectoryScope inDirectory(directory.Path());
  EditorWindow& window = Open("src/Draw.pas", 1);
  struct Row {
    const char* Name;
    std::string Asked;
  };
  const std::vector<Row> rows = {{"whole", whole},
                                 {"whole, other case", directory.Path() + "/SRC/draw.PAS"},
                                 {"dot parts", "./src/../src/Draw.pas"},
                                 {"relative itself", "src/Draw.pas"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(FindEditorWindow(row.Asked), &window);
  }
  // The base name alone is not enough: Draw.pas directly in the directory is another file than
  // src/Draw.pas.
  EXPECT_EQ(FindEditorWindow(directory.Path() + "/Draw.pas"), nullptr);
  EXPECT_EQ(FindEditorWindow("Draw.pas"), nullptr);
}

TEST_F(OpenEditorWindowsTest, ALongNameIsKeptWholeToBeFoundAndReloaded) {
  test::TempDirectory directory;
  const std::string name =
      directory.Write(std::string(60, 'd') + "/" + std::string(40, 'n') + ".PAS", "first\r\n");
  // The part below the directory already has 60 + 1 + 40 + 4 = 105 characters.
  ASSERT_GT(name.size(), 100u);
  EditorWindow& window = Open(name, 1);
  EXPECT_EQ(window.FileName(), name);
  EXPECT_EQ(FindEditorWindow(name), &window);
  // The window was opened with the line "text", so reading "first" afterwards shows that the
  // reload reached the file through the stored name.
  window.ReloadDocument();
  EXPECT_EQ(window.Document().GetLine(0), "first");
}

TEST_F(OpenEditorWindowsTest, BacktrackFocusesTheWindowOfTheEntryAndMovesItsCursor) {
  EditorWindow& source = Open("/src/A.PAS");
  source.MoveCursorTo(2, 25);
  PushHistory();
  EditorWindow& other = Open("/src/B.PAS");
  ASSERT_EQ(CurrentEditor(), &other);
  // Moves the cursor off the recorded place, so that the step has to restore the position as well
  // as the focus.
  source.MoveCursorTo(0, 0);

  BacktrackStep();
  EXPECT_EQ(CurrentEditor(), &source);
  EXPECT_EQ(source.Document().CursorPosition(), (TextPosition{2, 25}));
  EXPECT_TRUE(source.IsCursorVisible());  // moved with scrolling
  EXPECT_EQ(HistoryIndicator(), "");
}

TEST_F(OpenEditorWindowsTest, TheDefinitionSearchFindsTheDocumentOfAnOpenWindow) {
  EditorWindow& window = Open("/src/UNIT1.PAS");
  LookupDocument lookup = OpenDocumentForLookup("/SRC/unit1.pas");
  EXPECT_EQ(lookup.Document, &window.Document());
  // The lookup borrows the window's own document, so the search sees its unsaved text too.
  EXPECT_FALSE(lookup.CreatedHere());
}

}  // namespace
}  // namespace tolmar
