// The real frame window, offscreen, driven through its commands: open, reformat into the
// scratch window, align, replace the original through its whole confirmation chain, the
// refusals, the style commands, help and the navigation commands without a window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "core/Abort.h"
#include "core/MessageHost.h"
#include "core/ProgramFiles.h"
#include "platform/ClipboardHost.h"
#include "platform/PathSearch.h"
#include "platform/qt/support/FrameFixture.h"
#include "style/StyleSettings.h"
#include "ui/FrameCommands.h"
#include "ui/MdiHost.h"

namespace tolmar {
namespace {

using test::FrameFixture;
using test::MemoryDialogControls;

// A program long enough to scroll: its reformatted text gains lines before the body.
std::vector<std::string> LongProgram() {
  std::vector<std::string> lines = {"program Counter;", "var i: integer;", "begin"};
  for (int k = 0; k < 90; ++k) lines.push_back("i:=i+" + std::to_string(k) + ";");
  lines.push_back("end.");
  return lines;
}

// The sub-windows of the frame's area, in creation order.
QList<QMdiSubWindow*> SubWindows(QtFrameWindow& frame) {
  return frame.Area().subWindowList(QMdiArea::CreationOrder);
}

class QtFrameWindowTest : public FrameFixture {
 protected:
  // Opens the long program and reformats it; the scratch window is then current.
  void OpenAndReformat() {
    sourceName = WriteSource("counter.pas", LongProgram());
    source = Open(sourceName);
    ASSERT_NE(source, nullptr);
    Command(CM_REFORMAT);
    scratch = CurrentEditor();
    ASSERT_NE(scratch, nullptr);
    ASSERT_NE(scratch, source);
  }
  std::string ScratchName() const { return dir.File("src/counter.TLR"); }
  std::string BackupName() const { return dir.File("src/counter.~as"); }
  std::string SourceText() const { return dir.Read("src/counter.pas"); }

  std::string sourceName;
  EditorWindow* source = nullptr;
  EditorWindow* scratch = nullptr;
};

TEST_F(QtFrameWindowTest, TitleMenuAndAccelerators) {
  EXPECT_EQ(frame->windowTitle(), "Tolmaris (2.2)");
  QStringList popups;
  for (QAction* menu : frame->menuBar()->actions()) popups << menu->text();
  EXPECT_EQ(popups, QStringList({"File", "Edit", "Window", "Control", "Format", "Traverse", "About",
                                 "Help"}));
  ASSERT_NE(frame->ActionOf(CM_OPEN), nullptr);
  EXPECT_EQ(frame->ActionOf(CM_OPEN)->text(), "Open\tF3");
  EXPECT_EQ(frame->ActionOf(CM_CUT)->text(), "Cut\tShift+Del");
  EXPECT_EQ(frame->ActionOf(CM_IF_STATEMENTS)->text(), "'if' Statements");
  EXPECT_EQ(frame->ActionOf(CM_ALIGN)->text(), "Align with other\tAlt-L");
  QStringList keys;
  for (QShortcut* shortcut : frame->findChildren<QShortcut*>()) {
    keys << shortcut->key().toString();
  }
  keys.sort();
  QStringList expected = {"F1",        "F2",       "F3",    "Shift+Del", "Ctrl+Ins",
                          "Shift+Ins", "Ctrl+Del", "Alt+S", "Alt+L",     "Alt+D",
                          "Alt+R",     "Alt+I",    "Alt+B"};
  expected.sort();
  EXPECT_EQ(keys, expected);
}

// The accelerators reach the frame from keys typed in an editor window, before the editor
// window's own keys: Shift+Del cuts instead of deleting one character.
TEST_F(QtFrameWindowTest, AcceleratorKeysInAnEditorWindowRunTheirCommands) {
  EditorWindow* window = Open(WriteSource("keys.pas", {"program Keys;", "begin", "end."}));
  ASSERT_NE(window, nullptr);
  QApplication::setActiveWindow(frame.get());
  QWidget* editor = frame->Area().activeSubWindow()->widget();
  editor->setFocus();
  Settle();
  window->Document().PlaceCursor(8, 0);
  window->Document().AnchorSelectionStart();
  window->Document().PlaceCursor(12, 0);
  window->Document().SetSelectionEnd();
  MemoryClipboard clipboard;
  SetClipboardHost(&clipboard);
  QTest::keyClick(editor, Qt::Key_Delete, Qt::ShiftModifier);
  Settle();
  SetClipboardHost(nullptr);
  EXPECT_EQ(clipboard.Text(), "Keys");
  EXPECT_EQ(window->Document().GetLine(0), "program ;");
  QTest::keyClick(editor, Qt::Key_L, Qt::AltModifier);  // Align with other: no partner
  Settle();
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"Need both original and reformatted windows open."});
}

