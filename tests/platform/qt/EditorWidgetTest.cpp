// A real editor window on the offscreen platform: opened on a file through the QMdiArea
// host, typed into, selected with the mouse, copied and pasted through the real clipboard
// with bytes above 127, and rendered to an image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "core/Abort.h"
#include "platform/ClipboardHost.h"
#include "platform/qt/EditorWidget.h"
#include "platform/qt/QtClipboardHost.h"
#include "platform/qt/QtMdiHost.h"
#include "platform/qt/QtMessageHost.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/StatusWidget.h"
#include "support/ScriptedMessageHost.h"
#include "support/TempDirectory.h"
#include "ui/EditorWindow.h"

namespace tolmar {
namespace {

class EditorWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWindowSystem(&windowSystem_);
    SetClipboardHost(&clipboard_);
    InitEditorWindows(windowSystem_.FixedFontCell());
    frame_.setCentralWidget(area_);
    frame_.resize(800, 500);
    frame_.show();
    frame_.activateWindow();
    SetMdiHost(&mdi_);
  }
  void TearDown() override {
    SetMdiHost(nullptr);
    SetClipboardHost(nullptr);
    SetWindowSystem(nullptr);
  }

  // Opens bytes as file name in an editor window that has the focus.
  EditorWidget& Open(const std::string& name, const std::string& bytes) {
    const std::string path = directory_.Write(name, bytes);
    auto document = CreateDocument(100, 50);
    document->LoadFromFile(path);
    EditorWindow* window = mdi_.CreateEditorWindow(path, std::move(document));
    EXPECT_NE(window, nullptr);
    EditorWidget* widget = mdi_.WidgetOf(*window);
    qobject_cast<QMdiSubWindow*>(widget->parentWidget())->resize(600, 400);
    mdi_.Activate(*window);
    QApplication::processEvents();
    return *widget;
  }

  // The centre of a character cell in the viewport.
  static QPoint CellCentre(int column, int line) {
    return {column * CharWidth() + CharWidth() / 2, line * CharHeight() + CharHeight() / 2};
  }

  test::TempDirectory directory_;
  test::ScriptedMessageHost messages_;
  QtWindowSystem windowSystem_;
  QtClipboardHost clipboard_;
  QMainWindow frame_;
  QMdiArea* area_ = new QMdiArea;
  QtMdiHost mdi_{*area_};
};

TEST_F(EditorWidgetTest, OpensAFileAsTheCurrentEditorWithItsTitle) {
  EditorWidget& widget = Open("A.PAS", "program A;\r\nbegin\r\nend.\r\n");
  EXPECT_EQ(CurrentEditor(), &widget.Window());
  EXPECT_EQ(widget.parentWidget()->windowTitle().toStdString(), directory_.File("A.PAS"));
  EXPECT_FALSE(widget.horizontalScrollBar()->hasTracking());
  EXPECT_FALSE(widget.verticalScrollBar()->hasTracking());
  EXPECT_TRUE(widget.HasFocus());
}

