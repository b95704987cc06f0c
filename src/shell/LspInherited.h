// workspace/executeCommand "tolmar.inherited": the Inherited command of the desktop
// program, naming the ancestor of the object type whose method holds a position.
#pragma once

#include "shell/LspContext.h"

namespace tolmar {

// The commands workspace/executeCommand knows.
Json ServerCommands();

// "tolmar.inherited" with one argument {textDocument, position}: the ancestor's name, or
// null with the command's warning shown. Any other command is InvalidParams.
RpcAnswer ExecuteCommand(LspContext& context, const Json& params);

}  // namespace tolmar
