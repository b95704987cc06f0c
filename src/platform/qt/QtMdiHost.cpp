// Editor windows as sub-windows of a QMdiArea.
#include "platform/qt/QtMdiHost.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <algorithm>

#include "platform/qt/EditorWidget.h"
#include "platform/qt/QtText.h"
#include "ui/EditorWindow.h"

namespace tolmar {
namespace {

EditorWidget* EditorWidgetOf(QMdiSubWindow* subWindow) {
  return subWindow != nullptr ? qobject_cast<EditorWidget*>(subWindow->widget()) : nullptr;
}

// One step of a cascade: a title bar with its frame, so that every title above the front
// window stays readable.
int CascadeStep(const QWidget& window) {
  const QStyle* style = window.style();
  return std::max(1, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) +
                         style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window));
}

// How many steps deep a cascade of windows of the given size goes in room before it starts
// again at the top: at least one, so every window stays wholly inside the room.
int CascadeDepth(QSize room, QSize size, int step) {
  const int across = (room.width() - size.width()) / step;
  const int down = (room.height() - size.height()) / step;
  return std::max(1, std::min(across, down) + 1);
}

// Place number index (from 0) in a cascade of windows of the given size.
QRect CascadePlace(QSize room, QSize size, int step, int index) {
  const int offset = (index % CascadeDepth(room, size, step)) * step;
  return QRect(QPoint(offset, offset), size);
}

// A new window's size: two thirds of the room, not less than a readable minimum unless the
// room itself is smaller (an area not laid out yet has no room: the minimum then).
QSize NewWindowSize(QSize room) {
  const QSize wanted(std::max(320, room.width() * 2 / 3), std::max(200, room.height() * 2 / 3));
  return room.isEmpty() ? wanted : wanted.boundedTo(room);
}

// The keys the MDI client itself knew: Ctrl+F6 and Ctrl+Shift+F6 activate the next and the
// previous child (Ctrl+F4, which closes one, belongs to each child's system menu).
void AddMdiSystemKeys(QMdiArea& area) {
  auto add = [&area](QKeyCombination key, void (QMdiArea::*step)()) {
    auto* action = new QAction(&area);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &area, step);
    area.addAction(action);
  };
  add(Qt::ControlModifier | Qt::Key_F6, &QMdiArea::activateNextSubWindow);
  add(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F6, &QMdiArea::activatePreviousSubWindow);
}

// The child's Close takes Ctrl+F4, the MDI key for it, instead of Qt's own Ctrl+W: that is a
// control character typed into the text (which the editor ignores), not a command.
void UseMdiCloseKey(QMdiSubWindow& subWindow) {
  const QList<QKeySequence> qtClose = QKeySequence::keyBindings(QKeySequence::Close);
  for (QAction* action : subWindow.systemMenu()->actions()) {
    if (!action->shortcuts().isEmpty() && action->shortcuts() == qtClose)
      action->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_F4));
  }
}

}  // namespace

QtMdiHost::QtMdiHost(QMdiArea& area) : area_(area) {
  connect(&area_, &QMdiArea::subWindowActivated, this, &QtMdiHost::SubWindowActivated);
  AddMdiSystemKeys(area_);
}

EditorWindow* QtMdiHost::CreateEditorWindow(const std::string& fileName,
                                            std::unique_ptr<TextDocument> document) {
  auto* widget = new EditorWidget(fileName, std::move(document));
  QMdiSubWindow* subWindow = area_.addSubWindow(widget);
  if (subWindow == nullptr) {
    delete widget;  // destroys the document with the window
    return nullptr;
  }
  subWindow->setAttribute(Qt::WA_DeleteOnClose);
  UseMdiCloseKey(*subWindow);
  subWindow->setWindowTitle(FileNameText(fileName));
  // Each new window one cascade step below the one before, wholly inside the area (Qt's own
  // placement would put it beside the others, partly out of reach).
  const QSize room = area_.viewport()->size();
  const int opened = static_cast<int>(OpenWidgets().size()) - 1;
  subWindow->setGeometry(
      CascadePlace(room, NewWindowSize(room), CascadeStep(*subWindow), std::max(0, opened)));
  subWindow->show();
  return &widget->Window();
}

void QtMdiHost::Activate(EditorWindow& window) {
  if (EditorWidget* widget = WidgetOf(window)) widget->SetFocus();
}

bool QtMdiHost::Close(EditorWindow& window) {
  EditorWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  auto* subWindow = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
  return subWindow != nullptr ? subWindow->close() : widget->close();
}

bool QtMdiHost::CloseAll() {
  // Every window is asked before any closes, so that a Cancel in a later window leaves the
  // earlier ones open as they were (one answered No keeps its changes on screen).
  const std::vector<EditorWidget*> widgets = OpenWidgets();
  for (EditorWidget* widget : widgets)
    if (!widget->Window().CanClose()) return false;
  for (EditorWidget* widget : widgets) widget->CloseAgreed();
  return true;
}

void QtMdiHost::Tile() {
  area_.tileSubWindows();
}

void QtMdiHost::Cascade() {
  // As large as the area leaves beside the cascade (Qt's own cascade shrinks every window to
  // its size hint), in creation order with the active window in front.
  QList<QMdiSubWindow*> windows;
  for (EditorWidget* widget : OpenWidgets()) {
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
      windows.push_back(subWindow);
  }
  if (windows.isEmpty()) return;
  QMdiSubWindow* active = area_.activeSubWindow();
  if (windows.removeOne(active)) {
    windows.push_back(active);
  } else {
    active = nullptr;
  }
  const QSize room = area_.viewport()->size();
  const int step = CascadeStep(*windows.front());
  const int depth = std::min(static_cast<int>(windows.size()), CascadeDepth(room, room / 2, step));
  const QSize size = room - QSize((depth - 1) * step, (depth - 1) * step);
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    if (window->isMinimized() || window->isMaximized()) window->showNormal();
    window->setGeometry(CascadePlace(room, size, step, i));
    window->raise();
  }
  if (active != nullptr) area_.setActiveSubWindow(active);
}

std::vector<EditorWindow*> QtMdiHost::EditorWindows() const {
  std::vector<EditorWindow*> windows;
  for (EditorWidget* widget : OpenWidgets()) windows.push_back(&widget->Window());
  return windows;
}

EditorWidget* QtMdiHost::WidgetOf(const EditorWindow& window) const {
  for (EditorWidget* widget : OpenWidgets())
    if (&widget->Window() == &window) return widget;
  return nullptr;
}

std::vector<EditorWidget*> QtMdiHost::OpenWidgets() const {
  // A window that agreed to close is gone for the program, even before Qt deletes it.
  std::vector<EditorWidget*> widgets;
  for (QMdiSubWindow* subWindow : area_.subWindowList(QMdiArea::CreationOrder))
    if (EditorWidget* widget = EditorWidgetOf(subWindow); widget != nullptr && !widget->IsClosed())
      widgets.push_back(widget);
  return widgets;
}

void QtMdiHost::SubWindowActivated(QMdiSubWindow* subWindow) {
  EditorWidget* next = EditorWidgetOf(subWindow);
  if (next == active_) return;
  // The window losing activation hears it first, then the one gaining it.
  if (active_) active_->Window().Activate(false);
  active_ = next;
  if (next != nullptr) next->Window().Activate(true);
}

}  // namespace tolmar
