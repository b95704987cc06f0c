// The Product Support and Copyright boxes, with the project's own contact and notice.
#include "ui/AboutDialogs.h"

#include "ui/TextDialog.h"

namespace tolmar {
namespace {

// The icon sits left of the texts, which fill the second column.
DialogTemplate MakeTextBox(const char* resource, const char* caption,
                           std::initializer_list<const char*> lines, ControlKind okKind) {
  DialogTemplate t{resource, caption, {}};
  t.Controls.push_back({NoControlId, ControlKind::Icon, "aaa_corvane", 0, 0});
  int row = 0;
  for (const char* line : lines) {
    t.Controls.push_back({NoControlId, ControlKind::Static, line, row++, 1});
  }
  t.Controls.push_back({OkButtonId, okKind, "OK", row, 1});
  return t;
}

}  // namespace

const DialogTemplate& SupportTemplate() {
  static const DialogTemplate dialog =
      MakeTextBox("SUPPORT", "Product Support",
                  {"For product support, contact:", "", "The Tolmaris maintainers",
                   "Tolmaris Project, Postbox 22, Example Town", "Telephone: none", "Fax: none",
                   "Electronic mail: support@tolmaris.example"},
                  ControlKind::PushButton);
  return dialog;
}

const DialogTemplate& CopyrightTemplate() {
  static const DialogTemplate dialog =
      MakeTextBox("COPYRIGHT", "Notice",
                  {"Tolmaris", "Version 2.2 for Windows", "",
                   "Copyright (c) 2026 the Tolmaris maintainers. All rights reserved.",
                   "The Tolmaris maintainers, Tolmaris Project,", "Postbox 22, Example Town"},
                  ControlKind::DefaultPushButton);
  return dialog;
}

void RunSupportDialog() {
  RunTextDialog(SupportTemplate());
}

void RunCopyrightDialog() {
  RunTextDialog(CopyrightTemplate());
}

}  // namespace tolmar
