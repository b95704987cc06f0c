// Lookups in a dialog resource.
#include "ui/DialogTemplate.h"

namespace tolmar {

// Resolves a control id to its control by a linear search in dialog order; of several controls
// sharing an id the first wins, and NoControlId or an unknown id gives -1 or nullptr.
int DialogTemplate::IndexOf(int id) const {
  if (id == NoControlId) return -1;
  for (std::size_t i = 0; i < Controls.size(); ++i) {
    if (Controls[i].Id == id) return static_cast<int>(i);
  }
  return -1;
}

const DialogControl* DialogTemplate::Find(int id) const {
  const int index = IndexOf(id);
  return index < 0 ? nullptr : &Controls[index];
}

}  // namespace tolmar
