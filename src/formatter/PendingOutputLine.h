// The output line a reformat run assembles, with two marks at each index: whether an
// appended piece began there (break marks) and whether continuation lines may align there
// or a break is preferred (align marks). Its appends run for every token and blank written,
// so they are inline here; a piece that would not fit is the caller's to handle (the output
// assembler flushes the line first).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "formatter/FixedText.h"

namespace tolmar {

// Values of the align marks.
enum AlignMark : std::uint8_t {
  AlignNone = 0,
  AlignColumn = 1,     // continuation lines may align to this column
  AlignPreferred = 2,  // preferred break point (the start of 'and' or 'or')
};

class PendingOutputLine {
 public:
  // Room of the marks; the text holds at most Capacity - 1 characters.
  static constexpr int Capacity = 2048;
  static_assert(Capacity % 8 == 0, "Clear clears the marks in groups of eight");
  // The marks Clear clears whatever the line held: those of most lines.
  static constexpr int UsualLineMarks = 64;

  std::string_view View() const { return text_.View(); }
  int Length() const { return static_cast<int>(text_.Size()); }
  bool Empty() const { return text_.Empty(); }
  // The marks at index, 0..Capacity - 1.
  std::uint8_t BreakMarkAt(int index) const { return marks_[index].breakMark; }
  std::uint8_t AlignMarkAt(int index) const { return marks_[index].alignMark; }

  // Whether size more characters fit, and a mark one past them.
  bool Fits(int size) const { return Length() + size + 1 <= Capacity; }
  // Appends a piece that fits, with a break mark where it begins.
  void Append(std::string_view piece) {
    marks_[text_.Size()].breakMark = 1;
    text_.AppendFitting(piece);
  }
  void Append(char c) {
    marks_[text_.Size()].breakMark = 1;
    text_.Append(c);
  }
  // Append(piece) and then Append(' '), for a piece that fits with the blank (Fits(size + 1)).
  void AppendWithBlank(std::string_view piece) {
    const std::size_t at = text_.Size();
    marks_[at].breakMark = 1;
    marks_[at + piece.size()].breakMark = 1;
    text_.AppendFitting(piece);
    text_.AppendFitting(" ");
  }
  // Sets the align mark at index, 0..Capacity - 1.
  void MarkAlign(int index, AlignMark mark) {
    marksEnd_ = std::max(marksEnd_, index + 1);
    marks_[static_cast<std::size_t>(index)].alignMark = mark;
  }

  // Removes trailing blanks, keeping the first character.
  void TrimTrailingBlanks() {
    if (text_.Size() <= 1 || text_.Back() != ' ') return;  // most lines end in no blank
    marksEnd_ = std::max(marksEnd_, BreakMarksEnd());
    while (text_.Size() > 1 && text_.Back() == ' ') text_.Truncate(text_.Size() - 1);
  }
  // Empties the line and clears every mark.
  void Clear() {
    // The marks beyond are clear already, so more may be cleared than were set: the marks of
    // a usual line are cleared by a fixed number of wide stores, those of a longer one in
    // whole groups of eight without a loop over the rest.
    const int end = std::max(marksEnd_, BreakMarksEnd());
    if (end <= UsualLineMarks) {
      std::fill_n(marks_.begin(), UsualLineMarks, Marks{});
    } else {
      std::fill_n(marks_.begin(), (end + 7) & ~7, Marks{});
    }
    marksEnd_ = 0;
    text_.Clear();
  }

 private:
  // The marks of one index side by side, so that Clear clears both in one pass.
  struct Marks {
    std::uint8_t breakMark = 0;
    std::uint8_t alignMark = 0;
  };

  // One past the last index a break mark may be set at: an append marks where it begins,
  // at most the line's end, and the line grows from there until it is trimmed or cleared.
  int BreakMarksEnd() const { return Length() + 1; }

  FixedText<Capacity - 1> text_;
  std::array<Marks, Capacity> marks_{};
  // With BreakMarksEnd, one past the highest index of a mark set since the last Clear
  // (raised by an align mark, and by a trim for the break marks beyond the shorter line):
  // Clear clears no further, as every mark beyond is clear already. The appends, which run
  // for every token and blank, need not note theirs.
  int marksEnd_ = 0;
};

}  // namespace tolmar
