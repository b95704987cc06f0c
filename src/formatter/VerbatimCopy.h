// Copying source ranges to the output as they stand: the interface part of a unit, asm
// blocks and inline code, and the regions between the as-is markers.
#pragma once

#include "lexer/Token.h"

namespace tolmar {

// Copies the source from the first character of fromToken (its position's column is the
// column where the range begins) to the last character of toToken (its recorded column
// is just past it). Lines are never wrapped; the indentation common to the lines of the
// range is replaced by the current level, the rest of each line is kept as it stands.
// Every line but the last is ended; the last stays pending. Reformat runs only.
void CopyVerbatim(const Token& fromToken, const Token& toToken);

// True when token is a comment whose first line is the as-is begin marker (letter case
// ignored).
bool OpensAsIsRegion(const Token& token);

// The current token is the comment that begins an as-is region (Reformat runs only): the
// marker and every following source line up to and including the one that reads as the
// end marker (or to the end of the text) are written from the left edge as they stand.
// The window then holds the first tokens after the region.
void AsIsRegion();

}  // namespace tolmar
