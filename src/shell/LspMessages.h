// The messages the program shows while serving a request (abort reports, the warnings of
// the navigation commands), kept until the server sends them to the client.
#pragma once

#include <string>
#include <vector>

#include "core/MessageHost.h"

namespace tolmar {

struct ShownMessage {
  std::string Text;
  int Type = 4;  // the protocol's MessageType: 1 error, 2 warning, 3 information, 4 log
};

class LspMessageHost : public MessageHost {
 public:
  // Keeps the box and answers at once: OK, or No to a question (the answer that changes
  // nothing), since no user is there to ask.
  int MessageBox(const std::string& text, const std::string& title, unsigned style) override;
  void MessageBeep(unsigned) override {}

  // The messages shown since the last Take, oldest first; they are then gone.
  std::vector<ShownMessage> Take();
  // The first error shown since the last Take, taken out of the pending messages; empty
  // when none was shown.
  std::string TakeFirstError();

 private:
  std::vector<ShownMessage> pending_;
};

}  // namespace tolmar
