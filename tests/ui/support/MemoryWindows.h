// The window seam in memory, for tests of the window classes without a display: views that
// record invalidations, caret and scroll bars; a paint surface that records every call; a
// window system with fixed colours and an 8 x 16 cell; an MDI host that keeps its editor
// windows in a list and activates them as the platform would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/EditorWindow.h"
#include "ui/MdiHost.h"
#include "ui/PaintSurface.h"
#include "ui/WindowSystem.h"
#include "ui/WindowView.h"

namespace tolmar::test {

struct Invalidation {
  PixelRect Rect;  // the whole client for an invalidation of the client
  bool Erase = false;
  bool WholeClient = false;
};

struct ScrollBarState {
  int Range = 0;
  int Position = 0;
  int LineStep = 0;
  int PageStep = 0;
};

struct CaretState {
  bool Exists = false;
  int Hidden = 0;  // ShowCaret and HideCaret nest
  int Width = 0;
  int Height = 0;
  int X = 0;
  int Y = 0;
};

class MemoryEditorView : public EditorView {
 public:
  explicit MemoryEditorView(PixelSize client) : client_(client) {}

  PixelSize ClientSize() const override { return client_; }
  void Invalidate(const PixelRect& rect, bool erase) override;
  void InvalidateClient(bool erase) override;
  void CreateCaret(int width, int height) override;
  void DestroyCaret() override { caret_.Exists = false; }
  void ShowCaret() override;
  void HideCaret() override;
  void SetCaretPos(int x, int y) override;
  void SetScrollBar(ScrollAxis axis, int range, int position, int lineStep, int pageStep) override;
  bool HasFocus() const override { return focus_; }
  void SetFocus() override { focus_ = true; }
  void SetCapture() override { captured_ = true; }
  void ReleaseCapture() override { captured_ = false; }

  void SetClientSize(PixelSize client) { client_ = client; }
  void SetHasFocus(bool focus) { focus_ = focus; }
  const std::vector<Invalidation>& Invalidations() const { return invalidations_; }
  void ClearInvalidations() { invalidations_.clear(); }
  // True when some invalidation since the last clear covers the whole client area.
  bool WholeClientInvalidated() const;
  const CaretState& Caret() const { return caret_; }
  bool CaretShown() const { return caret_.Exists && caret_.Hidden == 0; }
  const ScrollBarState& Bar(ScrollAxis axis) const {
    return axis == ScrollAxis::Horizontal ? horizontal_ : vertical_;
  }
  bool Captured() const { return captured_; }

 private:
  PixelSize client_;
  std::vector<Invalidation> invalidations_;
  CaretState caret_;
  ScrollBarState horizontal_;
  ScrollBarState vertical_;
  bool focus_ = false;
  bool captured_ = false;
};

// A plain view (the status window's).
class MemoryWindowView : public WindowView {
 public:
  explicit MemoryWindowView(PixelSize client) : client_(client) {}
  PixelSize ClientSize() const override { return client_; }
  void Invalidate(const PixelRect&, bool) override { ++invalidations_; }
  void InvalidateClient(bool) override { ++invalidations_; }
  int InvalidationCount() const { return invalidations_; }

 private:
  PixelSize client_;
  int invalidations_ = 0;
};

struct DrawnText {
  int X = 0;
  int Y = 0;
  std::string Text;
  Color TextColor;
  Color Background;
};

struct DrawnLine {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  Color Pen;
};

struct DrawnStatusText {
  int X = 0;
  int Y = 0;
  std::string Text;
  Color TextColor;
  PixelRect Clip;
};

class RecordingPaintSurface : public PaintSurface {
 public:
  void DrawText(int x, int y, std::string_view bytes, Color text, Color background) override {
    texts.push_back({x, y, std::string(bytes), text, background});
  }
  void DrawLine(int x1, int y1, int x2, int y2, Color pen) override {
    lines.push_back({x1, y1, x2, y2, pen});
  }
  void DrawStatusText(int x, int y, std::string_view text, Color color,
                      const PixelRect& clip) override {
    statusTexts.push_back({x, y, std::string(text), color, clip});
  }
  // The rows drawn, by their y, in drawing order without repeats.
  std::vector<int> RowsDrawn() const;

  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  std::vector<DrawnStatusText> statusTexts;
};

class MemoryWindowSystem : public WindowSystem {
 public:
  static constexpr Color WindowColor{255, 255, 255};
  static constexpr Color TextColor{0, 0, 0};
  static constexpr Color HighlightColor{0, 0, 128};
  static constexpr Color HighlightTextColor{255, 255, 0};
  static constexpr FontCell Cell{8, 16};

  // Installs itself and starts the editor window module with Cell; the destructor
  // removes it.
  MemoryWindowSystem();
  ~MemoryWindowSystem() override;

  Color SystemColor(SystemColorIndex index) override;
  FontCell FixedFontCell() override { return Cell; }
  FontCell StatusFontCell() override { return {10, 13}; }
  PixelSize ScreenSize() override { return {1024, 768}; }
  void SetMouseCursor(MouseCursor cursor) override { cursors.push_back(cursor); }

  std::vector<MouseCursor> cursors;
};

// The MDI client in memory: each editor window gets a MemoryEditorView of the given client
// size. Activation follows the platform's order: the window losing activation hears it
// before the one gaining it.
class MemoryMdiHost : public MdiHost {
 public:
  // Installs itself as the MDI host; the destructor removes it and destroys its windows.
  explicit MemoryMdiHost(PixelSize client = {640, 160});
  ~MemoryMdiHost() override;

  EditorWindow* CreateEditorWindow(const std::string& fileName,
                                   std::unique_ptr<TextDocument> document) override;
  void Activate(EditorWindow& window) override;
  bool Close(EditorWindow& window) override;
  bool CloseAll() override;
  void Tile() override { ++tiles; }
  void Cascade() override { ++cascades; }
  std::vector<EditorWindow*> EditorWindows() const override;

  // The active child is deactivated and no other child takes its place.
  void DeactivateAll();
  EditorWindow* Active() const { return active_; }
  MemoryEditorView& ViewOf(const EditorWindow& window);
  // Refuses the next creation, as a platform out of resources would.
  void FailNextCreation() { failNext_ = true; }

  int tiles = 0;
  int cascades = 0;

 private:
  struct Child {
    std::unique_ptr<MemoryEditorView> view;
    std::unique_ptr<EditorWindow> window;
  };
  PixelSize client_;
  std::vector<Child> children_;
  EditorWindow* active_ = nullptr;
  bool failNext_ = false;
};

}  // namespace tolmar::test
