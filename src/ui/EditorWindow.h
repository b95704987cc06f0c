// An editor window: an MDI child that shows one text document in the fixed code page 437
// font and edits it with the keys and the mouse. Written against the window seam
// (EditorView, PaintSurface), so the same class runs on Qt and in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/TextPosition.h"
#include "document/TextDocument.h"
#include "ui/Scroller.h"
#include "ui/WindowGeometry.h"

namespace tolmar {

class EditorView;
class PaintSurface;

// The keys the window handles itself (WM_KEYDOWN); every other key is left to the
// character input.
enum class EditorKey {
  Escape,
  Enter,
  Delete,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  End,
  Home,
  PageUp,
  PageDown
};

// Character codes of the control keys that arrive as characters.
enum EditorCharCode : unsigned char {
  CtrlB = 2,
  CtrlK = 11,
  CtrlY = 25,
};

class EditorWindow {
 public:
  // CreateEditorWindow: takes ownership of document; horizontal range LongestLine and
  // vertical range the line count until the first paint; TopLeft (0, 0).
  EditorWindow(const std::string& fileName, std::unique_ptr<TextDocument> document);
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;
  // Destroys the document; a window that was CurrentEditor leaves none current.
  ~EditorWindow();

  // The window on screen (not owned); null while there is none.
  void AttachView(EditorView* view);
  EditorView* View() const { return view_; }

  // The name the window was created with, and its caption. Kept whole, as the document
  // keeps its name: paths here are often longer than 80 characters, and a cut name would
  // find, reload and save another file.
  const std::string& FileName() const { return fileName_; }
  TextDocument& Document() { return *document_; }
  const TextDocument& Document() const { return *document_; }
  // First visible column and line, as of the last UpdateCaret.
  TextPosition TopLeft() const { return topLeft_; }
  Scroller& GetScroller() { return scroller_; }
  const Scroller& GetScroller() const { return scroller_; }

  // PlaceCursor, the cursor scrolled into view, then UpdateCaret.
  void MoveCursorTo(std::int16_t column, std::int16_t line);
  // MoveCursorTo the cursor where it is, then InvalidateLine of the cursor line.
  void RefreshCursorLine();
  // Recreates and places the caret; refreshes the status line.
  void UpdateCaret();
  void InvalidateAll();
  // The cursor row, or everything when the document's RepaintAll is set.
  void InvalidateLine(std::int16_t line);
  bool IsCursorVisible() const;
  // Replaces the document by a fresh load of FileName and repaints everything.
  void ReloadDocument();
  // The close query: asks whether to save a modified document. False when the window must
  // stay open: Cancel, or a Yes whose save failed (the document stays modified).
  bool CanClose();

  // ---- Events from the window system ----
  // Paints the rows that meet paintRect; the view has erased the background before.
  void Paint(PaintSurface& surface, const PixelRect& paintRect);
  void KeyDown(EditorKey key, bool ctrl);
  // WM_CHAR: a typed character (control keys as their codes 1..31).
  void CharInput(unsigned char code);
  void LeftButtonDown(int x, int y);
  void MouseMove(int x, int y);
  void LeftButtonUp(int x, int y);
  // WM_VSCROLL / WM_HSCROLL: the scroller acts, then UpdateCaret.
  void ScrollBarAction(ScrollAxis axis, ScrollAction action, int thumbPosition);
  // WM_SIZE: the client area has a new size (the horizontal page step follows it).
  void Resized();
  // WM_MDIACTIVATE: activated or deactivated; CurrentEditor follows, the status line too.
  void Activate(bool active);

 private:
  void UpdateRanges();
  TextPosition CellAt(int x, int y) const;
  void RepaintSelection();
  void ScrollCursorIntoView(std::int16_t column, std::int16_t line, TextPosition oldCursor);

  std::string fileName_;
  std::unique_ptr<TextDocument> document_;
  EditorView* view_ = nullptr;
  PixelRect clientRect_;
  TextPosition topLeft_;
  Scroller scroller_;
};

// ---- Module state shared by all editor windows ----

// Module start: no current editor; CharWidth and CharHeight from the fixed font's cell.
void InitEditorWindows(FontCell fixedFont);
// The active editor window; nullptr when none is active.
EditorWindow* CurrentEditor();
std::int16_t CharWidth();
std::int16_t CharHeight();
// The left button went down in an editor window and has not been released.
bool Dragging();
// Ctrl+K was typed; the next character completes a block command.
bool BlockPrefix();

}  // namespace tolmar
