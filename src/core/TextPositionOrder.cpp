// The order of text positions.
#include "core/TextPositionOrder.h"

namespace tolmar {

bool PosLess(TextPosition p, TextPosition q) {
  return p < q;
}

bool PosEqual(TextPosition p, TextPosition q) {
  return p == q;
}

bool PosLessOrEqual(TextPosition p, TextPosition q) {
  return p <= q;
}

bool PosGreater(TextPosition p, TextPosition q) {
  return p > q;
}

bool PosGreaterOrEqual(TextPosition p, TextPosition q) {
  return p >= q;
}

bool PosBetween(TextPosition low, TextPosition p, TextPosition high) {
  // With low after high, no position passes.
  return low <= p && p <= high;
}

}  // namespace tolmar
