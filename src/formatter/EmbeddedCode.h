// asm blocks and inline code: scanned to their end and copied to the output unchanged.
#pragma once

namespace tolmar {

// Current token asm: the block through its end is copied as it stands, then a ';' after it.
void AsmBlock();
// Current token inline: the code through its ')' is copied as it stands, then a ';' after
// it; the line stays open.
void InlineCode();

}  // namespace tolmar