TEST_F(QtFrameWindowTest, StatusWindowAlongTheBottomEdge) {
  const QWidget* client = frame->centralWidget();
  const int h = frame->Status().Window().PanelHeight();
  EXPECT_EQ(frame->Status().geometry(),
            QRect(-1, client->height() - h, client->width() + 2, h + 1));
  EXPECT_EQ(frame->Area().geometry(), QRect(0, 0, client->width(), client->height() - h));
  EXPECT_EQ(frame->Status().Window().ShownText(), "No file open ");  // and no history
}

TEST_F(QtFrameWindowTest, OpenByNameShowsTheFileAndAMissingOneIsReported) {
  const std::string name = WriteSource("hello.pas", {"program Hello;", "begin", "end."});
  EditorWindow* window = Open(name);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CurrentEditor(), window);
  EXPECT_EQ(WindowText(*window), "program Hello;\nbegin\nend.\n");
  EXPECT_EQ(frame->Status().Window().ShownText(), name + " - 1:1 ");
  EXPECT_EQ(Open(dir.File("src/missing.pas")), nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot find -- " + dir.File("src/missing.pas")});
  EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(QtFrameWindowTest, OpenOfAnOpenFileFocusesItsWindow) {
  const std::string first = WriteSource("a.pas", {"unit A;"});
  const std::string second = WriteSource("b.pas", {"unit B;"});
  EditorWindow* a = Open(first);
  Open(second);
  files.Choose(first);
  Command(CM_OPEN);
  EXPECT_EQ(Windows().size(), 2u);
  EXPECT_EQ(CurrentEditor(), a);
  ASSERT_EQ(files.Dialogs().size(), 1u);
  EXPECT_EQ(files.Dialogs()[0].Pattern, "*.pas");
  EXPECT_FALSE(files.Dialogs()[0].Save);
}

TEST_F(QtFrameWindowTest, ReformatOpensTheScratchWindowTiledBesideTheSource) {
  OpenAndReformat();
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(scratch->FileName(), ScratchName());
  EXPECT_TRUE(dir.Exists("src/counter.TLR"));
  EXPECT_EQ(scratch->Document().GetLine(0), "program Counter;");
  EXPECT_EQ(scratch->Document().GetLine(3), "  i: integer;");
  const QList<QMdiSubWindow*> subs = frame->Area().subWindowList();
  ASSERT_EQ(subs.size(), 2);
  EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
  EXPECT_EQ(subs[0]->geometry().united(subs[1]->geometry()).width(),
            frame->Area().viewport()->width());
}

// Names built from the current file are whole paths, however long.
TEST_F(QtFrameWindowTest, ALongPathIsNeverCut) {
  const std::string deep = std::string(90, 'd') + "/";
  const std::string name =
      dir.Write("src/" + deep + "a_rather_long_unit_name.pas", "program P;\r\nbegin\r\nend.\r\n");
  ASSERT_GT(name.size(), 120u);
  Open(name);
  Command(CM_REFORMAT);
  ASSERT_NE(CurrentEditor(), nullptr);
  EXPECT_EQ(CurrentEditor()->FileName(), dir.File("src/" + deep + "a_rather_long_unit_name.TLR"));
  EXPECT_TRUE(dir.Exists("src/" + deep + "a_rather_long_unit_name.TLR"));
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QtFrameWindowTest, ReformatAgainReloadsTheSameWindow) {
  OpenAndReformat();
  Activate(*source);
  source->Document().ReplaceLine(1, "var j: integer;");
  Command(CM_REFORMAT);
  EXPECT_EQ(Windows().size(), 2u);
  EXPECT_EQ(CurrentEditor(), scratch);
  EXPECT_EQ(scratch->Document().GetLine(3), "  j: integer;");
}

// With the dictionary and its prompt, a reformat asks for each new word's spelling.
TEST_F(QtFrameWindowTest, ReformatAsksForTheSpellingOfNewWords) {
  Style().UseDictionary = 1;
  Style().PromptNewWords = 1;
  SaveSettings(PreferenceFileName());
  Open(WriteSource("demo.pas", {"program demo;", "begin", "end."}));
  dialogs.Ok([](MemoryDialogControls& c) { c.Type(CapitalizeEditId, "DeMo"); });
  Command(CM_REFORMAT);
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Dialogs()[0].Resource, "CAPITALIZE");
  EXPECT_EQ(dialogs.Dialogs()[0].TextsAfterSetUp.at(CapitalizeOldWordId), "demo");
  ASSERT_NE(CurrentEditor(), nullptr);
  EXPECT_EQ(CurrentEditor()->Document().GetLine(0), "program DeMo;");
  EXPECT_EQ(dir.Read("bin/Tolmar.CAP"), "DeMo\r\n");
}

