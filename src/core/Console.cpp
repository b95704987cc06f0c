// The console: standard output, or a string that tests read.
#include "core/Console.h"

#include <cstdio>

#include "core/OutputTranscript.h"

namespace tolmar {
namespace {

struct ConsoleState {
  std::string* redirect = nullptr;
};

ConsoleState& State() {
  static ConsoleState state;
  return state;
}

}  // namespace

void ConsoleWrite(std::string_view text) {
  if (OutputCapture() != nullptr) {
    AppendCaptured(OutputChannel::Console, text);
    return;
  }
  if (State().redirect != nullptr) {
    State().redirect->append(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Progress dots and the exit report carry no line end; the user must see them at once.
  std::fflush(stdout);
}

void ConsoleWriteLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  ConsoleWrite(line);
}

void ErrorWrite(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void ErrorWriteLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  ErrorWrite(line);
}

void RedirectConsole(std::string* text) {
  State().redirect = text;
}

}  // namespace tolmar
