// textDocument/selectionRange: Select Block of the desktop program around each position,
// nested outward.
#pragma once

#include "shell/LspContext.h"

namespace tolmar {

// For each of params.positions: the constructs that a selectable keyword begins and that
// hold the position (each measured by the Select Block command), innermost first, each
// the parent of the one before; an empty range at the position when none holds it.
RpcAnswer SelectionRanges(LspContext& context, const Json& params);

}  // namespace tolmar
