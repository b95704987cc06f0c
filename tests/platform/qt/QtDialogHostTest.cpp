// The dialog templates as real Qt dialogs: their widgets by id, the transfer, OK and
// Cancel, run modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/MessageHost.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/QtFileDialogs.h"
#include "support/StyleTestFixture.h"
#include "support/TempDirectory.h"
#include "ui/AboutDialogs.h"
#include "ui/CapitalizePrompt.h"
#include "ui/StyleDialogs.h"
#include "ui/TextDialog.h"

namespace tolmar {
namespace {

class QtDialogHostTest : public test::StyleTestFixture {
 protected:
  // Presses the button id of the modal dialog as soon as the dialog's loop runs.
  void PressWhenShown(int id, std::function<void(QWidget*)> before = {}) {
    QTimer::singleShot(0, [id, before] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      if (before) before(dialog);
      auto* button = dialog->findChild<QPushButton*>(QString::number(id));
      ASSERT_NE(button, nullptr);
      button->click();
    });
  }
};

template <typename T>
T* ControlOf(QtTemplateDialog& dialog, int id) {
  return qobject_cast<T*>(dialog.Controls().Widget(id));
}

TEST_F(QtDialogHostTest, GeneralIsBuiltWithItsControlsAndLabels) {
  GeneralDialog general;
  QtTemplateDialog dialog(general);
  EXPECT_EQ(dialog.windowTitle(), "General");
  for (int id : {501, 502, 503, 504, 524, 509, 510, 512, 62}) {
    EXPECT_NE(ControlOf<QLineEdit>(dialog, id), nullptr) << id;
  }
  ASSERT_NE(ControlOf<QCheckBox>(dialog, 1062), nullptr);
  EXPECT_EQ(ControlOf<QCheckBox>(dialog, 1062)->text(), "Do not reformat interface part of unit.");
  EXPECT_EQ(ControlOf<QCheckBox>(dialog, 513)->text(), "Pad 'function', etc.");
  for (int id : {597, 598, 599, 600, 601}) {
    ASSERT_NE(ControlOf<QPushButton>(dialog, id), nullptr) << id;
    EXPECT_EQ(ControlOf<QPushButton>(dialog, id)->text(), "Note:");
  }
  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  for (const char* text :
       {"Scratch File Extension", "Backup Extension Char", "Indent Spaces", "Line Wrap Indent",
        "Minimum Line length", "Left Margin", "Right Margin", "Filler", "Path"}) {
    EXPECT_TRUE(labels.contains(text)) << text;
  }
  EXPECT_TRUE(ControlOf<QPushButton>(dialog, OkButtonId)->isDefault());
}

// The group boxes 'then' and 'else' carry the id 103 too; transfers reach the check box.
TEST_F(QtDialogHostTest, IfStatementsTransferReachesTheCheckBox103) {
  IfStatementsDialog statements;
  QtTemplateDialog dialog(statements);
  EXPECT_NE(ControlOf<QCheckBox>(dialog, 103), nullptr);
  EXPECT_EQ(dialog.findChildren<QGroupBox*>().size(), 2);
  Style().IfRule.IfBlankAfter = 1;
  dialog.SetUp();
  EXPECT_TRUE(dialog.Controls().IsDlgButtonChecked(103));
}

TEST_F(QtDialogHostTest, CapRulesRadioGroupsAreExclusiveAndCanBeAllClear) {
  CapRulesDialog rules;
  QtTemplateDialog dialog(rules);
  dialog.SetUp();
  QtDialogControls& controls = dialog.Controls();
  EXPECT_TRUE(controls.IsDlgButtonChecked(102));
  EXPECT_TRUE(controls.IsDlgButtonChecked(109));
  ControlOf<QRadioButton>(dialog, 106)->click();
  EXPECT_FALSE(controls.IsDlgButtonChecked(109));
  EXPECT_TRUE(controls.IsDlgButtonChecked(102));  // the other group keeps its button
  controls.CheckRadioButton(105, 109, 112);       // a value no button shows
  for (int id = 105; id <= 109; ++id) EXPECT_FALSE(controls.IsDlgButtonChecked(id)) << id;
}

TEST_F(QtDialogHostTest, TextsRoundTripEveryByteThroughTheEdits) {
  GeneralDialog general;
  QtTemplateDialog dialog(general);
  const std::string path = "C:\\\xC4\xDB;x\x01y";
  dialog.Controls().SetDlgItemText(62, path);
  EXPECT_EQ(dialog.Controls().GetDlgItemText(62, 126), path);
  EXPECT_EQ(dialog.Controls().GetDlgItemText(62, 3), "C:\\");
  dialog.Controls().SetDlgItemText(512, "\xCD");
  EXPECT_EQ(ControlOf<QLineEdit>(dialog, 512)->text(), QString(QChar(0x2550)));
}

// The search path names folders: a folder typed with letters beyond ASCII is stored as the
// file system spells it, and a stored UTF-8 path shows its letters.
TEST_F(QtDialogHostTest, SearchPathIsFileSystemText) {
  GeneralDialog general;
  QtTemplateDialog dialog(general);
  QtDialogControls& controls = dialog.Controls();
  QLineEdit* edit = ControlOf<QLineEdit>(dialog, 62);
  ASSERT_NE(edit, nullptr);

  edit->setText(QString::fromUtf8("/home/jos\xC3\xA9/units;/opt/\xE6\x97\xA5"));
  EXPECT_EQ(controls.GetDlgItemText(62, 126), "/home/jos\xC3\xA9/units;/opt/\xE6\x97\xA5");
  // A cut inside a character leaves the whole character out.
  EXPECT_EQ(controls.GetDlgItemText(62, 10), "/home/jos");
  EXPECT_EQ(controls.GetDlgItemText(62, 11), "/home/jos\xC3\xA9");

  controls.SetDlgItemText(62, "/srv/m\xC3\xBCller");
  EXPECT_EQ(edit->text(), QString::fromUtf8("/srv/m\xC3\xBCller"));
  EXPECT_EQ(controls.GetDlgItemText(62, 126), "/srv/m\xC3\xBCller");

  // The other edits keep the program's own characters.
  edit = ControlOf<QLineEdit>(dialog, 501);
  edit->setText(QString::fromUtf8("\xC3\xA9"));
  EXPECT_EQ(controls.GetDlgItemText(501, 4), "\x82");
}

TEST_F(QtDialogHostTest, OkReadsTheWidgetsAndSavesTheStyle) {
  QtDialogHost dialogHost;
  PressWhenShown(OkButtonId, [](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("503")->setText("4");
    dialog->findChild<QLineEdit*>("510")->setText("100");
    dialog->findChild<QCheckBox*>("514")->click();
  });
  GeneralDialog general;
  EXPECT_EQ(dialogHost.RunModal(general), IdOk);
  EXPECT_EQ(Style().IndentSpaces, 4);
  EXPECT_EQ(Style().RightMargin, 100);
  EXPECT_EQ(Style().KeepBlankLines, 1);
  EXPECT_EQ(directory.Read("Tolmar.INI").size(), StyleRecordSize);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QtDialogHostTest, CancelLeavesTheStyleAlone) {
  QtDialogHost dialogHost;
  PressWhenShown(CancelButtonId,
                 [](QWidget* dialog) { dialog->findChild<QLineEdit*>("503")->setText("4"); });
  GeneralDialog general;
  EXPECT_EQ(dialogHost.RunModal(general), IdCancel);
  EXPECT_EQ(Style(), StyleSettings{});
  EXPECT_FALSE(directory.Exists("Tolmar.INI"));
}

TEST_F(QtDialogHostTest, NoteButtonOpensTheNoteOverTheDialog) {
  QtDialogHost dialogHost;
  SetDialogHost(&dialogHost);
  QString noteTitle;
  QTimer::singleShot(0, [&noteTitle] {
    QWidget* general = QApplication::activeModalWidget();
    QTimer::singleShot(0, [&noteTitle, general] {
      QWidget* note = QApplication::activeModalWidget();
      ASSERT_NE(note, general);
      noteTitle = note->windowTitle();
      note->findChild<QPushButton*>("1")->click();
      general->findChild<QPushButton*>("2")->click();
    });
    general->findChild<QPushButton*>("600")->click();
  });
  GeneralDialog general;
  EXPECT_EQ(dialogHost.RunModal(general), IdCancel);
  SetDialogHost(nullptr);
  EXPECT_EQ(noteTitle, "Break Line");
}

TEST_F(QtDialogHostTest, CapitalizeShowsTheWordAndReturnsTheSpelling) {
  QtDialogHost dialogHost;
  SetDialogHost(&dialogHost);
  QString shown;
  QTimer::singleShot(0, [&shown] {
    QWidget* dialog = QApplication::activeModalWidget();
    shown = dialog->findChild<QLabel*>("104")->text();
    dialog->findChild<QLineEdit*>("103")->setText("MyWord");
    dialog->findChild<QPushButton*>("1")->click();
  });
  CapitalizePrompt prompt;
  const CapitalizeAnswer answer = prompt.Run("myword", 7);
  SetDialogHost(nullptr);
  EXPECT_EQ(shown, "myword");
  EXPECT_EQ(answer.Answer, AnswerOK);
  EXPECT_EQ(answer.Spelling, "MyWord");
}

TEST_F(QtDialogHostTest, AboutBoxesShowTheirCaptionsAndIcon) {
  TextDialog support(SupportTemplate());
  QtTemplateDialog supportWindow(support);
  EXPECT_EQ(supportWindow.windowTitle(), "Product Support");
  QStringList texts;
  for (QLabel* label : supportWindow.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("For product support, contact:"));
  bool hasIcon = false;
  for (QLabel* label : supportWindow.findChildren<QLabel*>()) {
    hasIcon = hasIcon || !label->pixmap().isNull();
  }
  EXPECT_TRUE(hasIcon);
  TextDialog notice(CopyrightTemplate());
  QtTemplateDialog noticeWindow(notice);
  EXPECT_EQ(noticeWindow.windowTitle(), "Notice");
  EXPECT_TRUE(noticeWindow.findChild<QPushButton*>("1")->isDefault());
}

// The file dialogs show the pattern and find its files in any letter case.
TEST(QtFileDialogsTest, NameFilterMatchesAnyLetterCase) {
  EXPECT_EQ(NameFilterOf("*.pas"), "*.pas (*.pas *.PAS *.Pas)");
  EXPECT_EQ(NameFilterOf("*.STY"), "*.STY (*.sty *.STY *.Sty)");
}

// Enter presses the button that has the focus, as it did on the old platform: the Product
// Support box, whose OK is no default button, closes with Enter like the Notice.
TEST_F(QtDialogHostTest, EnterPressesTheFocusedButtonOfAnAboutBox) {
  for (const DialogTemplate* resource : {&SupportTemplate(), &CopyrightTemplate()}) {
    SCOPED_TRACE(resource->Resource);
    QtDialogHost dialogHost;
    bool closedByEnter = false;
    QTimer::singleShot(0, [&closedByEnter] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
      closedByEnter = QApplication::activeModalWidget() != dialog || !dialog->isVisible();
      if (!closedByEnter) dialog->findChild<QPushButton*>("1")->click();
    });
    TextDialog box(*resource);
    EXPECT_EQ(dialogHost.RunModal(box), IdOk);
    EXPECT_TRUE(closedByEnter);
  }
}

// A name typed without an extension// A name typed without an extension in the Save As dialog gets
// the pattern's extension, so that the file shows up in the dialog of the same pattern (Load
// Style's "*.STY").
TEST_F(QtDialogHostTest, SaveAsAddsThePatternsExtensionToABareName) {
  struct Row {
    const char* Typed;
    const char* Saved;
  };
  const std::vector<Row> rows = {
      {"wide", "wide.STY"}, {"narrow.sty", "narrow.sty"}, {"odd.txt", "odd.txt"}};
  test::CurrentDirectoryScope inDirectory(directory.Path());
  QtFileDialogs files;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Typed);
    const QString typed = row.Typed;
    QTimer::singleShot(0, [typed] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(typed);
      dialog->accept();
    });
    std::string chosen;
    ASSERT_TRUE(files.SaveFileName("*.STY", chosen));
    EXPECT_EQ(chosen, directory.File(row.Saved));
  }
}

}  // namespace
}  // namespace tolmar
