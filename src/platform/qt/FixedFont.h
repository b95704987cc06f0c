// The fonts the windows draw with: a fixed-pitch font that has the code page 437 glyphs
// (the editor windows), and the bold proportional font of the status window.
#pragma once

#include <QFont>

#include "ui/WindowGeometry.h"

namespace tolmar {

const QFont& EditorFont();
// Its widest character and its line height.
FontCell EditorFontCell();

const QFont& StatusFont();
FontCell StatusFontCell();

}  // namespace tolmar
