// The Product Support and Copyright boxes: where to report a problem, and the notice.
#include "ui/AboutDialogs.h"

#include "ui/TextDialog.h"

namespace tolmar {
namespace {

// The icon sits left of the texts, which fill the second column.
DialogTemplate MakeTextBox(const char* resource, const char* caption,
                           std::initializer_list<const char*> lines, ControlKind okKind) {
  DialogTemplate t{resource, caption, {}};
  // Only the icon uses column 0. The text lines and the button go into column 1, so the icon can
  // share row 0 with the first line.
  t.Controls.push_back({NoControlId, ControlKind::Icon, "aaa_corvane", 0, 0});
  int row = 0;
  for (const char* line : lines) {
    // The row advances once for each entry of lines, so an entry's place in the list is its grid
    // row. Six entries take rows 0 to 5, which leaves row 6 for the OK button.
    t.Controls.push_back({NoControlId, ControlKind::Static, line, row++, 1});
  }
  t.Controls.push_back({OkButtonId, okKind, "OK", row, 1});
  return t;
}

}  // namespace

const DialogTemplate& SupportTemplate() {
  // The box is built on the first call and the same object is returned from then on, so the
  // reference stays valid between runs.
  static const DialogTemplate dialog = MakeTextBox(
      "SUPPORT", "Product Support",
      {"For product support, contact:", "", "The Tolmaris maintainers, through the project's",
       "issue tracker: its README says where it is.",
       "Please say what you did, what you expected and what you saw,",
       "and add the Pascal file and the style (.STY) if you can."},
      ControlKind::PushButton);
  return dialog;
}

const DialogTemplate& CopyrightTemplate() {
  static const DialogTemplate dialog = MakeTextBox(
      "COPYRIGHT", "Notice",
      {"Tolmaris", "Version 2.2 for Linux", "", "Copyright (c) 2026 the Tolmaris maintainers.",
       "Reformats and navigates Pascal source of the 16-bit Windows era.",
       "Questions and problems: the project's README and issue tracker."},
      ControlKind::DefaultPushButton);
  // As in SupportTemplate, the reference is to a function-local static that is built once.
  return dialog;
}

void RunSupportDialog() {
  RunTextDialog(SupportTemplate());
}

void RunCopyrightDialog() {
  RunTextDialog(CopyrightTemplate());
}

}  // namespace tolmar
