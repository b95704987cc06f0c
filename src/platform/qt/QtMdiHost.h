// The MDI client of the frame as a QMdiArea: editor windows as its sub-windows, activation
// reported to them (CurrentEditor), close queries, tile and cascade.
#pragma once

#include <QMdiArea>
#include <QPointer>

#include "ui/MdiHost.h"

namespace tolmar {

class EditorWidget;

class QtMdiHost : public QObject, public MdiHost {
  Q_OBJECT

 public:
  // area is not owned; it lives as long as the host.
  explicit QtMdiHost(QMdiArea& area);

  EditorWindow* CreateEditorWindow(const std::string& fileName,
                                   std::unique_ptr<TextDocument> document) override;
  void Activate(EditorWindow& window) override;
  bool Close(EditorWindow& window) override;
  bool CloseAll() override;
  void Tile() override;
  void Cascade() override;
  std::vector<EditorWindow*> EditorWindows() const override;

  // The widget that shows window; nullptr when it is not one of this area's.
  EditorWidget* WidgetOf(const EditorWindow& window) const;
  QMdiArea& Area() { return area_; }

 private:
  void SubWindowActivated(QMdiSubWindow* subWindow);
  std::vector<EditorWidget*> OpenWidgets() const;

  QMdiArea& area_;
  QPointer<EditorWidget> active_;
};

}  // namespace tolmar
