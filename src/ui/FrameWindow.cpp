// The frame window: its command dispatch, the file and edit commands, the layout, help and
// the about boxes. The style and format commands have files of their own.
#include "ui/FrameWindow.h"

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "document/TextDocument.h"
#include "navigator/NavigationMenu.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "ui/AboutDialogs.h"
#include "ui/EditorWindow.h"
#include "ui/FileDialogs.h"
#include "ui/FrameCommands.h"
#include "ui/HelpViewer.h"
#include "ui/MdiHost.h"
#include "ui/StatusLine.h"
#include "ui/StatusWindow.h"
#include "ui/StyleDialogs.h"

namespace tolmar {

FrameWindow::FrameWindow(StatusWindow& status) : status_(status) {
  SetStatusLineWindow(&status_);
  InstallEditorWindowServices();
  UpdateStatusLine();
}

FrameWindow::~FrameWindow() {
  RemoveEditorWindowServices();
  SetStatusLineWindow(nullptr);
}

void FrameWindow::Command(int command) {
  switch (command) {
    case CM_OPEN:
      Open();
      break;
    case CM_SAVE:
      Save();
      break;
    case CM_EXIT:
      if (view_ != nullptr) view_->CloseFrame();
      break;
    case CM_CUT:
    case CM_COPY:
    case CM_PASTE:
    case CM_CLEAR:
      EditCommand(command);
      break;
    case CM_TILE:
      if (MdiHost* host = CurrentMdiHost()) host->Tile();
      break;
    case CM_CASCADE:
      if (MdiHost* host = CurrentMdiHost()) host->Cascade();
      break;
    case CM_GENERAL:
    case CM_SPACES:
    case CM_IF_STATEMENTS:
    case CM_BLOCKS:
    case CM_CAP_RULES:
      RunStyleDialog(command);
      break;
    case CM_SAVE_STYLE:
      SaveStyle();
      break;
    case CM_LOAD_STYLE:
      LoadStyle();
      break;
    case CM_RESET_STYLE:
      ResetStyle();
      break;
    case CM_REFORMAT:
      ReformatSource();
      break;
    case CM_ALIGN:
      AlignWithOther();
      break;
    case CM_REPLACE:
      ReplaceOriginalFile();
      break;
    case CM_DEFINITION:
      DefinitionMenuCommand(navigation_);
      break;
    case CM_RELAXED:
      RelaxedMenuCommand(navigation_);
      break;
    case CM_INHERITED:
      InheritedMenuCommand(navigation_);
      break;
    case CM_BACKTRACK:
      BacktrackMenuCommand(navigation_);
      break;
    case CM_SELECT_BLOCK:
      SelectBlockMenuCommand(navigation_);
      break;
    case CM_HELP:
      Help();
      break;
    case CM_SUPPORT:
      RunSupportDialog();
      break;
    case CM_COPYRIGHT:
      RunCopyrightDialog();
      break;
    default:
      break;
  }
}

void FrameWindow::Open() {
  std::string name;
  if (!RunOpenFileDialog("*.pas", name)) return;
  if (EditorWindow* window = FindEditorWindow(name)) {
    CurrentMdiHost()->Activate(*window);
  } else {
    OpenByName(name);
  }
  if (EditorWindow* editor = CurrentEditor()) editor->Document().ClearSelection();
}

EditorWindow* FrameWindow::OpenByName(const std::string& name) {
  if (!FileExists(name)) {
    ShowMessageBox("Cannot find -- " + name, KindError | ButtonOK, AnswerOK);
    return nullptr;
  }
  std::unique_ptr<TextDocument> document = CreateDocument(100, 50);
  document->LoadFromFile(name);
  IOResult();  // a file that exists but cannot be read opens on what was read
  const bool cut = document->CutOnLoad;
  EditorWindow* window = OpenEditorWindowFor(std::move(document), name);
  if (window != nullptr && cut) {
    ShowMessageBox(name + " was not read whole (a line over 255 characters, more than 16380 " +
                       "lines or text after a Ctrl-Z): saving it would lose text.",
                   KindWarning | ButtonOK, AnswerOK);
  }
  return window;
}

void FrameWindow::Save() {
  if (EditorWindow* editor = CurrentEditor()) editor->Document().SaveToFile("");
  UpdateStatusLine();
}

void FrameWindow::EditCommand(int command) {
  EditorWindow* editor = CurrentEditor();
  if (editor == nullptr) return;
  TextDocument& document = editor->Document();
  switch (command) {
    case CM_CUT:
      document.CutSelection();
      break;
    case CM_COPY:
      document.CopySelection();
      break;
    case CM_PASTE:
      document.PasteClipboard();
      break;
    case CM_CLEAR:
      document.DeleteSelection();
      break;
    default:
      return;
  }
  editor->RefreshCursorLine();
}

bool FrameWindow::CanClose() {
  MdiHost* host = CurrentMdiHost();
  return host == nullptr || host->CloseAll();
}

FrameLayout FrameWindow::Layout(PixelSize client) const {
  const int h = status_.PanelHeight();
  FrameLayout layout;
  layout.Status = {-1, client.Height - h, -1 + client.Width + 2, client.Height - h + h + 1};
  layout.Client = {0, 0, client.Width, client.Height - h};
  return layout;
}

PixelRect FrameWindow::InitialPlacement(PixelSize screen) {
  return {30, 30, 30 + screen.Width - 60, 30 + screen.Height - 60};
}

void FrameWindow::Help() {
  const std::string help = HelpFileName();
  if (!WinHelp(help, HELP_INDEX, 185)) {
    ShowMessageBox("Cannot open help file -- " + help, KindError | ButtonOK, AnswerOK);
  }
}

}  // namespace tolmar
