// The Qt window of an editor window: events in, painting and the caret out.
#include "platform/qt/EditorWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>

#include "platform/qt/GlyphCharacters.h"
#include "platform/qt/QtPaintSurface.h"
#include "ui/WindowSystem.h"

namespace tolmar {
namespace {

constexpr int CaretBlinkMilliseconds = 530;

struct KeyMapping {
  int qtKey;
  EditorKey key;
  int charCode;  // the character the key also types, or -1
};

constexpr KeyMapping KeyTable[] = {
    {Qt::Key_Escape, EditorKey::Escape, 27},      {Qt::Key_Return, EditorKey::Enter, 13},
    {Qt::Key_Enter, EditorKey::Enter, 13},        {Qt::Key_Delete, EditorKey::Delete, -1},
    {Qt::Key_Backspace, EditorKey::Backspace, 8}, {Qt::Key_Up, EditorKey::Up, -1},
    {Qt::Key_Down, EditorKey::Down, -1},          {Qt::Key_Left, EditorKey::Left, -1},
    {Qt::Key_Right, EditorKey::Right, -1},        {Qt::Key_End, EditorKey::End, -1},
    {Qt::Key_Home, EditorKey::Home, -1},          {Qt::Key_PageUp, EditorKey::PageUp, -1},
    {Qt::Key_PageDown, EditorKey::PageDown, -1},
};

QRect ToQRect(const PixelRect& rect) {
  return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

}  // namespace

EditorWidget::EditorWidget(const std::string& fileName, std::unique_ptr<TextDocument> document,
                           QWidget* parent)
    : QAbstractScrollArea(parent),
      window_(std::make_unique<EditorWindow>(fileName, std::move(document))) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // Both bars always there, as the window style asks; a bar with nothing to scroll is off.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (ScrollAxis axis : {ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
    QScrollBar* bar = axis == ScrollAxis::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    bar->setTracking(false);  // the position changes when the thumb is released
    connect(bar, &QScrollBar::valueChanged, this,
            [this, axis](int value) { ScrollBarMoved(axis, value); });
  }
  viewport()->setAutoFillBackground(false);
  viewport()->setCursor(Qt::IBeamCursor);
  blinkTimer_.setInterval(CaretBlinkMilliseconds);
  connect(&blinkTimer_, &QTimer::timeout, this, &EditorWidget::Blink);
  window_->AttachView(this);
}

EditorWidget::~EditorWidget() {
  window_->AttachView(nullptr);
}

// ---- EditorView ----

PixelSize EditorWidget::ClientSize() const {
  return {viewport()->width(), viewport()->height()};
}

void EditorWidget::Invalidate(const PixelRect& rect, bool /*erase*/) {
  // Every paint fills what it covers with the window colour first, so an invalidation
  // always erases here.
  viewport()->update(ToQRect(rect));
}

void EditorWidget::InvalidateClient(bool /*erase*/) {
  viewport()->update();
}

void EditorWidget::CreateCaret(int width, int height) {
  caretExists_ = true;
  caretHidden_ = 1;
  caretCell_.setSize(QSize(width, height));
  CaretChanged();
}

void EditorWidget::DestroyCaret() {
  caretExists_ = false;
  CaretChanged();
}

void EditorWidget::ShowCaret() {
  if (caretExists_ && caretHidden_ > 0) --caretHidden_;
  blinkOn_ = true;
  CaretChanged();
}

void EditorWidget::HideCaret() {
  if (caretExists_) ++caretHidden_;
  CaretChanged();
}

void EditorWidget::SetCaretPos(int x, int y) {
  caretCell_.moveTopLeft(QPoint(x, y));
  CaretChanged();
}

void EditorWidget::SetScrollBar(ScrollAxis axis, int range, int position, int lineStep,
                                int pageStep) {
  QScrollBar* bar = axis == ScrollAxis::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  settingBars_ = true;
  bar->setRange(0, range);
  bar->setSingleStep(std::max(1, lineStep));
  bar->setPageStep(std::max(1, pageStep));
  bar->setValue(position);
  bar->setEnabled(range > 0);
  settingBars_ = false;
}

