// The message host in use, and the console host used when no window system is present.
#include "core/MessageHost.h"

#include <unistd.h>

#include "core/Console.h"

namespace tolmar {
namespace {

// Without a window system a box is a console line and every box is answered with OK.
class ConsoleMessageHost : public MessageHost {
 public:
  int MessageBox(const std::string& text, const std::string& title, unsigned) override {
    ConsoleWriteLine(title + ": " + text);
    return IdOk;
  }
  void MessageBeep(unsigned) override {
    // The bell goes to a terminal only, never into output that is being captured.
    if (isatty(STDERR_FILENO) == 1) {
      [[maybe_unused]] ssize_t written = write(STDERR_FILENO, "\a", 1);
    }
  }
};

struct HostState {
  MessageHost* installed = nullptr;
};

HostState& State() {
  static HostState state;
  return state;
}

}  // namespace

MessageHost& CurrentMessageHost() {
  static ConsoleMessageHost console;
  return State().installed != nullptr ? *State().installed : console;
}

void SetMessageHost(MessageHost* host) {
  State().installed = host;
}

MessageHost* InstalledMessageHost() {
  return State().installed;
}

}  // namespace tolmar
