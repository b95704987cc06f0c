// The status window on screen: a plain child widget of the frame, one panel height tall,
// that paints its StatusWindow on the light grey face.
#pragma once

#include <QWidget>

#include "ui/StatusWindow.h"
#include "ui/WindowView.h"

namespace tolmar {

class StatusWidget : public QWidget, public WindowView {
 public:
  explicit StatusWidget(QWidget* parent = nullptr);
  ~StatusWidget() override;

  StatusWindow& Window() { return window_; }

  PixelSize ClientSize() const override;
  void Invalidate(const PixelRect& rect, bool erase) override;
  void InvalidateClient(bool erase) override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StatusWindow window_;
};

}  // namespace tolmar
