// textDocument/documentSymbol: the declaration table as an outline.
#pragma once

#include "shell/LspContext.h"

namespace tolmar {

// The document's declarations (made current as for a definition search, through the
// symbol cache file) as a hierarchy of DocumentSymbol: used units; routines and methods
// with their parameters, locals and nested routines; types with their fields, methods and
// enumeration constants; constants, variables and declared labels. A traversal run that
// aborts is answered with RequestFailed carrying the abort report.
RpcAnswer DocumentSymbols(LspContext& context, const Json& params);

}  // namespace tolmar