bool EditorWidget::HasFocus() const {
  return hasFocus();
}

void EditorWidget::SetFocus() {
  // Focus on a child activates its MDI window, which makes it CurrentEditor.
  for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
      if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
      break;
    }
  }
  setFocus(Qt::OtherFocusReason);
}

void EditorWidget::SetCapture() {
  // Qt grabs the mouse for the widget a button went down in until the button is released,
  // which is the capture the window asks for; nothing more is needed.
}

void EditorWidget::ReleaseCapture() {
  // Released with the button (see SetCapture).
}

// ---- Caret ----

QRect EditorWidget::WantedCaret() const {
  if (!caretExists_ || caretHidden_ > 0 || !blinkOn_ || !hasFocus()) return {};
  return caretCell_;
}

void EditorWidget::CaretChanged() {
  if (painting_) return;  // the paint under way draws the caret as it ends up
  const QRect wanted = WantedCaret();
  if (wanted == paintedCaret_) return;
  if (!paintedCaret_.isEmpty()) viewport()->update(paintedCaret_);
  if (!wanted.isEmpty()) viewport()->update(wanted);
  if (caretExists_ && hasFocus())
    blinkTimer_.start();
  else
    blinkTimer_.stop();
}

void EditorWidget::Blink() {
  blinkOn_ = !blinkOn_;
  CaretChanged();
}

// ---- Events ----

void EditorWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  Color back{255, 255, 255};
  if (WindowSystem* system = CurrentWindowSystem())
    back = system->SystemColor(SystemColorIndex::Window);
  painter.fillRect(event->rect(), ToQColor(back));
  QtPaintSurface surface(painter);
  const QRect rect = event->rect();
  painting_ = true;
  window_->Paint(surface, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
  painting_ = false;
  paintedCaret_ = WantedCaret();
  if (!paintedCaret_.isEmpty()) {
    // A solid block that inverts what lies under it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(paintedCaret_, Qt::white);
  }
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Alt combinations belong to the menu and the accelerators.
  if (modifiers & Qt::AltModifier) {
    event->ignore();
    return;
  }
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  for (const KeyMapping& mapping : KeyTable) {
    if (event->key() != mapping.qtKey) continue;
    window_->KeyDown(mapping.key, ctrl);
    if (mapping.charCode >= 0) window_->CharInput(static_cast<unsigned char>(mapping.charCode));
    return;
  }
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    window_->CharInput('\t');
    return;
  }
  if (ctrl && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
    // Ctrl with a letter types its control code, 1 to 26.
    window_->CharInput(static_cast<unsigned char>(event->key() - Qt::Key_A + 1));
    return;
  }
  const QString text = event->text();
  if (text.isEmpty()) {
    event->ignore();
    return;
  }
  for (QChar c : text) window_->CharInput(ByteOfCharacter(c));
}

void EditorWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  window_->LeftButtonDown(at.x(), at.y());
}

void EditorWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  window_->MouseMove(at.x(), at.y());
}

void EditorWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  window_->LeftButtonUp(at.x(), at.y());
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();  // a double click is ignored: no second button-down
}

void EditorWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  window_->Resized();
}

void EditorWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  blinkOn_ = true;
  CaretChanged();
}

void EditorWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  CaretChanged();
}

void EditorWidget::CloseAgreed() {
  closed_ = true;
  if (QWidget* subWindow = parentWidget()) {
    subWindow->close();
  } else {
    close();
  }
}

void EditorWidget::closeEvent(QCloseEvent* event) {
  if (closed_ || window_->CanClose()) {
    closed_ = true;
    event->accept();
  } else {
    event->ignore();
  }
}

void EditorWidget::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // The window's scroller decides every scroll (ScrollBarMoved); nothing is shifted.
}

bool EditorWidget::focusNextPrevChild(bool /*next*/) {
  return false;  // Tab is typed into the text, never a move to another control
}

void EditorWidget::ScrollBarMoved(ScrollAxis axis, int value) {
  if (settingBars_) return;
  window_->ScrollBarAction(axis, ScrollAction::ThumbPosition, value);
}

}  // namespace tolmar
