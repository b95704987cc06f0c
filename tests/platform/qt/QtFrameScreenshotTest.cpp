// The frame rendered to a PNG: two tiled editor windows and the status line, checked to
// show text in each of them. Set TOLMAR_SCREENSHOT to a file name to keep the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <cstdlib>

#include "platform/qt/support/FrameFixture.h"
#include "ui/FrameCommands.h"

namespace tolmar {
namespace {

// Pixels much darker than the background: text drawn in the window colours.
int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 80) ++dark;
    }
  }
  return dark;
}

class QtFrameScreenshotTest : public test::FrameFixture {};

TEST_F(QtFrameScreenshotTest, TwoTiledWindowsAndTheStatusLine) {
  Open(WriteSource("first.pas", {"program First;", "begin", "  WriteLn('one');", "end."}));
  Open(WriteSource("second.pas", {"unit Second;", "interface", "implementation", "end."}));
  Command(CM_TILE);
  const QPixmap shot = frame->grab();
  const QString file = QString::fromStdString(dir.File("frame.png"));
  ASSERT_TRUE(shot.save(file, "PNG"));
  if (const char* keep = std::getenv("TOLMAR_SCREENSHOT")) shot.save(keep, "PNG");

  QImage image;
  ASSERT_TRUE(image.load(file));
  ASSERT_GT(image.width(), 400);
  ASSERT_GT(image.height(), 300);
  // Not blank: more than a handful of colours, and text in every part.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 8);
  const QPoint origin = frame->centralWidget()->mapTo(frame.get(), QPoint(0, 0));
  const QList<QMdiSubWindow*> subs = frame->Area().subWindowList();
  ASSERT_EQ(subs.size(), 2);
  for (QMdiSubWindow* sub : subs) {
    const QRect area = sub->widget()->geometry().translated(sub->geometry().topLeft() + origin);
    EXPECT_GT(DarkPixels(image, area), 100) << sub->windowTitle().toStdString();
  }
  EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
  const QRect status = frame->Status().geometry().translated(origin);
  EXPECT_GT(DarkPixels(image, status.adjusted(4, 2, -4, -3)), 50);
}

}  // namespace
}  // namespace tolmar
