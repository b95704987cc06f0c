// The console: standard output, where batch runs and the usage text write.
#pragma once

#include <string>
#include <string_view>

namespace tolmar {

void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text = {});

// A line on standard error, for the diagnostics of modes whose standard output is data
// (the file list and diff of check mode, the protocol of the language server).
void ErrorWriteLine(std::string_view text);
// The same without a line end added.
void ErrorWrite(std::string_view text);

// Sends console output into text instead of standard output (tests); nullptr restores it.
void RedirectConsole(std::string* text);

}  // namespace tolmar