TEST_F(QtFrameWindowTest, AlignFromEitherWindow) {
  OpenAndReformat();
  const int cell = CharHeight();
  // The source's line 20 at the top; the scratch window aligns to it.
  source->GetScroller().ScrollTo(0, 20 * cell);
  Settle();
  Activate(*scratch);
  Command(CM_ALIGN);
  const std::int16_t output = source->Document().MapLine(20, true);
  EXPECT_GT(output, 20);  // the reformatted text has lines the source has not
  EXPECT_EQ(scratch->GetScroller().Position(ScrollAxis::Vertical), output * cell);
  // And back: the source window to the scratch window's top line.
  scratch->GetScroller().ScrollTo(0, 30 * cell);
  Settle();
  Activate(*source);
  Command(CM_ALIGN);
  EXPECT_EQ(source->GetScroller().Position(ScrollAxis::Vertical),
            source->Document().MapLine(30, false) * cell);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QtFrameWindowTest, AlignNeedsBothWindowsAndAWindow) {
  Command(CM_ALIGN);
  Open(WriteSource("lone.pas", {"unit Lone;"}));
  Command(CM_ALIGN);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"No window selected",
                                      "Need both original and reformatted windows open."}));
}

TEST_F(QtFrameWindowTest, ReplaceWithoutBackupKeepsTheSourceAndDeletesTheScratch) {
  OpenAndReformat();
  const std::string original = SourceText();
  const std::string reformatted = dir.Read("src/counter.TLR");
  Activate(*source);
  messages.Script({IdYes, IdOk, IdYes});
  Command(CM_REPLACE);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Copy \r" + ScratchName() + " to " + sourceName + " ?",
                            "Original saved to " + BackupName(), "Delete " + ScratchName() + "?"}));
  EXPECT_EQ(dir.Read("src/counter.~as"), original);
  EXPECT_EQ(SourceText(), reformatted);
  EXPECT_FALSE(dir.Exists("src/counter.TLR"));
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_EQ(source->Document().GetLine(3), "  i: integer;");  // reloaded
}

