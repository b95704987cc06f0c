// Sends every message box and abort report to one host for a while.
#include "shell/MessageRoute.h"

#include "core/Abort.h"

namespace tolmar {

MessageRoute::MessageRoute(MessageHost& host)
    : previousHost_(InstalledMessageHost()), previousInteractive_(InteractiveMode()) {
  SetMessageHost(&host);
  SetInteractiveMode(true);
}

MessageRoute::~MessageRoute() {
  SetMessageHost(previousHost_);
  SetInteractiveMode(previousInteractive_);
}

int CollectingMessageHost::MessageBox(const std::string& text, const std::string&, unsigned) {
  keep_(text);
  return IdOk;
}

}  // namespace tolmar
