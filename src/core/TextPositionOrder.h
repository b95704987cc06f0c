// The comparisons of text positions by name, in their one order (TextPosition's <=>: line
// first, then column).
#pragma once

#include "core/TextPosition.h"

namespace tolmar {

bool PosLess(TextPosition p, TextPosition q);
bool PosEqual(TextPosition p, TextPosition q);
bool PosLessOrEqual(TextPosition p, TextPosition q);
bool PosGreater(TextPosition p, TextPosition q);
bool PosGreaterOrEqual(TextPosition p, TextPosition q);
// low <= p <= high, both ends included.
bool PosBetween(TextPosition low, TextPosition p, TextPosition high);

}  // namespace tolmar