// A copy that fails ends the command at once: no reload, no deletion, the source whole.
// An abort left over from an earlier run does not stop it.
TEST_F(QtFrameWindowTest, ReplaceEndsAtAFailedCopy) {
  OpenAndReformat();
  const std::string original = SourceText();
  Activate(*source);
  AbortRun(AbortCode::Silent, "left over");
  std::filesystem::remove(ScratchName());
  messages.Script({IdYes, IdOk, IdOk});
  Command(CM_REPLACE);
  ASSERT_EQ(BoxTexts().size(), 3u);
  EXPECT_EQ(BoxTexts()[1], "Original saved to " + BackupName());
  EXPECT_NE(BoxTexts()[2].find("Open " + ScratchName() + " -- IOResult = 2"), std::string::npos)
      << BoxTexts()[2];
  EXPECT_EQ(SourceText(), original);
  EXPECT_EQ(dir.Read("src/counter.~as"), original);
  EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(QtFrameWindowTest, ReplaceKeepsAnExistingBackupOnNo) {
  OpenAndReformat();
  dir.Write("src/counter.~as", "old backup\r\n");
  const std::string reformatted = dir.Read("src/counter.TLR");
  Activate(*source);
  messages.Script({IdYes, IdNo, IdNo});
  Command(CM_REPLACE);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Copy \r" + ScratchName() + " to " + sourceName + " ?",
                            "Replace " + BackupName() + "?", "Delete " + ScratchName() + "?"}));
  EXPECT_EQ(dir.Read("src/counter.~as"), "old backup\r\n");
  EXPECT_EQ(SourceText(), reformatted);
  EXPECT_TRUE(dir.Exists("src/counter.TLR"));  // No to the deletion
  EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(QtFrameWindowTest, ReplaceReplacesAnExistingBackupOnYes) {
  OpenAndReformat();
  dir.Write("src/counter.~as", "old backup\r\n");
  const std::string original = SourceText();
  Activate(*source);
  messages.Script({IdYes, IdYes, IdOk, IdNo});
  Command(CM_REPLACE);
  EXPECT_EQ(dir.Read("src/counter.~as"), original);
  ASSERT_EQ(BoxTexts().size(), 4u);
  EXPECT_EQ(BoxTexts()[2], "Original saved to " + BackupName());
  EXPECT_EQ(messages.Boxes()[1].Style, BoxIconExclamation | BoxYesNoCancel);
}

TEST_F(QtFrameWindowTest, ReplaceStopsOnCancelOrNo) {
  OpenAndReformat();
  dir.Write("src/counter.~as", "old backup\r\n");
  const std::string original = SourceText();
  Activate(*source);
  messages.Script({IdYes, IdCancel});  // Cancel at the backup question
  Command(CM_REPLACE);
  messages.Script({IdNo});  // No at the copy question
  Command(CM_REPLACE);
  scratch->Document().ReplaceLine(0, "program Changed;");
  scratch->Document().MarkChanged();
  messages.Script({IdNo});  // No to the saved version
  Command(CM_REPLACE);
  EXPECT_EQ(BoxTexts().back(), "Replacement modified but not saved.  Continue with saved version?");
  EXPECT_EQ(BoxTexts().size(), 4u);
  EXPECT_EQ(SourceText(), original);
  EXPECT_EQ(dir.Read("src/counter.~as"), "old backup\r\n");
  EXPECT_TRUE(dir.Exists("src/counter.TLR"));
}

// Changes typed into the source window after the reformat are in no file: the replacement
// would reload the window over them. The command asks first; No keeps everything.
TEST_F(QtFrameWindowTest, ReplaceAsksBeforeItDropsUnsavedChangesOfTheSource) {
  OpenAndReformat();
  const std::string original = SourceText();
  const std::string reformatted = dir.Read("src/counter.TLR");
  Activate(*source);
  source->Document().ReplaceLine(1, "var i, typedLater: integer;");
  source->Document().MarkChanged();
  const std::string question =
      "Unsaved changes in " + sourceName + " will be replaced by the reformatted file.  Continue?";
  messages.Script({IdNo});
  Command(CM_REPLACE);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{question});
  EXPECT_EQ(messages.Boxes()[0].Style, BoxIconExclamation | BoxYesNo);
  EXPECT_EQ(SourceText(), original);
  EXPECT_FALSE(dir.Exists("src/counter.~as"));
  EXPECT_TRUE(source->Document().Modified);
  EXPECT_EQ(source->Document().GetLine(1), "var i, typedLater: integer;");
  // Yes goes on with the chain as before.
  messages.Clear();
  messages.Script({IdYes, IdYes, IdOk, IdNo});
  Command(CM_REPLACE);
  ASSERT_EQ(BoxTexts().size(), 4u);
  EXPECT_EQ(BoxTexts()[0], question);
  EXPECT_EQ(SourceText(), reformatted);
  EXPECT_FALSE(source->Document().Modified);
}

// The scratch window may refuse to close (its own unsaved changes, answered Cancel): its file
// then stays with it instead of being deleted under it.
TEST_F(QtFrameWindowTest, ReplaceDeletesTheScratchFileOnlyWithItsWindow) {
  OpenAndReformat();
  scratch->Document().MarkChanged();
  Activate(*source);
  // Saved version? Yes. Copy? Yes. Original saved: OK. Delete? Yes. Scratch changed. Save? Cancel.
  messages.Script({IdYes, IdYes, IdOk, IdYes, IdCancel});
  Command(CM_REPLACE);
  Settle();
  ASSERT_EQ(BoxTexts().size(), 5u);
  EXPECT_EQ(BoxTexts()[4], ScratchName() + " changed. Save?");
  EXPECT_EQ(Windows().size(), 2u);
  EXPECT_TRUE(dir.Exists("src/counter.TLR"));
}

