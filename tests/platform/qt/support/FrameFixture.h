// The real frame window offscreen, for end-to-end tests of its commands: a program
// directory of its own (with the help file), the Qt window system, wait dialog and help
// viewer, and scripted message boxes, style dialogs and file dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtHelpViewer.h"
#include "platform/qt/QtWaitDialog.h"
#include "platform/qt/QtWindowSystem.h"
#include "support/ScriptedMessageHost.h"
#include "support/TempDirectory.h"
#include "ui/CapitalizePrompt.h"
#include "ui/EditorWindow.h"
#include "ui/support/ScriptedDialogHost.h"
#include "ui/support/ScriptedFileDialogs.h"

namespace tolmar::test {

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lets Qt lay out and paint what the commands changed.
  static void Settle();
  // Writes a source file under src/ with lines joined by CR LF; returns its full name.
  std::string WriteSource(const std::string& name, const std::vector<std::string>& lines);
  EditorWindow* Open(const std::string& fullName);
  void Command(int command);
  void Activate(EditorWindow& window);
  // The texts of every box shown since the last ClearBoxes.
  std::vector<std::string> BoxTexts() const;
  std::vector<EditorWindow*> Windows() const;
  std::string WindowText(EditorWindow& window) const;

  TempDirectory dir;
  ScriptedMessageHost messages;
  ScriptedDialogHost dialogs;
  ScriptedFileDialogs files;
  QtWindowSystem windowSystem;
  QtWaitDialogMaker waitDialogs;
  QtHelpViewer help;
  CapitalizePrompt capitalize;  // the CAPITALIZE dialog through the scripted dialogs
  std::unique_ptr<QtFrameWindow> frame;
};

}  // namespace tolmar::test
