// textDocument/definition: the Definition command of the desktop program on the client's
// documents, through the server's navigation host and the same symbol cache files.
#pragma once

#include "shell/LspContext.h"

namespace tolmar {

// The declaration of the identifier at params.position as a Location (in a used unit
// found along the search path, by its file URI), or null with the command's message shown.
RpcAnswer DefinitionLocation(LspContext& context, const Json& params);

}  // namespace tolmar
