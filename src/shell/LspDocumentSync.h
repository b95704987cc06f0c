// Full text synchronisation: didOpen, didChange and didClose keep the document store.
#pragma once

#include "shell/LspContext.h"

namespace tolmar {

void DidOpen(LspContext& context, const Json& params);
// Takes the last full-text change; a change with a range (incremental) is not accepted
// and leaves the document as it was.
void DidChange(LspContext& context, const Json& params);
void DidClose(LspContext& context, const Json& params);

}  // namespace tolmar
