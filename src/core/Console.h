// The console: standard output, where batch runs and the usage text write.
#pragma once

#include <string>
#include <string_view>

namespace tolmar {

void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text = {});

// Sends console output into text instead of standard output (tests); nullptr restores it.
void RedirectConsole(std::string* text);

}  // namespace tolmar
