// The seven note dialogs that the "Note:" buttons of the style dialogs open, each a box
// with a caption, its texts and an OK button.
#pragma once

#include <string>

#include "ui/DialogTemplate.h"

namespace tolmar {

// The template of a note resource (KBL_NOTE, WRAP_NOTE, PAD_NOTE, BREAK_NOTE, PATH_NOTE,
// DICT_NOTE, RES_NOTE); nullptr for any other name.
const DialogTemplate* NoteTemplate(const std::string& resource);

// Runs the note dialog of resource modally; an unknown resource shows nothing.
void RunNoteDialog(const std::string& resource);

}  // namespace tolmar