TEST_F(EditorWidgetTest, KeysTypeIntoTheDocument) {
  EditorWidget& widget = Open("A.PAS", "begin\r\nend.\r\n");
  QTest::keyClick(&widget, Qt::Key_End);
  QTest::keyClicks(&widget, " x:=1;");
  EXPECT_EQ(widget.Window().Document().GetLine(0), "begin x:=1; ");
  QTest::keyClick(&widget, Qt::Key_Return);
  QTest::keyClick(&widget, Qt::Key_Tab);
  QTest::keyClicks(&widget, "y");
  EXPECT_EQ(widget.Window().Document().GetLine(1), "\ty ");  // typed at the end: one blank after
  QTest::keyClick(&widget, Qt::Key_Backspace);
  QTest::keyClick(&widget, Qt::Key_Down);
  EXPECT_EQ(widget.Window().Document().GetLine(1), "\t");
  EXPECT_EQ(widget.Window().Document().CursorPosition(), (TextPosition{1, 2}));
  EXPECT_TRUE(widget.Window().Document().Modified);

  // Ctrl+K then b marks the block start at the cursor; Ctrl+Y deletes the cursor line.
  QTest::keyClick(&widget, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(&widget, Qt::Key_B);
  EXPECT_EQ(widget.Window().Document().SelStart, (TextPosition{1, 2}));
  QTest::keyClick(&widget, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(widget.Window().Document().LineCount(), 2);
}

TEST_F(EditorWidgetTest, MouseSelectionThenCopyAndPasteThroughTheClipboardKeepBytesAbove127) {
  // "Caf\x82" is "Café" in code page 437; \xB0 is a light shade, \x01 a smiling face.
  EditorWidget& widget = Open("B.PAS", "x := 'Caf\x82 \xB0\x01';\r\nend.\r\n");
  QWidget* viewport = widget.viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(5, 0));
  QTest::mouseMove(viewport, CellCentre(11, 0));
  QTest::mouseMove(viewport, CellCentre(14, 0));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre(14, 0));
  TextDocument& document = widget.Window().Document();
  EXPECT_EQ(document.SelStart, (TextPosition{5, 0}));
  EXPECT_EQ(document.SelEnd, (TextPosition{13, 0}));  // up to the character before the cursor

  document.CopySelection();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("'Caf\u00E9 \u2591\u263A'"));

  // Another program's text with LF line ends pastes as lines, its letters as bytes.
  QApplication::clipboard()->setText(QString::fromUtf8("\u00E9t\u00E9\nna\u00EFve"));
  widget.Window().MoveCursorTo(0, 1);
  document.PasteClipboard();
  widget.Window().RefreshCursorLine();
  EXPECT_EQ(document.GetLine(1), "\x82t\x82");
  EXPECT_EQ(document.GetLine(2), "na\x8Bveend.");

  // And the program's own copy comes back byte for byte.
  document.SelStart = {0, 0};
  document.SelEnd = {14, 0};
  document.CopySelection();
  widget.Window().MoveCursorTo(0, 2);
  document.PasteClipboard();
  EXPECT_EQ(document.GetLine(2), "x := 'Caf\x82 \xB0\x01';na\x8Bveend.");
}

TEST_F(EditorWidgetTest, EveryByteRoundTripsThroughTheRealClipboard) {
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
  bytes += "\r\nnext line\r\n\r";
  ASSERT_TRUE(clipboard_.PutText(bytes));
  std::string back;
  ASSERT_TRUE(clipboard_.GetText(back));
  EXPECT_EQ(back, bytes);
  // Lines of another program: LF and CR LF both end a line.
  EXPECT_EQ(BytesFromClipboardText(QStringLiteral("a\nb\r\nc")), "a\r\nb\r\nc");
}

TEST_F(EditorWidgetTest, ClosingAModifiedWindowAsksAndCancelKeepsIt) {
  EditorWidget& widget = Open("C.PAS", "begin\r\nend.\r\n");
  QTest::keyClicks(&widget, "z");
  messages_.Script({IdCancel});
  EXPECT_FALSE(mdi_.Close(widget.Window()));
  EXPECT_EQ(mdi_.EditorWindows().size(), 1u);
  messages_.Script({IdNo});
  EXPECT_TRUE(mdi_.Close(widget.Window()));
  EXPECT_TRUE(mdi_.EditorWindows().empty());
  QApplication::processEvents();
  EXPECT_EQ(CurrentEditor(), nullptr);
}

TEST_F(EditorWidgetTest, ActivatingAnotherChildMakesItTheCurrentEditor) {
  EditorWidget& first = Open("D.PAS", "one\r\n");
  EditorWidget& second = Open("E.PAS", "two\r\n");
  EXPECT_EQ(CurrentEditor(), &second.Window());
  mdi_.Activate(first.Window());
  EXPECT_EQ(CurrentEditor(), &first.Window());
  mdi_.Tile();
  mdi_.Cascade();
  EXPECT_EQ(mdi_.EditorWindows(), (std::vector<EditorWindow*>{&first.Window(), &second.Window()}));
}

