// Message boxes as QMessageBox: buttons, answers, and Escape answering Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "core/MessageHost.h"
#include "platform/qt/QtMessageHost.h"

namespace tolmar {
namespace {

struct ShownBox {
  QString text;
  QString title;
  QStringList buttons;
  Qt::TextFormat format = Qt::AutoText;
  int width = 0;
  int titleRoom = 0;  // what the title needs: its text in bold, the icon and three buttons
};

// Once the box's loop runs, notes what it shows and then presses key in it (or clicks the
// button labelled click).
void ActOnBox(ShownBox& shown, Qt::Key key, const QString& click = {}) {
  QTimer::singleShot(0, [&shown, key, click] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = {};
    shown.text = box->text();
    shown.title = box->windowTitle();
    shown.format = box->textFormat();
    shown.width = box->width();
    QFont bold = box->font();
    bold.setBold(true);
    const int titleButton = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    shown.titleRoom = QFontMetrics(bold).horizontalAdvance(shown.title) + 4 * titleButton;
    for (QAbstractButton* button : box->buttons()) shown.buttons << button->text().remove('&');
    shown.buttons.sort();
    if (!click.isEmpty()) {
      for (QAbstractButton* button : box->buttons())
        if (button->text().remove('&') == click) button->click();
      return;
    }
    QTest::keyClick(box, key);
  });
}

TEST(QtMessageHostTest, EscapeAnswersCancelInAYesNoCancelBox) {
  QtMessageHost host;
  ShownBox shown;
  ActOnBox(shown, Qt::Key_Escape);
  const int answer =
      host.MessageBox("A.PAS changed. Save?", "Warning", BoxYesNoCancel | BoxIconExclamation);
  EXPECT_EQ(answer, IdCancel);
  EXPECT_EQ(shown.text, "A.PAS changed. Save?");
  EXPECT_EQ(shown.title, "Warning");
  EXPECT_EQ(shown.buttons, (QStringList{"Cancel", "No", "Yes"}));
}

TEST(QtMessageHostTest, EnterTakesTheFirstButtonAndEachButtonGivesItsAnswer) {
  QtMessageHost host;
  ShownBox shown;
  ActOnBox(shown, Qt::Key_Return);
  EXPECT_EQ(host.MessageBox("Replace X", "Warning", BoxYesNo), IdYes);
  EXPECT_EQ(shown.buttons, (QStringList{"No", "Yes"}));

  ActOnBox(shown, Qt::Key_unknown, "No");
  EXPECT_EQ(host.MessageBox("Replace X", "Warning", BoxYesNo), IdNo);
  ActOnBox(shown, Qt::Key_Return);
  EXPECT_EQ(host.MessageBox("Line too long", "Error", BoxOk | BoxIconHand), IdOk);
  EXPECT_EQ(shown.buttons, (QStringList{"OK"}));
}

TEST(QtMessageHostTest, ACarriageReturnStartsANewLine) {
  QtMessageHost host;
  ShownBox shown;
  ActOnBox(shown, Qt::Key_Return);
  host.MessageBox("Copy \rA.PA$ to A.PAS ?", "Confirmation", BoxYesNo | BoxIconQuestion);
  EXPECT_EQ(shown.text, "Copy \nA.PA$ to A.PAS ?");
}

// A message is plain text: a file name that looks like markup is shown as it is spelled, not
// rendered (Qt would take "<b>" at the start of the first line as rich text).
TEST(QtMessageHostTest, TextThatLooksLikeMarkupIsShownAsWritten) {
  const QString name = "Cannot find -- <b>draft</b>.pas";
  ASSERT_TRUE(Qt::mightBeRichText(name));  // what an automatic format would render
  QtMessageHost host;
  ShownBox shown;
  ActOnBox(shown, Qt::Key_Return);
  host.MessageBox(name.toStdString(), "Error", BoxOk | BoxIconHand);
  EXPECT_EQ(shown.text, "Cannot find -- <b>draft</b>.pas");
  EXPECT_EQ(shown.format, Qt::PlainText);
}

// A box with a short text is still wide enough for its title beside the window's icon and
// buttons, so that "Information" or "Confirmation" is not cut to "Confi... ation".
TEST(QtMessageHostTest, AShortMessageLeavesRoomForTheWholeTitle) {
  QtMessageHost host;
  ShownBox shown;
  for (const char* title : {"Information", "Confirmation", "Warning", "Error"}) {
    SCOPED_TRACE(title);
    ActOnBox(shown, Qt::Key_Return);
    host.MessageBox("TCIRCLE", title, BoxOk | BoxIconAsterisk);
    EXPECT_GE(shown.width, shown.titleRoom);
  }
}

}  // namespace
}  // namespace tolmar
