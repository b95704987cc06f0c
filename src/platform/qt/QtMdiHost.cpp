// Editor windows as sub-windows of a QMdiArea.
#include "platform/qt/QtMdiHost.h"

#include <QMdiSubWindow>

#include "platform/qt/EditorWidget.h"
#include "ui/EditorWindow.h"

namespace tolmar {
namespace {

EditorWidget* EditorWidgetOf(QMdiSubWindow* subWindow) {
  return subWindow != nullptr ? qobject_cast<EditorWidget*>(subWindow->widget()) : nullptr;
}

}  // namespace

QtMdiHost::QtMdiHost(QMdiArea& area) : area_(area) {
  connect(&area_, &QMdiArea::subWindowActivated, this, &QtMdiHost::SubWindowActivated);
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
  subWindow->setWindowTitle(QString::fromUtf8(fileName.c_str()));
  const QSize room = area_.viewport()->size();
  subWindow->resize(std::max(320, room.width() * 2 / 3), std::max(200, room.height() * 2 / 3));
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
  area_.cascadeSubWindows();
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