TEST_F(QtFrameWindowTest, ReplaceRefusals) {
  Command(CM_REPLACE);
  OpenAndReformat();
  Command(CM_REPLACE);  // from the scratch window
  Activate(*source);
  CurrentMdiHost()->Close(*scratch);
  Settle();
  Command(CM_REPLACE);  // the scratch window is not open
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"No file selected.", "Cannot replace .TLR file.",
                                                  "Replacement file must be in open window."}));
}

// A source without an extension has no backup name of its own: its backup would be the
// source itself, and the copy over it would lose the original text.
TEST_F(QtFrameWindowTest, ReplaceRefusesASourceThatCannotBeBackedUp) {
  const std::string name = WriteSource("counter", LongProgram());
  EditorWindow* window = Open(name);
  messages.Script({IdYes});  // Not a .PAS file.  Continue?
  Command(CM_REFORMAT);
  ASSERT_EQ(Windows().size(), 2u);
  Activate(*window);
  messages.Script({IdYes});  // Source extension is not '.PAS'.  Continue?
  Command(CM_REPLACE);
  EXPECT_EQ(BoxTexts().back(), name + " cannot be backed up, no changes.");
  EXPECT_EQ(dir.Read("src/counter").substr(0, 19), "program Counter;\r\nv");
  EXPECT_EQ(window->Document().GetLine(1), "var i: integer;");  // not reloaded
}

TEST_F(QtFrameWindowTest, ReformatRefusals) {
  Command(CM_REFORMAT);
  Open(WriteSource("kept.pas", {"{+e}", "program Kept;begin end."}));
  Command(CM_REFORMAT);
  Open(WriteSource("done.tlr", {"program Done;", "begin", "end."}));
  Command(CM_REFORMAT);
  Open(WriteSource("other.inc", {"x := 1;"}));
  messages.Script({IdNo});
  Command(CM_REFORMAT);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "No file selected.", "File is protected, no changes.",
                            "Cannot process a .tlr file.", "Not a .PAS file.  Continue?"}));
  EXPECT_EQ(Windows().size(), 3u);
  EXPECT_FALSE(dir.Exists("src/kept.TLR"));
  EXPECT_FALSE(dir.Exists("src/other.TLR"));
}

// A source whose load cut text is never reformatted, nor replaced: the result would be
// less than the file holds.
TEST_F(QtFrameWindowTest, ACutSourceIsNeverReformattedNorReplaced) {
  const std::string name =
      WriteSource("wide.pas", {"program Wide;", "{" + std::string(300, 'x') + "}", "begin end."});
  EditorWindow* window = Open(name);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("saving it would lose text"), std::string::npos);
  messages.Clear();
  Command(CM_REFORMAT);
  Command(CM_REPLACE);
  const std::string refusal = name + " cannot be reformatted without losing text, no changes.";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{refusal, refusal}));
  EXPECT_FALSE(dir.Exists("src/wide.TLR"));
}

TEST_F(QtFrameWindowTest, AParserAbortLeavesTheScratchWindowAlone) {
  const std::string name = WriteSource("bad.pas", {"program Bad;", "var", "begin", "end."});
  Open(name);
  Command(CM_REFORMAT);
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_NE(BoxTexts()[0].find(":Abort at line "), std::string::npos);
  EXPECT_EQ(Windows().size(), 1u);
}

// A failed save keeps the window and the document's Modified flag.
TEST_F(QtFrameWindowTest, AFailedSaveKeepsTheWindowModified) {
  dir.MakeDirectory("gone");
  const std::string name = dir.Write("gone/note.pas", "program Note;\r\n");
  EditorWindow* window = Open(name);
  window->Document().ReplaceLine(0, "program Changed;");
  window->Document().MarkChanged();
  std::filesystem::remove_all(dir.File("gone"));
  Command(CM_SAVE);
  EXPECT_FALSE(BoxTexts().empty());
  EXPECT_TRUE(window->Document().Modified);
  messages.Script({IdYes});  // save on closing, which fails again
  Command(CM_EXIT);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_TRUE(window->Document().Modified);
}

