// The in-memory window seam.
#include "ui/support/MemoryWindows.h"

#include <algorithm>

namespace tolmar::test {

// Stands in for the display when window classes are tested: views keep what is asked of them as
// plain data, and a host pairs its editor windows with such views. The window system and the MDI
// host install themselves on construction and uninstall on destruction, so they have to exist
// before the windows that use them. Activation goes through the host, which moves the focus along
// with it.
void MemoryEditorView::Invalidate(const PixelRect& rect, bool erase) {
  invalidations_.push_back({rect, erase, false});
}

void MemoryEditorView::InvalidateClient(bool erase) {
  invalidations_.push_back({{0, 0, client_.Width, client_.Height}, erase, true});
}

// Goes by the flag, so an Invalidate whose rectangle happens to span the client does not count.
bool MemoryEditorView::WholeClientInvalidated() const {
  return std::any_of(invalidations_.begin(), invalidations_.end(),
                     [](const Invalidation& i) { return i.WholeClient; });
}

void MemoryEditorView::CreateCaret(int width, int height) {
  caret_.Exists = true;
  caret_.Hidden = 1;  // a new caret is hidden until shown
  caret_.Width = width;
  caret_.Height = height;
}

void MemoryEditorView::ShowCaret() {
  // Stops at 0, so surplus shows are not saved up; after two hides from the shown state, two shows
  // are needed.
  if (caret_.Exists && caret_.Hidden > 0) --caret_.Hidden;
}

void MemoryEditorView::HideCaret() {
  if (caret_.Exists) ++caret_.Hidden;
}

void MemoryEditorView::SetCaretPos(int x, int y) {
  caret_.X = x;
  caret_.Y = y;
}

void MemoryEditorView::SetScrollBar(ScrollAxis axis, int range, int position, int lineStep,
                                    int pageStep) {
  (axis == ScrollAxis::Horizontal ? horizontal_ : vertical_) = {range, position, lineStep,
                                                                pageStep};
}

std::vector<int> RecordingPaintSurface::RowsDrawn() const {
  std::vector<int> rows;
  // Compares with the last row alone: texts at y 0, 0, 16, 0 give 0, 16, 0.
  for (const DrawnText& text : texts)
    if (rows.empty() || rows.back() != text.Y) rows.push_back(text.Y);
  return rows;
}

MemoryWindowSystem::MemoryWindowSystem() {
  // Installed before the editor window module starts, so that a query made during the start finds
  // this object.
  SetWindowSystem(this);
  InitEditorWindows(Cell);
}

MemoryWindowSystem::~MemoryWindowSystem() {
  SetWindowSystem(nullptr);
}

Color MemoryWindowSystem::SystemColor(SystemColorIndex index) {
  switch (index) {
    case SystemColorIndex::Window:
      return WindowColor;
    case SystemColorIndex::WindowText:
      return TextColor;
    case SystemColorIndex::Highlight:
      return HighlightColor;
    case SystemColorIndex::HighlightText:
      return HighlightTextColor;
  }
  return {};
}

MemoryMdiHost::MemoryMdiHost(PixelSize client) : client_(client) {
  SetMdiHost(this);
}

MemoryMdiHost::~MemoryMdiHost() {
  SetMdiHost(nullptr);
  // Within a child the window is destroyed before its view, as members go in reverse order of
  // declaration, so the view outlives the window attached to it.
  children_.clear();
}

EditorWindow* MemoryMdiHost::CreateEditorWindow(const std::string& fileName,
                                                std::unique_ptr<TextDocument> document) {
  // One refusal per request; the document passed in is destroyed with the parameter.
  if (failNext_) {
    failNext_ = false;
    return nullptr;
  }
  Child child{std::make_unique<MemoryEditorView>(client_),
              std::make_unique<EditorWindow>(fileName, std::move(document))};
  child.window->AttachView(child.view.get());
  child.window->Resized();
  // Taken before the move, which hands over the owning pointer but leaves the window at the same
  // address.
  EditorWindow* window = child.window.get();
  children_.push_back(std::move(child));
  return window;
}

void MemoryMdiHost::Activate(EditorWindow& window) {
  if (active_ == &window) return;
  if (active_ != nullptr) {
    ViewOf(*active_).SetHasFocus(false);
    active_->Activate(false);
  }
  active_ = &window;
  ViewOf(window).SetHasFocus(true);
  window.Activate(true);
}

void MemoryMdiHost::DeactivateAll() {
  if (active_ == nullptr) return;
  ViewOf(*active_).SetHasFocus(false);
  EditorWindow* leaving = active_;
  // Cleared before the window is told, so that a look at Active() from inside Activate finds none.
  active_ = nullptr;
  leaving->Activate(false);
}

bool MemoryMdiHost::Close(EditorWindow& window) {
  if (!window.CanClose()) return false;
  // Must come before the erase, or active_ would point to a destroyed window.
  if (active_ == &window) DeactivateAll();
  std::erase_if(children_, [&](const Child& child) { return child.window.get() == &window; });
  return true;
}

bool MemoryMdiHost::CloseAll() {
  // As the frame's host: every close query first, then all close or none does.
  for (EditorWindow* window : EditorWindows())
    if (!window->CanClose()) return false;
  DeactivateAll();
  children_.clear();
  return true;
}

std::vector<EditorWindow*> MemoryMdiHost::EditorWindows() const {
  std::vector<EditorWindow*> windows;
  for (const Child& child : children_) windows.push_back(child.window.get());
  return windows;
}

MemoryEditorView& MemoryMdiHost::ViewOf(const EditorWindow& window) {
  for (Child& child : children_)
    if (child.window.get() == &window) return *child.view;
  // A window the host does not hold gets one shared view of size zero, whose records persist
  // between calls.
  static MemoryEditorView none({0, 0});
  return none;
}

}  // namespace tolmar::test
