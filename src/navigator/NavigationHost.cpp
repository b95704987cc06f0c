// What a navigation host answers when it has nothing of its own to say.
#include "navigator/NavigationHost.h"

#include "style/StyleSettings.h"

namespace tolmar {

std::string NavigationHost::UnitSearchPath() {
  return Style().SearchPath.Text();
}

}  // namespace tolmar
