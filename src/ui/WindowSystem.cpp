// The window system installed for the whole program.
#include "ui/WindowSystem.h"

namespace tolmar {
namespace {

struct WindowSystemSeam {
  WindowSystem* installed = nullptr;
};

WindowSystemSeam seam;

}  // namespace

WindowSystem* CurrentWindowSystem() {
  return seam.installed;
}

void SetWindowSystem(WindowSystem* system) {
  seam.installed = system;
}

}  // namespace tolmar
