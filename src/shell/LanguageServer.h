// The language server: tolmar --lsp speaks the Language Server Protocol on standard input
// and output.
#pragma once

#include <cstddef>

#include "shell/LspFraming.h"

namespace tolmar {

// The largest message body the server reads; a larger one is skipped and answered with an
// error. Room for the largest document the program holds, with every character escaped.
constexpr std::size_t MaxMessageBytes = 64u << 20;

// Serves the protocol on standard input and output until "exit" or the end of the input.
// Standard output carries only the protocol: anything else the program writes there goes
// to standard error instead. Returns the exit code: 0 after shutdown and exit, else 1.
int RunLanguageServer();

// The same over any pair of streams (the tests drive it so).
int ServeLanguageProtocol(ByteSource input, ByteSink output);

}  // namespace tolmar