TEST_F(EditorWidgetTest, AModalBoxDuringACommandKeepsTheCurrentEditor) {
  EditorWidget& widget = Open("H.PAS", "text\r\n");
  ASSERT_EQ(CurrentEditor(), &widget.Window());
  EditorWindow* duringBox = &widget.Window();
  bool boxSeen = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    boxSeen = box != nullptr;
    duringBox = CurrentEditor();
    if (box != nullptr) QTest::keyClick(box, Qt::Key_Escape);
  });
  QtMessageHost host;
  host.MessageBox("Question?", "Warning", BoxYesNoCancel);
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(duringBox, &widget.Window());
  QApplication::processEvents();
  EXPECT_EQ(CurrentEditor(), &widget.Window());
}

TEST_F(EditorWidgetTest, DraggingTheThumbScrollsOnlyWhenItIsReleased) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  EditorWidget& widget = Open("G.PAS", text);
  QScrollBar* bar = widget.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 50 * CharHeight());
  const Scroller& scroller = widget.Window().GetScroller();
  bar->setSliderDown(true);
  bar->setSliderPosition(50 * CharHeight());
  EXPECT_EQ(scroller.Position(ScrollAxis::Vertical), 0);
  bar->setSliderDown(false);
  EXPECT_EQ(scroller.Position(ScrollAxis::Vertical), 50 * CharHeight());
  EXPECT_EQ(widget.Window().TopLeft().Line, 50);
  // An arrow click moves by one line.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(widget.Window().TopLeft().Line, 51);
}

// The number of pixels in rect that differ from colour.
int PixelsNotOf(const QImage& image, const QRect& rect, QColor colour) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixelColor(x, y) != colour) ++count;
  return count;
}

TEST_F(EditorWidgetTest, RendersTheTextIntoAnImage) {
  EditorWidget& widget = Open("F.PAS", "program Shapes;\r\n\r\nbegin\xB0\xB1\xB2\r\nend.\r\n");
  TextDocument& document = widget.Window().Document();
  document.SelStart = {0, 2};
  document.SelEnd = {2, 2};
  widget.Window().InvalidateAll();
  QApplication::processEvents();
  const QImage image = widget.viewport()->grab().toImage();
  ASSERT_FALSE(image.isNull());
  const QColor back = QApplication::palette().color(QPalette::Base);
  const QColor selection = QApplication::palette().color(QPalette::Highlight);
  const int w = CharWidth(), h = CharHeight();
  const double ratio = image.width() / static_cast<double>(widget.viewport()->width());
  auto cells = [&](int column, int line, int columns) {
    return QRect(static_cast<int>(column * w * ratio), static_cast<int>(line * h * ratio),
                 static_cast<int>(columns * w * ratio), static_cast<int>(h * ratio));
  };
  // Glyphs on the first row, none on the empty second row or below the last line.
  EXPECT_GT(PixelsNotOf(image, cells(0, 0, 15), back), 50);
  EXPECT_EQ(PixelsNotOf(image, cells(1, 1, 30).adjusted(0, 1, 0, -1), back), 0);
  EXPECT_EQ(PixelsNotOf(image, cells(0, 5, 30), back), 0);
  // The selected "beg" stands on the selection background; the shade glyphs draw.
  const QRect selected = cells(0, 2, 3);
  const int area = selected.width() * selected.height();
  EXPECT_GT(area - PixelsNotOf(image, selected, selection), area / 2);
  EXPECT_GT(PixelsNotOf(image, cells(5, 2, 3), back), 20);
}

TEST_F(EditorWidgetTest, TheStatusWidgetDrawsItsTextOnTheGreyFace) {
  StatusWidget status;
  status.resize(400, status.Window().PanelHeight());
  const QImage image = status.grab().toImage();
  const QColor face(192, 192, 192);
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 10; x < 150; ++x)
      if (image.pixelColor(x, y).lightness() < 60) ++dark;
  EXPECT_GT(dark, 30);  // "No file open" in black
  EXPECT_EQ(image.pixelColor(1, 1), face);
  EXPECT_EQ(status.height(), status.Window().PanelHeight());
}

}  // namespace
}  // namespace tolmar
