// The scan of the designator under the cursor, on the text of the cursor line alone.
#include "navigator/Designator.h"

#include "document/TextDocument.h"
#include "core/Abort.h"

namespace tolmar {

namespace {

struct DesignatorState {
  bool relaxedMode = false;
};

DesignatorState& State() {
  static DesignatorState state;
  return state;
}

bool IsNameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameStart(char c) {
  return IsNameChar(c) && !(c >= '0' && c <= '9');
}

// The line with 1-based indexes; positions outside it hold no character at all.
class LineText {
 public:
  explicit LineText(const std::string& text) : text_(text) {}
  int Length() const { return static_cast<int>(text_.size()); }
  bool Holds(int p) const { return p >= 1 && p <= Length(); }
  char At(int p) const { return text_[static_cast<std::size_t>(p - 1)]; }
  bool IsName(int p) const { return Holds(p) && IsNameChar(At(p)); }
  bool IsDesignator(int p, bool relaxed) const {
    return Holds(p) && (IsNameChar(At(p)) || (!relaxed && (At(p) == '.' || At(p) == '^')));
  }
  // s[from..to], or empty unless it begins with a letter or an underscore.
  std::string NameFrom(int from, int to) const {
    if (!Holds(from) || to < from || !IsNameStart(At(from))) return {};
    return text_.substr(static_cast<std::size_t>(from - 1),
                        static_cast<std::size_t>(to - from + 1));
  }

 private:
  const std::string& text_;
};

}  // namespace

bool RelaxedMode() {
  return State().relaxedMode;
}

void SetRelaxedMode(bool relaxed) {
  State().relaxedMode = relaxed;
}

CursorDesignator ScanDesignator(TextDocument& document) {
  document.StoreCurrentLine();
  CursorDesignator result;
  result.Position = document.Cursor;
  const std::string text(document.GetLine(document.Cursor.Line));
  const LineText s(text);
  const bool relaxed = RelaxedMode();

  int i = document.Cursor.Column + 1;
  if (s.Holds(i) && s.At(i) == ' ') --i;
  if (!s.IsName(i)) return result;

  int left = i;
  int right = i;
  while (s.IsName(left - 1)) --left;
  while (s.IsName(right + 1)) ++right;
  result.Word = s.NameFrom(left, right);

  int k = i;
  int j = i;
  while (s.IsDesignator(k - 1, relaxed)) --k;
  while (s.IsDesignator(j + 1, relaxed)) ++j;
  if (s.Holds(k - 1) && (s.At(k - 1) == ')' || s.At(k - 1) == ']')) {
    // What follows a call or an index cannot be looked up from the text alone.
    ShowMessageBox(std::string("Cannot scan expression -- ") + s.At(k - 1), KindError | ButtonOK,
                   AnswerOK);
    result.Word.clear();
    return result;
  }
  result.Designator = s.NameFrom(k, j);

  j = k;
  while (s.IsName(j + 1)) ++j;
  result.FirstName = s.NameFrom(k, j);

  if (result.Designator.empty()) result.Designator = result.Word;
  if (result.FirstName.empty()) result.FirstName = result.Word;
  result.Position.Column = static_cast<std::int16_t>(j + 1);
  return result;
}

}  // namespace tolmar
