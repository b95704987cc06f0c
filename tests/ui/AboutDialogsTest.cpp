// The About boxes: their resources, captions, the OK button and the texts they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/AboutDialogs.h"

namespace tolmar {
namespace {

std::vector<std::string> TextsOf(const DialogTemplate& dialog) {
  std::vector<std::string> texts;
  for (const DialogControl& control : dialog.Controls) {
    if (control.Kind == ControlKind::Static) texts.push_back(control.Text);
  }
  return texts;
}

const DialogControl* ControlWithId(const DialogTemplate& dialog, int id) {
  for (const DialogControl& control : dialog.Controls) {
    if (control.Id == id) return &control;
  }
  return nullptr;
}

// The boxes name this build and where to turn with a problem; they promise no postal address,
// telephone or mail box that nobody answers.
TEST(AboutDialogsTest, BoxesShowTheProjectsOwnTexts) {
  struct Row {
    const char* Name;
    const DialogTemplate& Dialog;
    const char* Resource;
    const char* Caption;
    std::vector<std::string> Texts;
    ControlKind OkKind;
  };
  const std::vector<Row> rows = {
      {"support",
       SupportTemplate(),
       "SUPPORT",
       "Product Support",
       {"For product support, contact:", "", "The Tolmaris maintainers, through the project's",
        "issue tracker: its README says where it is.",
        "Please say what you did, what you expected and what you saw,",
        "and add the Pascal file and the style (.STY) if you can."},
       ControlKind::PushButton},
      {"copyright",
       CopyrightTemplate(),
       "COPYRIGHT",
       "Notice",
       {"Tolmaris", "Version 2.2 for Linux", "", "Copyright (c) 2026 the Tolmaris maintainers.",
        "Reformats and navigates Pascal source of the 16-bit Windows era.",
        "Questions and problems: the project's README and issue tracker."},
       ControlKind::DefaultPushButton},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(row.Dialog.Resource, row.Resource);
    EXPECT_EQ(row.Dialog.Caption, row.Caption);
    EXPECT_EQ(TextsOf(row.Dialog), row.Texts);
    const DialogControl* ok = ControlWithId(row.Dialog, OkButtonId);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Text, "OK");
    EXPECT_EQ(ok->Kind, row.OkKind);
  }
}

}  // namespace
}  // namespace tolmar
