// The help viewer in use.
#include "ui/HelpViewer.h"

namespace tolmar {
namespace {

struct HelpSeam {
  HelpViewer* viewer = nullptr;
};

HelpSeam seam;

}  // namespace

HelpViewer* CurrentHelpViewer() {
  return seam.viewer;
}

void SetHelpViewer(HelpViewer* viewer) {
  seam.viewer = viewer;
}

bool WinHelp(const std::string& fileName, unsigned command, std::uint32_t data) {
  return seam.viewer != nullptr && seam.viewer->WinHelp(fileName, command, data);
}

}  // namespace tolmar