TEST_F(QtFrameWindowTest, StyleDialogOkThatFailsValidationRollsBack) {
  ResetSettings();
  SaveSettings(PreferenceFileName());
  const std::string before = dir.Read("bin/Tolmar.INI");
  dialogs.Ok([](MemoryDialogControls& c) {
    c.Type(503, "3");
    c.Type(510, "abc");
  });
  Command(CM_GENERAL);
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{
                "Left margin + Minimum Line Length < Right Margin -- condition failed"});
  EXPECT_EQ(Style(), StyleSettings{});
  EXPECT_EQ(dir.Read("bin/Tolmar.INI"), before);
  // Each Control command runs its own dialog.
  for (int i = 0; i < 4; ++i) dialogs.Cancel();
  for (int command : {CM_SPACES, CM_IF_STATEMENTS, CM_BLOCKS, CM_CAP_RULES}) Command(command);
  ASSERT_EQ(dialogs.Dialogs().size(), 5u);
  EXPECT_EQ(dialogs.Dialogs()[1].Resource, "SPACES");
  EXPECT_EQ(dialogs.Dialogs()[2].Resource, "IF_STATEMENTS");
  EXPECT_EQ(dialogs.Dialogs()[3].Resource, "BLOCKS");
  EXPECT_EQ(dialogs.Dialogs()[4].Resource, "CAP_RULES");
}

TEST_F(QtFrameWindowTest, SaveStyleThenLoadStyleRoundTrip) {
  const std::string styleName = dir.File("bin/wide.STY");
  const std::string work = CurrentDirectory();
  Style().RightMargin = 100;
  Style().IndentSpaces = 4;
  files.Choose(styleName);
  Command(CM_SAVE_STYLE);
  EXPECT_EQ(dir.Read("bin/wide.STY").size(), StyleRecordSize);
  ASSERT_EQ(files.Dialogs().size(), 1u);
  EXPECT_EQ(files.Dialogs()[0].Pattern, "*.STY");
  EXPECT_TRUE(files.Dialogs()[0].Save);
  EXPECT_EQ(files.Dialogs()[0].Directory + "/", ProgramDirectory());
  EXPECT_EQ(CurrentDirectory(), work);

  Command(CM_RESET_STYLE);
  EXPECT_EQ(Style(), StyleSettings{});
  files.Choose(styleName);
  Command(CM_LOAD_STYLE);
  EXPECT_EQ(Style().RightMargin, 100);
  EXPECT_EQ(Style().IndentSpaces, 4);
  EXPECT_EQ(dir.Read("bin/Tolmar.INI"), dir.Read("bin/wide.STY"));  // now the preference

  // Saving over the file asks first; No keeps it.
  Style().RightMargin = 90;
  files.Choose(styleName);
  messages.Script({IdNo});
  Command(CM_SAVE_STYLE);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Replace existing style? -- " + styleName});
  EXPECT_EQ(dir.Read("bin/wide.STY"), dir.Read("bin/Tolmar.INI"));
  files.Cancel();
  Command(CM_LOAD_STYLE);  // cancelled: nothing loads
  EXPECT_EQ(Style().RightMargin, 90);
}

TEST_F(QtFrameWindowTest, ResetToDefaultsSavesTheDefaults) {
  Style().KeepTabs = 1;
  Style().ScratchExtension = ".OUT";
  SaveSettings(PreferenceFileName());
  Command(CM_RESET_STYLE);
  EXPECT_EQ(Style(), StyleSettings{});
  const StyleBytes defaults = StyleSettings{}.ToBytes();
  EXPECT_EQ(dir.Read("bin/Tolmar.INI"),
            std::string(reinterpret_cast<const char*>(defaults.data()), defaults.size()));
}

