// The order of text positions.
#include "core/TextPositionOrder.h"

namespace tolmar {

bool PosLess(TextPosition p, TextPosition q) {
  return p.Line < q.Line || (p.Line == q.Line && p.Column < q.Column);
}

bool PosEqual(TextPosition p, TextPosition q) {
  return p.Line == q.Line && p.Column == q.Column;
}

bool PosLessOrEqual(TextPosition p, TextPosition q) {
  return PosLess(p, q) || PosEqual(p, q);
}

bool PosGreater(TextPosition p, TextPosition q) {
  return !PosLessOrEqual(p, q);
}

bool PosGreaterOrEqual(TextPosition p, TextPosition q) {
  return !PosLess(p, q);
}

bool PosBetween(TextPosition low, TextPosition p, TextPosition high) {
  return PosGreaterOrEqual(p, low) && PosLessOrEqual(p, high);
}

}  // namespace tolmar
