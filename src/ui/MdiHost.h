// The seam to the frame's MDI client: the editor windows as MDI children. Creating one
// shows a document in a new child; activating, closing, tiling and cascading act on the
// children the platform keeps. The frame window and the navigator use it; the Qt
// implementation is a QMdiArea, tests use one in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tolmar {

class EditorWindow;
class TextDocument;

class MdiHost {
 public:
  virtual ~MdiHost() = default;
  // CreateEditorWindow as an MDI child titled fileName: the new window owns document.
  // nullptr when the child cannot be made; the document is then destroyed.
  virtual EditorWindow* CreateEditorWindow(const std::string& fileName,
                                           std::unique_ptr<TextDocument> document) = 0;
  // SetFocus to the window's child: it becomes the active child (and CurrentEditor).
  virtual void Activate(EditorWindow& window) = 0;
  // Closes the window's child after its close query (CanClose); false when it stays open.
  // A closed window is destroyed with its document.
  virtual bool Close(EditorWindow& window) = 0;
  // Asks every child its close query first and closes them all only when every one agrees;
  // false (and every child still open) otherwise.
  virtual bool CloseAll() = 0;
  virtual void Tile() = 0;
  virtual void Cascade() = 0;
  // The editor windows in the order the frame walks its children (creation order).
  virtual std::vector<EditorWindow*> EditorWindows() const = 0;
};

// The MDI client in use; nullptr until the frame window installs it.
MdiHost* CurrentMdiHost();
// Installs host (not owned); nullptr removes it.
void SetMdiHost(MdiHost* host);

}  // namespace tolmar
