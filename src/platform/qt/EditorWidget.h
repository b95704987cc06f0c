// An editor window on screen: a QAbstractScrollArea that owns its EditorWindow, shows it
// (EditorView) and hands it the paint, key, mouse, scroll, size and close events.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QTimer>
#include <memory>
#include <string>

#include "ui/EditorWindow.h"
#include "ui/WindowView.h"

namespace tolmar {

class EditorWidget : public QAbstractScrollArea, public EditorView {
  Q_OBJECT

 public:
  EditorWidget(const std::string& fileName, std::unique_ptr<TextDocument> document,
               QWidget* parent = nullptr);
  ~EditorWidget() override;

  EditorWindow& Window() { return *window_; }
  // Set once the window agreed to close; it is destroyed when the event loop next runs.
  bool IsClosed() const { return closed_; }
  // Closes the window without asking again: its close query has already agreed.
  void CloseAgreed();

  // EditorView
  PixelSize ClientSize() const override;
  void Invalidate(const PixelRect& rect, bool erase) override;
  void InvalidateClient(bool erase) override;
  void CreateCaret(int width, int height) override;
  void DestroyCaret() override;
  void ShowCaret() override;
  void HideCaret() override;
  void SetCaretPos(int x, int y) override;
  void SetScrollBar(ScrollAxis axis, int range, int position, int lineStep, int pageStep) override;
  bool HasFocus() const override;
  void SetFocus() override;
  void SetCapture() override;
  void ReleaseCapture() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void ScrollBarMoved(ScrollAxis axis, int value);
  // The caret rectangle that should be on screen now; empty when none should.
  QRect WantedCaret() const;
  void CaretChanged();
  void Blink();

  std::unique_ptr<EditorWindow> window_;
  bool closed_ = false;
  bool painting_ = false;
  bool settingBars_ = false;
  // The caret: exists, hidden count (created hidden), cell and blink phase.
  bool caretExists_ = false;
  int caretHidden_ = 0;
  QRect caretCell_;
  bool blinkOn_ = true;
  QRect paintedCaret_;
  QTimer blinkTimer_;
};

}  // namespace tolmar
