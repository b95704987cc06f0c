// Installing and removing the desktop program's Qt hosts.
#include "platform/qt/DesktopHosts.h"

#include "ui/EditorWindow.h"

namespace tolmar {

DesktopHosts::DesktopHosts() {
  SetMessageHost(&messages_);
  SetClipboardHost(&clipboard_);
  SetWaitDialogMaker(&waitDialogs_);
  SetWindowSystem(&windowSystem_);
  InitEditorWindows(windowSystem_.FixedFontCell());
}

DesktopHosts::~DesktopHosts() {
  SetWindowSystem(nullptr);
  SetWaitDialogMaker(nullptr);
  SetClipboardHost(nullptr);
  SetMessageHost(nullptr);
}

}  // namespace tolmar
