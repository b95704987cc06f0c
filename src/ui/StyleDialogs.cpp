// The Control menu's style dialogs by command number.
#include "ui/StyleDialogs.h"

#include <memory>

#include "core/MessageHost.h"

namespace tolmar {
namespace {

std::unique_ptr<StyleDialog> DialogOfCommand(int command) {
  switch (command) {
    case 303:
      return std::make_unique<GeneralDialog>();
    case 307:
      return std::make_unique<SpacesDialog>();
    case 308:
      return std::make_unique<IfStatementsDialog>();
    case 301:
      return std::make_unique<BlocksDialog>();
    case 302:
      return std::make_unique<CapRulesDialog>();
    default:
      return nullptr;
  }
}

}  // namespace

int RunStyleDialog(int command) {
  // The dialog exists only while it runs.
  std::unique_ptr<StyleDialog> dialog = DialogOfCommand(command);
  if (dialog == nullptr) return IdCancel;
  return RunDialog(*dialog);
}

}  // namespace tolmar
