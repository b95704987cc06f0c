// The MDI client installed by the frame window.
#include "ui/MdiHost.h"

namespace tolmar {
namespace {

struct MdiHostSeam {
  MdiHost* installed = nullptr;
};

MdiHostSeam seam;

}  // namespace

MdiHost* CurrentMdiHost() {
  return seam.installed;
}

void SetMdiHost(MdiHost* host) {
  seam.installed = host;
}

}  // namespace tolmar
