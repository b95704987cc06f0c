// The frame window on screen: a QMainWindow with the menu MAINMENU, the accelerators
// VODEDORIR, the window list under File, and a client area that holds the QMdiArea of the
// editor windows and the status window, laid out as the frame's WM_SIZE says.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <memory>
#include <vector>

#include "platform/qt/QtMdiHost.h"
#include "platform/qt/StatusWidget.h"
#include "ui/FrameWindow.h"

class QAction;
class QMenu;

namespace tolmar {

class QtFrameWindow : public QMainWindow, public FrameView {
 public:
  // Installs the MDI host and creates the frame with its status window. The Qt hosts
  // (messages, window system) must be installed.
  QtFrameWindow();
  ~QtFrameWindow() override;

  FrameWindow& Frame() { return *frame_; }
  QMdiArea& Area() { return *area_; }
  StatusWidget& Status() { return *status_; }
  // The menu action of a command; nullptr for none.
  QAction* ActionOf(int command) const;

  // FrameView
  void CloseFrame() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class Client;

  // WM_SIZE: the status window and the MDI client where the frame's layout puts them.
  void LayOut();
  void BuildMenu();
  void BuildAccelerators();
  void ListWindows(QMenu* file);

  Client* client_;
  QMdiArea* area_;
  StatusWidget* status_;
  std::unique_ptr<QtMdiHost> mdi_;
  std::unique_ptr<FrameWindow> frame_;
  std::vector<QAction*> windowEntries_;
};

}  // namespace tolmar
