// The note dialogs: fixed texts and an OK button.
#include "ui/NoteDialogs.h"

#include <vector>

#include "ui/TextDialog.h"

namespace tolmar {
namespace {

struct NoteText {
  const char* Resource;
  const char* Caption;
  std::vector<const char*> Lines;
};

const std::vector<NoteText>& NoteTexts() {
  static const std::vector<NoteText> notes = {
      {"KBL_NOTE",
       "Keep Blank Lines",
       {"Keep blank lines from the original source.",
        "If this box is checked, it overrides all of the blank line before/after options "
        "elsewhere."}},
      {"WRAP_NOTE",
       "Continuation Lines",
       {"Continuation line wrap will be to the first of '=', ':', ':=', '(' if possible.",
        "If not possible, Line Wrap Indent will be used."}},
      {"PAD_NOTE",
       "Padding",
       {"Blank pad 'function', 'procedure' and 'destructor' to the same length as "
        "'constructor'.",
        "This can provide a neater look in object definitions."}},
      {"BREAK_NOTE",
       "Break Line",
       {"These are highly visible comments inserted at strategic points.",
        "They are formed by filling a line with the pattern (*---------------------*)",
        "Filler is used fo form the line.",
        "This is also the pattern recognized when removing a break line."}},
      {"PATH_NOTE",
       "Path",
       {"Search path for source code for units.  Used in traversal.",
        "If you have the RTL source, put the path to it here to be able to traverse into TV, "
        "OWL, etc."}},
      {"DICT_NOTE",
       "Dictionary",
       {"Use the optional dictionary for capitalization.",
        "If the prompt box is checked you will be prompted for new words, else the above rules "
        "apply."}},
      {"RES_NOTE",
       "Directives",
       {"Treat directives (virtual, far, name, etc.) as reserved words for capitalization",
        "If not checked, directives will be treated as identifiers"}},
  };
  return notes;
}

DialogTemplate MakeNoteTemplate(const NoteText& note) {
  DialogTemplate t{note.Resource, note.Caption, {}};
  int row = 0;
  for (const char* line : note.Lines) {
    t.Controls.push_back({NoControlId, ControlKind::Static, line, row++, 0});
  }
  t.Controls.push_back({OkButtonId, ControlKind::DefaultPushButton, "OK", row, 0});
  return t;
}

const std::vector<DialogTemplate>& NoteTemplates() {
  static const std::vector<DialogTemplate> templates = [] {
    std::vector<DialogTemplate> all;
    for (const NoteText& note : NoteTexts()) all.push_back(MakeNoteTemplate(note));
    return all;
  }();
  return templates;
}

}  // namespace

const DialogTemplate* NoteTemplate(const std::string& resource) {
  for (const DialogTemplate& dialog : NoteTemplates()) {
    if (dialog.Resource == resource) return &dialog;
  }
  return nullptr;
}

void RunNoteDialog(const std::string& resource) {
  const DialogTemplate* dialog = NoteTemplate(resource);
  if (dialog == nullptr) return;
  RunTextDialog(*dialog);
}

}  // namespace tolmar
