// The editor window: scrolling the cursor into view, the caret, painting with the
// selection, the key table, typing with the block keys, and mouse selection.
#include "ui/EditorWindow.h"

#include <algorithm>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "core/TextPositionOrder.h"
#include "ui/PaintSurface.h"
#include "ui/StatusLine.h"
#include "ui/WindowSystem.h"
#include "ui/WindowView.h"

namespace tolmar {
namespace {

// Turns keys, typed characters, mouse events and scroll actions into changes of a TextDocument,
// then brings scroll position, caret and status line back in step. Keyboard moves and edits pass
// through MoveCursorTo, which renews the ranges, places the cursor, scrolls if the cursor is
// hidden and ends in UpdateCaret; changed rows are invalidated and drawn later by Paint. The
// active window, the cell size, the drag flag and the block prefix are shared by all editor
// windows. InitEditorWindows clears the active window, so it belongs before the first activation.
struct EditorModuleState {
  EditorWindow* current = nullptr;
  // A usable cell until the module start measures the font.
  std::int16_t charWidth = 8;
  std::int16_t charHeight = 16;
  bool dragging = false;
  bool blockPrefix = false;
};

EditorModuleState module;

// The colours a paint uses, from the window system (plain defaults without one).
struct PaintColors {
  Color back{255, 255, 255};
  Color text{0, 0, 0};
  Color selectionBack{0, 0, 128};
  Color selectionText{255, 255, 255};
};

// Asked afresh by each Paint, so changed system colours show at the next repaint.
PaintColors CurrentPaintColors() {
  PaintColors colors;
  if (WindowSystem* system = CurrentWindowSystem()) {
    colors.back = system->SystemColor(SystemColorIndex::Window);
    colors.text = system->SystemColor(SystemColorIndex::WindowText);
    colors.selectionBack = system->SystemColor(SystemColorIndex::Highlight);
    colors.selectionText = system->SystemColor(SystemColorIndex::HighlightText);
  }
  return colors;
}

// Draws line index at row y: lines outside the selection in the normal colours, lines
// strictly inside it in the selection colours, each in one piece; its first and last
// lines character by character.
void PaintLine(PaintSurface& surface, const TextDocument& document, std::int16_t index, int x,
               int y, const PaintColors& colors) {
  const std::string_view text = document.GetLine(index);
  // With no cell to draw, an empty line shows no highlight even inside the selection.
  if (text.empty()) return;
  const TextPosition selStart = document.SelStart;
  const TextPosition selEnd = document.SelEnd;
  if (index < selStart.Line || index > selEnd.Line) {
    surface.DrawText(x, y, text, colors.text, colors.back);
  } else if (index > selStart.Line && index < selEnd.Line) {
    surface.DrawText(x, y, text, colors.selectionText, colors.selectionBack);
  } else {
    // On the selection's first and last lines the column matters too, so each cell is tested and
    // drawn alone. With 8-pixel cells the third character lands at x + 16.
    for (std::size_t k = 0; k < text.size(); ++k, x += CharWidth()) {
      const TextPosition cell{static_cast<std::int16_t>(k), index};
      const bool selected = PosBetween(selStart, cell, selEnd);
      surface.DrawText(x, y, text.substr(k, 1), selected ? colors.selectionText : colors.text,
                       selected ? colors.selectionBack : colors.back);
    }
  }
}

}  // namespace

void InitEditorWindows(FontCell fixedFont) {
  module.current = nullptr;
  // A measure of zero or less keeps the earlier value, so both cell sizes stay positive and the
  // divisions by them elsewhere need no check.
  if (fixedFont.MaxCharWidth > 0) module.charWidth = fixedFont.MaxCharWidth;
  if (fixedFont.Height > 0) module.charHeight = fixedFont.Height;
}

EditorWindow* CurrentEditor() {
  return module.current;
}

std::int16_t CharWidth() {
  return module.charWidth;
}

std::int16_t CharHeight() {
  return module.charHeight;
}

bool Dragging() {
  return module.dragging;
}

bool BlockPrefix() {
  return module.blockPrefix;
}

EditorWindow::EditorWindow(const std::string& fileName, std::unique_ptr<TextDocument> document)
    : fileName_(fileName), document_(std::move(document)) {
  // The other methods use document_ without a null check, so a missing document is replaced here.
  if (!document_) document_ = CreateDocument(50, 50);
  scroller_.SetLineSteps(CharWidth(), CharHeight());
  // These ranges count characters and lines; UpdateRanges later replaces them with pixel ranges.
  scroller_.SetRanges(document_->LongestLine, document_->LineCount());
}

EditorWindow::~EditorWindow() {
  // CurrentEditor must not hand out a destroyed window. Another window may already be current, and
  // then the pointer is left alone.
  if (module.current == this) module.current = nullptr;
  DestroyDocument(document_);
}

void EditorWindow::AttachView(EditorView* view) {
  view_ = view;
  // The scroller keeps its own view, so both have to change together.
  scroller_.SetView(view);
}

// ---- Ranges, caret, invalidation ----

void EditorWindow::UpdateRanges() {
  const PixelSize size = view_ != nullptr ? view_->ClientSize() : PixelSize{};
  clientRect_ = {0, 0, size.Width, size.Height};
  scroller_.SetLineSteps(CharWidth(), CharHeight());
  scroller_.SetPageStep(ScrollAxis::Vertical, size.Height);
  // The horizontal product is a 16-bit value, as the scroller of old computed it.
  const auto lineWidth = static_cast<std::int16_t>(document_->LongestLine * CharWidth());
  // The text counts one row more than it has lines, which leaves a blank row below the last one.
  // 100 lines of 16 pixels make 1616, and a client 400 pixels high leaves a vertical range of
  // 1216.
  const std::int32_t textHeight =
      (static_cast<std::int32_t>(document_->LineCount()) + 1) * CharHeight();
  scroller_.SetRanges(lineWidth - size.Width, textHeight - size.Height);
}

void EditorWindow::UpdateCaret() {
  if (view_ != nullptr) {
    // The caret is made anew each time, so it takes the present cell size.
    view_->HideCaret();
    view_->DestroyCaret();
    view_->CreateCaret(CharWidth(), CharHeight());
  }
  topLeft_ = {static_cast<std::int16_t>(scroller_.Position(ScrollAxis::Horizontal) / CharWidth()),
              static_cast<std::int16_t>(scroller_.Position(ScrollAxis::Vertical) / CharHeight())};
  if (view_ != nullptr) {
    const TextPosition cursor = document_->CursorPosition();
    view_->SetCaretPos((cursor.Column - topLeft_.Column) * CharWidth(),
                       (cursor.Line - topLeft_.Line) * CharHeight());
    view_->ShowCaret();
  }
  UpdateStatusLine();
}

void EditorWindow::InvalidateAll() {
  if (view_ != nullptr) view_->InvalidateClient(true);
}

void EditorWindow::InvalidateLine(std::int16_t line) {
  // An edit or selection change that touches more than one row sets RepaintAll; a single row would
  // then be too little. Paint clears the flag.
  if (document_->RepaintAll) {
    InvalidateAll();
    return;
  }
  if (view_ == nullptr) return;
  const int firstVisible = scroller_.Position(ScrollAxis::Vertical) / CharHeight();
  const int top = (line - firstVisible) * CharHeight();
  view_->Invalidate({0, top, 255 * CharWidth(), top + CharHeight()}, true);
}

bool EditorWindow::IsCursorVisible() const {
  // The first visible cell is taken from the scroll position itself, which a scroll may
  // have changed since TopLeft was last recomputed.
  const PixelSize size = view_ != nullptr ? view_->ClientSize() : PixelSize{};
  // Only whole cells count as visible. A client 100 pixels high holds 6 rows of 16, so a cursor 6
  // lines below the first is hidden although part of its row shows.
  const int firstColumn = scroller_.Position(ScrollAxis::Horizontal) / CharWidth();
  const int firstLine = scroller_.Position(ScrollAxis::Vertical) / CharHeight();
  const TextPosition cursor = document_->CursorPosition();
  return firstColumn <= cursor.Column && cursor.Column < firstColumn + size.Width / CharWidth() &&
         firstLine <= cursor.Line && cursor.Line < firstLine + size.Height / CharHeight();
}

// ---- Cursor moves ----

void EditorWindow::MoveCursorTo(std::int16_t column, std::int16_t line) {
  // Taken before PlaceCursor changes it, because ScrollCursorIntoView picks the scroll target by
  // the direction of the move.
  const TextPosition oldCursor = document_->CursorPosition();
  // The text may have grown or shrunk since the last paint, so the ranges are renewed before any
  // scrolling.
  UpdateRanges();
  document_->PlaceCursor(column, line);
  if (!IsCursorVisible()) ScrollCursorIntoView(column, line, oldCursor);
  UpdateCaret();
}

void EditorWindow::ScrollCursorIntoView(std::int16_t column, std::int16_t line,
                                        TextPosition oldCursor) {
  const PixelSize size = view_ != nullptr ? view_->ClientSize() : PixelSize{};
  // The requested column ends up two cells from the right edge.
  const int x = std::max(0, column * CharWidth() - (size.Width - 2 * CharWidth()));
  // Read back from the document, since PlaceCursor may have settled on another line than the one
  // requested. The tests below override each other in order; a jump up by several lines keeps the
  // first value.
  const int newLine = document_->CursorLine();
  int y = line * CharHeight();                                                   // target on top
  if (newLine > oldCursor.Line) y = (newLine + 1) * CharHeight() - size.Height;  // at the bottom
  if (newLine == oldCursor.Line - 1) y = newLine * CharHeight();                 // one line up
  // A move within the line changes only the horizontal position.
  if (newLine == oldCursor.Line) y = scroller_.Position(ScrollAxis::Vertical);
  scroller_.ScrollTo(x, y);
}

void EditorWindow::RefreshCursorLine() {
  // The move comes first because it may scroll, and InvalidateLine computes the row's place from
  // the scroll position.
  MoveCursorTo(document_->CursorColumn(), document_->CursorLine());
  InvalidateLine(document_->CursorLine());
}

// ---- Reload and close ----

void EditorWindow::ReloadDocument() {
  // Unsaved changes are dropped without a question. References obtained from Document() before
  // this call are no longer valid afterwards.
  DestroyDocument(document_);
  document_ = CreateDocument(50, 50);
  document_->LoadFromFile(fileName_);
  InvalidateAll();
}

bool EditorWindow::CanClose() {
  if (!document_->Modified) return true;
  const std::uint16_t answer =
      ShowMessageBox(document_->FileName + " changed. Save?",
                     KindWarning | ButtonYes | ButtonNo | ButtonCancel, AnswerCancel);
  if (answer == AnswerYes) {
    document_->SaveToFile("");
    // A save that failed keeps the document modified, and the window open with it.
    return !document_->Modified;
  }
  // No lets the window close and gives up the changes; any answer other than Yes or No keeps it
  // open.
  return answer == AnswerNo;
}

// ---- Paint ----

void EditorWindow::Paint(PaintSurface& surface, const PixelRect& paintRect) {
  const PaintColors colors = CurrentPaintColors();
  // Also renews clientRect_, which the last row below is computed from.
  UpdateRanges();
  const int x = -scroller_.Position(ScrollAxis::Horizontal);  // in pixels, not snapped to a column
  const int first = scroller_.Position(ScrollAxis::Vertical) / CharHeight();
  // Includes the row cut by the lower edge: with first 10, a height of 100 and 16-pixel rows, last
  // is 16, so seven rows are drawn if the document has them.
  const int last = std::min(first + clientRect_.Bottom / CharHeight(),
                            static_cast<int>(document_->LineCount()) - 1);
  for (int i = first; i <= last; ++i) {
    const int y = (i - first) * CharHeight();
    // Both comparisons include equality, so a row that merely touches paintRect is drawn as well.
    if (y + CharHeight() >= paintRect.Top && y <= paintRect.Bottom)
      PaintLine(surface, *document_, static_cast<std::int16_t>(i), x, y, colors);
  }
  // UpdateCaret creates and shows a caret, which only the window with the focus should have.
  if (view_ != nullptr && view_->HasFocus()) UpdateCaret();
  document_->RepaintAll = false;
  UpdateStatusLine();
}

// ---- Keys and characters ----

void EditorWindow::KeyDown(EditorKey key, bool ctrl) {
  TextDocument& document = *document_;
  const std::int16_t column = document.CursorColumn();
  const std::int16_t line = document.CursorLine();
  const PixelSize size = view_ != nullptr ? view_->ClientSize() : PixelSize{};
  // Whole rows only: a client 100 pixels high with 16-pixel rows moves 6 lines per page.
  const auto pageLines = static_cast<std::int16_t>(size.Height / CharHeight());
  switch (key) {
    case EditorKey::Escape:
      document.LoadCurrentLine();
      RefreshCursorLine();
      break;
    case EditorKey::Enter:
      document.SplitLine();
      RefreshCursorLine();
      break;
    case EditorKey::Delete:
      document.DeleteChar();
      RefreshCursorLine();
      break;
    case EditorKey::Backspace:
      document.Backspace();
      RefreshCursorLine();
      break;
    case EditorKey::Up:
      MoveCursorTo(column, static_cast<std::int16_t>(line - 1));
      break;
    case EditorKey::Down:
      MoveCursorTo(column, static_cast<std::int16_t>(line + 1));
      break;
    case EditorKey::Left:
      // With Ctrl, Left and Right jump to the start and end of the selection and do nothing when
      // there is none.
      if (!ctrl)
        MoveCursorTo(static_cast<std::int16_t>(column - 1), line);
      else if (document.HasSelection())
        MoveCursorTo(document.SelStart.Column, document.SelStart.Line);
      break;
    case EditorKey::Right:
      if (!ctrl)
        MoveCursorTo(static_cast<std::int16_t>(column + 1), line);
      else if (document.HasSelection())
        MoveCursorTo(document.SelEnd.Column, document.SelEnd.Line);
      break;
    case EditorKey::End:
      // Trailing blanks do not count: for "ab" followed by spaces the cursor goes to column 2.
      MoveCursorTo(static_cast<std::int16_t>(TrimRight(document.GetLine(line)).size()), line);
      break;
    case EditorKey::Home:
      MoveCursorTo(0, line);
      break;
    case EditorKey::PageUp:
      if (ctrl)
        MoveCursorTo(0, 0);
      else
        MoveCursorTo(column, static_cast<std::int16_t>(line - pageLines));
      break;
    case EditorKey::PageDown:
      if (ctrl)
        MoveCursorTo(0, document.LineCount());  // clamps to the last line
      else
        MoveCursorTo(column, static_cast<std::int16_t>(line + pageLines));
      break;
  }
}

void EditorWindow::CharInput(unsigned char code) {
  // Tested before the other codes, so that a second Ctrl+K sets the selection end and a Ctrl+Y
  // after the prefix deletes no line.
  if (module.blockPrefix) {
    // Only the lower-case letters and their control codes complete a block command.
    if (code == 'b' || code == CtrlB)
      document_->AnchorSelectionStart();
    else if (code == 'k' || code == CtrlK)
      document_->SetSelectionEnd();
    // Any character ends the prefix; one that completes no command is swallowed, not inserted.
    module.blockPrefix = false;
    InvalidateAll();
    return;
  }
  if (code == CtrlK) {
    module.blockPrefix = true;
    return;
  }
  if (code == CtrlY) {
    document_->DeleteLine();
    RefreshCursorLine();
    return;
  }
  // A character the document did not take needs no cursor move or repaint.
  if (document_->InsertChar(static_cast<char>(code))) RefreshCursorLine();
}

// ---- Mouse ----

TextPosition EditorWindow::CellAt(int x, int y) const {
  // Signed divisions truncate towards zero, as the old platform's did.
  const int column = scroller_.Position(ScrollAxis::Horizontal) / CharWidth() + x / CharWidth();
  const int line = scroller_.Position(ScrollAxis::Vertical) / CharHeight() + y / CharHeight();
  // During a drag the mouse can be far outside the window; clamping keeps such a cell on its side,
  // where a bare cast could wrap to the opposite sign.
  auto toInt16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
  return {toInt16(column), toInt16(line)};
}

void EditorWindow::RepaintSelection() {
  document_->RepaintAll = true;
  // No erase is requested, since PaintLine draws each cell with its background; this avoids
  // flicker while dragging.
  if (view_ != nullptr) view_->InvalidateClient(false);
}

void EditorWindow::LeftButtonDown(int x, int y) {
  module.dragging = true;
  // With the capture, movements and the release reach this window even outside its client area.
  if (view_ != nullptr) view_->SetCapture();
  const TextPosition cell = CellAt(x, y);
  document_->PlaceCursor(cell.Column, cell.Line);
  // Start and end are both set at the cursor just placed, so a click drops the earlier selection
  // and a drag extends from here.
  document_->AnchorSelectionStart();
  document_->SetSelectionEnd();
  UpdateCaret();
  RepaintSelection();
}

void EditorWindow::MouseMove(int x, int y) {
  if (!module.dragging) return;
  if (y < 0) {
    // Above the window: one line up per movement, scrolling as the cursor leaves the top.
    MoveCursorTo(document_->CursorColumn(), static_cast<std::int16_t>(document_->CursorLine() - 1));
  } else {
    const TextPosition cell = CellAt(x, y);
    // Below the lower edge CellAt yields a line past the visible ones, so MoveCursorTo scrolls
    // down towards it.
    MoveCursorTo(cell.Column, cell.Line);
  }
  // Follows the move, because the selection end is taken from the document's cursor.
  document_->SetSelectionEnd();
  UpdateCaret();
  RepaintSelection();
}

void EditorWindow::LeftButtonUp(int x, int y) {
  if (view_ != nullptr) view_->ReleaseCapture();
  const TextPosition cell = CellAt(x, y);
  document_->PlaceCursor(cell.Column, cell.Line);
  // A release without a preceding press places the cursor but leaves the selection as it is. The
  // flag is cleared only after this test.
  if (module.dragging) document_->SetSelectionEnd();
  UpdateCaret();
  RepaintSelection();
  module.dragging = false;
}

// ---- Scrolling, sizing, activation ----

void EditorWindow::ScrollBarAction(ScrollAxis axis, ScrollAction action, int thumbPosition) {
  scroller_.Act(axis, action, thumbPosition);
  // Scrolling leaves the document's cursor where it is, so the caret has to be moved along with
  // the text.
  UpdateCaret();
}

void EditorWindow::Resized() {
  const PixelSize size = view_ != nullptr ? view_->ClientSize() : PixelSize{};
  // The vertical page step is set in UpdateRanges instead.
  scroller_.SetPageStep(ScrollAxis::Horizontal, size.Width);
}

void EditorWindow::Activate(bool active) {
  // Deactivation clears the pointer whichever window it names, so in a switch the old window must
  // be deactivated before the new one is activated.
  module.current = active ? this : nullptr;
  UpdateStatusLine();
}

}  // namespace tolmar
