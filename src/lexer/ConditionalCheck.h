// Notices conditional-compilation directives so that a failed run can say why it may have failed.
#pragma once

#include <string_view>

namespace tolmar {

// True when the first line of a comment (opening delimiter included) begins with "{$if" or
// "(*$if", letter case ignored; sets ConditionalCompilationSeen then. Never clears the flag.
bool CheckConditionalDirective(std::string_view firstLine);

// True once the current run has scanned a comment that begins a conditional directive.
bool ConditionalCompilationSeen();

// Cleared by the start of every parser run.
void ClearConditionalCompilationSeen();

}  // namespace tolmar
