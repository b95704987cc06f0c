// The messages of a request, kept for the client.
#include "shell/LspMessages.h"

#include <algorithm>

namespace tolmar {
namespace {

// Queues the boxes a request shows as typed messages: the icon bits of the style (0xF0) give the
// type and the button bits (0x0F) the answer, so MessageBox returns without waiting.
int MessageTypeOf(unsigned style) {
  switch (style & 0xF0u) {
    case BoxIconHand:
      return 1;
    case BoxIconExclamation:
      return 2;
    case BoxIconAsterisk:
      return 3;
    default:
      return 4;
  }
}

}  // namespace

int LspMessageHost::MessageBox(const std::string& text, const std::string&, unsigned style) {
  pending_.push_back({text, MessageTypeOf(style)});
  // A question gets the answer that changes nothing.
  const unsigned buttons = style & 0x0Fu;
  return buttons == BoxYesNo || buttons == BoxYesNoCancel ? IdNo : IdOk;
}

std::vector<ShownMessage> LspMessageHost::Take() {
  std::vector<ShownMessage> taken;
  taken.swap(pending_);
  return taken;
}

std::string LspMessageHost::TakeFirstError() {
  const auto error = std::find_if(pending_.begin(), pending_.end(),
                                  [](const ShownMessage& m) { return m.Type == 1; });
  if (error == pending_.end()) return std::string();
  // Copied before the erase, which invalidates the iterator; the other entries stay pending in
  // their order for the next Take.
  std::string text = error->Text;
  pending_.erase(error);
  return text;
}

}  // namespace tolmar
