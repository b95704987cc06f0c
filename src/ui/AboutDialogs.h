// The two boxes of the About menu: SUPPORT ("Product Support") and COPYRIGHT ("Notice").
#pragma once

#include "ui/DialogTemplate.h"

namespace tolmar {

const DialogTemplate& SupportTemplate();
const DialogTemplate& CopyrightTemplate();

// Run the boxes modally.
void RunSupportDialog();
void RunCopyrightDialog();

}  // namespace tolmar
