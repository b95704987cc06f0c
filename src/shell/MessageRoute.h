// Sends every message box and abort report to one host for a while: the modes without
// windows and without a batch log (check mode, the language server) collect them there.
#pragma once

#include <functional>
#include <string>

#include "core/MessageHost.h"

namespace tolmar {

// Installs host and the interactive mode (so that abort reports become boxes instead of
// log lines) for the scope's lifetime; puts back what was there before.
class MessageRoute {
 public:
  explicit MessageRoute(MessageHost& host);
  ~MessageRoute();
  MessageRoute(const MessageRoute&) = delete;
  MessageRoute& operator=(const MessageRoute&) = delete;

 private:
  MessageHost* previousHost_;
  bool previousInteractive_;
};

// A host for such a route: every box is answered with OK, as a batch answers it, and its
// text is handed to keep.
class CollectingMessageHost : public MessageHost {
 public:
  explicit CollectingMessageHost(std::function<void(const std::string&)> keep)
      : keep_(std::move(keep)) {}
  int MessageBox(const std::string& text, const std::string&, unsigned) override;
  void MessageBeep(unsigned) override {}

 private:
  std::function<void(const std::string&)> keep_;
};

}  // namespace tolmar
