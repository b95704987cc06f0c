// textDocument/formatting: one reformat run in memory with the preference file's style.
#pragma once

#include "shell/LspContext.h"

namespace tolmar {

// The edits that turn the document into its reformatted text: one edit of the whole text,
// or none when the text stays as it is. A run that aborts is answered with RequestFailed
// carrying the abort report (data: line, code, reason, notes); the document is left alone.
RpcAnswer FormatDocument(LspContext& context, const Json& params);

}  // namespace tolmar