TEST_F(QtFrameWindowTest, HelpOpensAtTheIndex) {
  Command(CM_HELP);
  ASSERT_NE(help.Window(), nullptr);
  EXPECT_TRUE(help.Window()->isVisible());
  EXPECT_EQ(help.Window()->source().fragment(), "index");
  EXPECT_EQ(help.Window()->source().toLocalFile().toStdString(), HelpFileName());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QtFrameWindowTest, NavigationCommandsNeedAWindow) {
  for (int command : {CM_DEFINITION, CM_RELAXED, CM_INHERITED, CM_SELECT_BLOCK}) {
    Command(command);
  }
  Command(CM_BACKTRACK);  // needs no window and says nothing
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(4, "No window selected"));
  for (const auto& box : messages.Boxes()) EXPECT_EQ(box.Title, "Warning");
}

TEST_F(QtFrameWindowTest, DefinitionJumpsAndBacktrackReturns) {
  const std::string name = WriteSource(
      "jump.pas", {"program Jump;", "var Total: integer;", "begin", "  Total := 1;", "end."});
  EditorWindow* window = Open(name);
  window->MoveCursorTo(4, 3);  // on "Total" in the statement
  Command(CM_DEFINITION);
  EXPECT_EQ(window->Document().CursorLine(), 1);
  EXPECT_EQ(frame->Status().Window().ShownText(),
            name + " - 2:" + std::to_string(window->Document().CursorColumn() + 1) + " Back <");
  Command(CM_BACKTRACK);
  EXPECT_EQ(window->Document().CursorLine(), 3);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QtFrameWindowTest, EditCommandsWithoutAWindowDoNothing) {
  for (int command : {CM_CUT, CM_COPY, CM_PASTE, CM_CLEAR, CM_SAVE, CM_TILE, CM_CASCADE}) {
    Command(command);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QtFrameWindowTest, FileMenuListsTheOpenWindows) {
  const std::string a = WriteSource("a.pas", {"unit A;"});
  const std::string b = WriteSource("b.pas", {"unit B;"});
  EditorWindow* first = Open(a);
  Open(b);
  QMenu* file = frame->menuBar()->actions().at(0)->menu();
  emit file->aboutToShow();
  QStringList entries;
  QAction* firstEntry = nullptr;
  for (QAction* action : file->actions()) {
    if (action->text().startsWith("&")) {
      entries << action->text();
      if (firstEntry == nullptr) firstEntry = action;
    }
  }
  EXPECT_EQ(entries,
            QStringList({"&1 " + QString::fromStdString(a), "&2 " + QString::fromStdString(b)}));
  firstEntry->trigger();
  Settle();
  EXPECT_EQ(CurrentEditor(), first);
}

// The MDI system keys of the old platform: Ctrl+F6 activates the next editor window, Ctrl+F4
// closes the active one through its close query. Ctrl+W (a control character the editor
// ignores) closes nothing.
TEST_F(QtFrameWindowTest, MdiSystemKeysSwitchAndCloseEditorWindows) {
  EditorWindow* first = Open(WriteSource("first.pas", {"unit First;"}));
  EditorWindow* second = Open(WriteSource("second.pas", {"unit Second;"}));
  QApplication::setActiveWindow(frame.get());
  auto keyInActive = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* editor = frame->Area().activeSubWindow()->widget();
    editor->setFocus();
    QTest::keyClick(editor, key, modifiers);
    Settle();
  };
  ASSERT_EQ(CurrentEditor(), second);
  keyInActive(Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(CurrentEditor(), first);
  keyInActive(Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(Windows().size(), 2u);
  first->Document().MarkChanged();
  messages.Script({IdCancel});
  keyInActive(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{dir.File("src/first.pas") + " changed. Save?"});
  EXPECT_EQ(Windows().size(), 2u);
  messages.Script({IdNo});
  keyInActive(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(Windows(), std::vector<EditorWindow*>{second});
}

// The list names each window as its title does: a file name is the file system's text (not
// code page 437), and an ampersand in it is shown, not taken as a menu mnemonic.
TEST_F(QtFrameWindowTest, FileMenuListsNamesAsTheWindowTitlesShowThem) {
  const std::string name = WriteSource("caf\xC3\xA9 & co.pas", {"unit Cafe;"});
  Open(name);
  QMenu* file = frame->menuBar()->actions().at(0)->menu();
  emit file->aboutToShow();
  QAction* entry = file->actions().last();
  const QString title = SubWindows(*frame).at(0)->windowTitle();
  EXPECT_EQ(title, QString::fromStdString(name));
  EXPECT_EQ(entry->text(), "&1 " + QString(title).replace("&", "&&"));
  EXPECT_TRUE(entry->text().endsWith(QString::fromUtf8("caf\xC3\xA9 && co.pas")));
}

TEST_F(QtFrameWindowTest, ExitClosesTheFrameWhenEveryWindowAgrees) {
  EditorWindow* window = Open(WriteSource("e.pas", {"unit E;"}));
  window->Document().MarkChanged();
  messages.Script({IdCancel});
  Command(CM_EXIT);
  EXPECT_TRUE(frame->isVisible());
  messages.Script({IdNo});
  Command(CM_EXIT);
  EXPECT_FALSE(frame->isVisible());
}

// Every new editor window lies wholly inside the area, its title bar and its buttons within
// reach, each one a step further down and right than the one before.
TEST_F(QtFrameWindowTest, NewWindowsOpenInsideTheAreaOneStepApart) {
  for (const char* name : {"one.pas", "two.pas", "three.pas"}) Open(WriteSource(name, {"unit U;"}));
  Settle();
  const QRect room = frame->Area().viewport()->rect();
  const QList<QMdiSubWindow*> windows = SubWindows(*frame);
  ASSERT_EQ(windows.size(), 3);
  for (QMdiSubWindow* window : windows) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    EXPECT_TRUE(room.contains(window->geometry()))
        << window->geometry().x() << "," << window->geometry().y();
    EXPECT_GE(window->width(), room.width() / 2);
    EXPECT_GE(window->height(), room.height() / 2);
  }
  const QPoint step = windows[1]->pos() - windows[0]->pos();
  EXPECT_GT(step.x(), 0);
  EXPECT_EQ(step.x(), step.y());
  EXPECT_EQ(windows[2]->pos() - windows[1]->pos(), step);
}

// Cascade keeps the windows large: each as big as the area leaves beside the cascade, one
// title bar below the one before, and the active window stays on top and active.
TEST_F(QtFrameWindowTest, CascadeKeepsTheWindowsLargeAndTheActiveOneOnTop) {
  for (const char* name : {"one.pas", "two.pas", "three.pas"}) Open(WriteSource(name, {"unit U;"}));
  EditorWindow* middle = Windows()[1];
  Activate(*middle);
  Command(CM_CASCADE);
  Settle();
  const QRect room = frame->Area().viewport()->rect();
  const QList<QMdiSubWindow*> windows = SubWindows(*frame);
  ASSERT_EQ(windows.size(), 3);
  // Stacked in creation order with the active window moved to the front.
  const QList<QMdiSubWindow*> stacked = {windows[0], windows[2], windows[1]};
  const int step = stacked[1]->y() - stacked[0]->y();
  EXPECT_GT(step, 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stacked[i]->geometry(),
              QRect(i * step, i * step, room.width() - 2 * step, room.height() - 2 * step));
  }
  EXPECT_EQ(frame->Area().subWindowList(QMdiArea::StackingOrder).last(), windows[1]);
  EXPECT_EQ(CurrentEditor(), middle);
}

// Exit asks every window before it closes any: a Cancel in a later window leaves the earlier
// ones open as they were, the one answered No with its changes still there.
TEST_F(QtFrameWindowTest, ExitCancelledInALaterWindowClosesNoWindow) {
  EditorWindow* plain = Open(WriteSource("plain.pas", {"unit Plain;"}));
  EditorWindow* first = Open(WriteSource("first.pas", {"unit First;"}));
  EditorWindow* second = Open(WriteSource("second.pas", {"unit Second;"}));
  first->Document().MarkChanged();
  second->Document().MarkChanged();
  messages.Script({IdNo, IdCancel});
  Command(CM_EXIT);
  Settle();
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(Windows(), (std::vector<EditorWindow*>{plain, first, second}));
  EXPECT_TRUE(first->Document().Modified);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{dir.File("src/first.pas") + " changed. Save?",
                                                  dir.File("src/second.pas") + " changed. Save?"}));
  // Agreed by all: each is asked once, and all close with the frame.
  messages.Clear();
  messages.Script({IdNo, IdNo});
  Command(CM_EXIT);
  Settle();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(BoxTexts().size(), 2u);
  EXPECT_TRUE(Windows().empty());
}

}  // namespace
}  // namespace tolmar
