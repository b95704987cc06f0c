// The Qt hosts of the desktop program, installed for as long as this object lives: the
// message boxes, the clipboard, the Wait dialog maker and the window system; the editor
// window module is started with the fixed font's cell. Needs a QApplication.
#pragma once

#include "platform/qt/QtClipboardHost.h"
#include "platform/qt/QtMessageHost.h"
#include "platform/qt/QtWaitDialog.h"
#include "platform/qt/QtWindowSystem.h"

namespace tolmar {

class DesktopHosts {
 public:
  DesktopHosts();
  ~DesktopHosts();
  DesktopHosts(const DesktopHosts&) = delete;
  DesktopHosts& operator=(const DesktopHosts&) = delete;

 private:
  QtMessageHost messages_;
  QtClipboardHost clipboard_;
  QtWaitDialogMaker waitDialogs_;
  QtWindowSystem windowSystem_;
};

}  // namespace tolmar
