// The help file in the help window: opened at its index, closed on HELP_QUIT, and a
// section for every command of the menu and every option of the style dialogs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextBrowser>

#include "platform/qt/QtHelpViewer.h"
#include "ui/MainMenu.h"
#include "ui/StyleDialogs.h"

namespace tolmar {
namespace {

QString HelpText() {
  QFile file(TOLMAR_HELP_FILE);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << TOLMAR_HELP_FILE;
  return QString::fromUtf8(file.readAll());
}

TEST(QtHelpViewerTest, OpensTheHelpFileAtItsIndexAndQuits) {
  QtHelpViewer viewer;
  ASSERT_TRUE(viewer.WinHelp(TOLMAR_HELP_FILE, HELP_INDEX, 185));
  QTextBrowser* window = viewer.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Tolmaris Help");
  EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));  // the frame ends the program
  EXPECT_EQ(window->source().fragment(), "index");
  EXPECT_TRUE(window->toPlainText().startsWith("Tolmaris Help"));
  // A second call brings the same window forward.
  ASSERT_TRUE(viewer.WinHelp(TOLMAR_HELP_FILE, HELP_INDEX, 185));
  EXPECT_EQ(viewer.Window(), window);
  EXPECT_TRUE(viewer.WinHelp("", HELP_QUIT, 0));
  EXPECT_EQ(viewer.Window(), nullptr);
}

TEST(QtHelpViewerTest, AMissingHelpFileOpensNothing) {
  QtHelpViewer viewer;
  EXPECT_FALSE(viewer.WinHelp("/nonexistent/Tolmar.HLP", HELP_INDEX, 185));
  EXPECT_EQ(viewer.Window(), nullptr);
}

// Every menu item has a heading of its own in the help.
TEST(QtHelpViewerTest, EveryCommandHasItsSection) {
  const QString help = HelpText();
  for (const MenuPopup& popup : MainMenu()) {
    for (const MenuItem& item : popup.Items) {
      if (item.IsSeparator()) continue;
      QString heading = QString::fromStdString(item.Text).toHtmlEscaped();
      heading.replace("'", "&#39;");
      const bool found = help.contains("</a>" + QString::fromStdString(item.Text)) ||
                         help.contains("</a>" + heading);
      EXPECT_TRUE(found) << item.Text;
    }
  }
}

// Every labelled control of the style dialogs is described, with its default.
TEST(QtHelpViewerTest, EveryStyleOptionIsDescribed) {
  const QString help = HelpText();
  GeneralDialog general;
  SpacesDialog spaces;
  IfStatementsDialog statements;
  CapRulesDialog rules;
  for (const StyleDialog* dialog :
       std::initializer_list<const StyleDialog*>{&general, &spaces, &statements, &rules}) {
    for (const DialogControl& control : dialog->Template().Controls) {
      if (control.Text.empty() || control.Kind == ControlKind::PushButton ||
          control.Kind == ControlKind::DefaultPushButton || control.Text == "Before") {
        continue;
      }
      const QString text = QString::fromStdString(control.Text).toHtmlEscaped();
      EXPECT_TRUE(help.contains(text)) << dialog->Template().Resource << " " << control.Text;
    }
  }
  for (const char* row : {"begin .. end", "case", "loops", "subprograms", "declarations", "labels",
                          "private etc.", "Hanging Indent"}) {
    EXPECT_TRUE(help.contains(row)) << row;
  }
  EXPECT_TRUE(help.contains("Default"));
}

TEST(QtHelpViewerTest, ExplainsConditionalCompilation) {
  const QString help = HelpText();
  EXPECT_TRUE(help.contains("name=\"conditional\""));
  EXPECT_TRUE(help.contains("uses conditional compilation, which is not supported."));
}

}  // namespace
}  // namespace tolmar
