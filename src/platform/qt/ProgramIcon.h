// The program's icon aaa_corvane, drawn rather than loaded: the frame, its dialogs and
// the desktop show it.
#pragma once

#include <QIcon>

namespace tolmar {

const QIcon& ProgramIcon();

}  // namespace tolmar
